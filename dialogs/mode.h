// frm_mode: the game-version chooser of the New command. It asks whether the
// new briefing is for Descent 1 or Descent 2 and leaves the game's number in
// EditMode and the empty string in CodeResult; Cancel, Escape and the user
// closing the window leave ModeAnswers::Cancel (dialogs/mode_answers.h) in
// CodeResult and EditMode as it was.
#pragma once

#include "dialogs/mode_answers.h"
#include <cstdint>

#include "forms/form.h"
#include "services/shared_state.h"

namespace quillon::dialogs {

class frm_mode : public forms::FormDialog {
  Q_OBJECT

 public:
  explicit frm_mode(services::SharedState& shared, QWidget* parent = nullptr);

 private:
  // The one click handling of the control array btn: btn(1) is Descent 1,
  // btn(2) Descent 2, so the index is the game's number.
  void btn_Click(std::int16_t index);
  void Btn_Cancel_Click();

  services::SharedState& shared_;
};

}  // namespace quillon::dialogs
