/*
 * Turns the three buttons into an answer in CodeResult; each path ends in accept, so the dialog's
 * own result does not tell them apart.
 */
#include "editor/bpage.h"

#include <QPushButton>

namespace quillon::editor {

frm_Page::frm_Page(services::SharedState& shared, services::MessageBoxes& messages, services::Dialogs& dialogs,
                   int currentPage, QWidget* parent)
    : FormDialog(services::Window::frm_Page, parent) {
  connect(Get<QPushButton>("Btn_Delete"), &QPushButton::clicked, this, [this, &shared, &messages, currentPage] {
    const services::Answer answer = messages.Show("Delete Page " + std::to_string(currentPage) + "?", "Delete",
                                              services::Buttons::YesNo, services::Icon::Question);
    // No gives the same empty answer as Cancel.
    shared.CodeResult = answer == services::Answer::Yes ? "delete" : "";
    accept();
  });
  connect(Get<QPushButton>("btn_New"), &QPushButton::clicked, this, [this, &dialogs] {
    hide();
    // CodeResult is not set on this path: what it holds once the placement dialog returns is the
    // answer.
    dialogs.ShowModal(services::Window::frm_newPage);
    accept();
  });
  connect(Get<QPushButton>("btn_Cancel"), &QPushButton::clicked, this, [this, &shared] {
    shared.CodeResult.clear();
    accept();
  });
}

}  // namespace quillon::editor
