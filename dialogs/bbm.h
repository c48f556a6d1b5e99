// Frm_BBM: makes or changes a Descent 1 background bitmap code, "$B" and the
// name of a bitmap file of the game without its extension. The name is
// picked from the game's own bitmaps or typed; the dialog answers in
// CodeResult: the new code line after OK, the empty string after Delete, the
// code as it came in after Cancel or the window closed.
#pragma once

#include "core/services.h"
#include "core/shared_state.h"
#include "support/form.h"
#include "support/qt_lists.h"

namespace quillon::support {
class SimpleCombo;
}

namespace quillon::dialogs {

class Frm_BBM : public support::FormDialog {
  Q_OBJECT

 public:
  // Opens at once: an empty CodeResult makes a new code, any other text is
  // the existing code line whose name is shown. It takes `messages` as
  // every code dialog does, and has nothing to report.
  Frm_BBM(core::SharedState& shared, core::MessageBoxes& messages, QWidget* parent = nullptr);

 private:
  void Ok();

  core::SharedState& shared_;
  support::SimpleCombo& combo_;
  support::QtSimpleComboList Cmb_BBM;
};

}  // namespace quillon::dialogs
