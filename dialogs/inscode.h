// FRm_BInsert: the insert-code chooser, "New Code". One button per kind of
// code; the buttons of the other game are disabled. The chooser makes the
// simple codes itself and opens the code dialogs and the text prompt for the
// others (dialogs/chooser.h holds what each button does); it answers in
// CodeResult with the code line to insert, or the empty string, and a new
// background pair comes back in BackgroundCode.
#pragma once

#include <exception>
#include <utility>

#include "forms/form.h"
#include "services/services.h"
#include "services/shared_state.h"

namespace quillon::dialogs {

class FRm_BInsert : public forms::FormDialog {
  Q_OBJECT

 public:
  // Opens at once: CodeResult is emptied and the buttons are enabled by
  // EditMode. `dialogs` shows the windows and the prompt the buttons lead to.
  FRm_BInsert(services::SharedState& shared, services::Dialogs& dialogs, services::MessageBoxes& messages,
              QWidget* parent = nullptr);

  // Runs the chooser modally. A failure in a window the chooser opened
  // closes the chooser and is thrown from here, to the command that opened
  // it, rather than through the window system's event handling.
  int exec() override;

 private:
  std::exception_ptr failure_;
};

}  // namespace quillon::dialogs
