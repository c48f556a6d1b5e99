// Frm_BBM: makes or changes a Descent 1 background bitmap code, "$B" and the
// name of a bitmap file of the game without its extension. The name is
// picked from the game's own bitmaps or typed; the dialog answers in
// CodeResult: the new code line after OK, the empty string after Delete, the
// code as it came in after Cancel or the window closed.
#pragma once

#include "forms/form.h"
#include "services/qt/qt_lists.h"
#include "services/services.h"
#include "services/shared_state.h"

namespace quillon::support {
class SimpleCombo;
}

namespace quillon::dialogs {

class Frm_BBM : public forms::FormDialog {
  Q_OBJECT

 public:
  // Opens at once: an empty CodeResult makes a new code, any other text is
  // the existing code line whose name is shown. It takes `messages` as
  // every code dialog does, and has nothing to report.
  Frm_BBM(services::SharedState& shared, services::MessageBoxes& messages, QWidget* parent = nullptr);

 private:
  void Ok();

  services::SharedState& shared_;
  services::SimpleCombo& combo_;
  services::QtSimpleComboList Cmb_BBM;
};

}  // namespace quillon::dialogs
