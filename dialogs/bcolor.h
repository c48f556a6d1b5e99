// FRm_Color: makes or changes a colour code, "$C" and a colour number. It
// offers one option button per text colour of the game being edited and
// answers in CodeResult: the new code line after OK, the empty string after
// Delete, the code as it came in after Cancel or the window closed.
#pragma once

#include <string>

#include "forms/form.h"
#include "services/services.h"
#include "services/shared_state.h"

namespace quillon::dialogs {

class FRm_Color : public forms::FormDialog {
  Q_OBJECT

 public:
  // Opens at once: an empty CodeResult makes a new code, any other text is
  // the existing code line whose colour is selected.
  FRm_Color(services::SharedState& shared, services::MessageBoxes& messages, QWidget* parent = nullptr);

 private:
  void BuildOptions();
  void SelectOption(int index);

  services::SharedState& shared_;
  // What OK writes after "$C": the selected option's index plus 1.
  std::string colorNumber_;
};

}  // namespace quillon::dialogs
