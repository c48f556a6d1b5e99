/*
 * Offers deleting the current page, adding one or cancelling, and passes the choice on through the
 * shared CodeResult. Each button closes with accept, so the caller must read that text, not the
 * dialog's result.
 */
#include "dialogs/bpage.h"

#include <QPushButton>
#include <string>

#include "words/messages.h"

namespace quillon::dialogs {

frm_Page::frm_Page(services::SharedState& shared, services::MessageBoxes& messages, services::Dialogs& dialogs,
                   int currentPage, QWidget* parent)
    : FormDialog(services::Window::frm_Page, parent) {
  // The handlers keep references to the services, which must outlive this dialog.
  connect(Get<QPushButton>("Btn_Delete"), &QPushButton::clicked, this, [this, &shared, &messages, currentPage] {
    const services::Answer answer = messages.Show(words::DeletePageQuestion(currentPage), words::DeleteTitle,
                                                  services::Buttons::YesNo, services::Icon::Question);
    // Answering No clears the text, just as Cancel does.
    shared.CodeResult = answer == services::Answer::Yes ? std::string(PageAnswers::Delete) : std::string();
    accept();
  });
  connect(Get<QPushButton>("btn_New"), &QPushButton::clicked, this, [this, &dialogs] {
    hide();
    dialogs.ShowModal(services::Window::frm_newPage);
    // CodeResult stays untouched here, so the placement dialog's answer survives.
    accept();
  });
  connect(Get<QPushButton>("btn_Cancel"), &QPushButton::clicked, this, [this, &shared] {
    shared.CodeResult.clear();
    accept();
  });
}

}  // namespace quillon::dialogs
