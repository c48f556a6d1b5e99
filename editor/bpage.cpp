#include "editor/bpage.h"

#include <QPushButton>

namespace quillon::editor {

frm_Page::frm_Page(core::SharedState& shared, core::MessageBoxes& messages, core::Dialogs& dialogs,
                   int currentPage, QWidget* parent)
    : FormDialog(core::Window::frm_Page, parent) {
  connect(Get<QPushButton>("Btn_Delete"), &QPushButton::clicked, this, [this, &shared, &messages, currentPage] {
    const core::Answer answer = messages.Show("Delete Page " + std::to_string(currentPage) + "?", "Delete",
                                              core::Buttons::YesNo, core::Icon::Question);
    shared.CodeResult = answer == core::Answer::Yes ? "delete" : "";
    accept();
  });
  connect(Get<QPushButton>("btn_New"), &QPushButton::clicked, this, [this, &dialogs] {
    hide();
    dialogs.ShowModal(core::Window::frm_newPage);
    accept();
  });
  connect(Get<QPushButton>("btn_Cancel"), &QPushButton::clicked, this, [this, &shared] {
    shared.CodeResult.clear();
    accept();
  });
}

}  // namespace quillon::editor
