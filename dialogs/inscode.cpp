/*
 * Builds the chooser's buttons from the ChooserButtons table and runs each click, carrying a
 * failure out of the click handler to exec.
 */
#include "dialogs/inscode.h"

#include <QPushButton>

#include "dialogs/chooser.h"

namespace quillon::dialogs {

FRm_BInsert::FRm_BInsert(services::SharedState& shared, services::Dialogs& dialogs, services::MessageBoxes& messages,
                         QWidget* parent)
    : FormDialog(services::Window::FRm_BInsert, parent) {
  ChooserOpened(shared);
  for (const ChooserButtonInfo& info : ChooserButtons) {
    auto* button = Get<QPushButton>(info.name);
    button->setEnabled(ChooserButtonEnabled(info, shared.EditMode));
    connect(button, &QPushButton::clicked, this, [this, &info, &shared, &dialogs, &messages] {
      // Only one window of the chain is seen at a time.
      if (OpensWindow(info)) hide();
      try {
        ChooserButtonClicked(info.button, shared, dialogs, messages);
      } catch (...) {
        // Kept rather than thrown on, so that accept below still runs and ends the modal loop.
        failure_ = std::current_exception();
      }
      accept();
    });
  }
}

int FRm_BInsert::exec() {
  const int result = FormDialog::exec();
  // The exchange empties failure_ before the throw, so a later exec does not throw the same
  // failure again.
  if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
  return result;
}

}  // namespace quillon::dialogs
