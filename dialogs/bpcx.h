// Frm_BPCXEDit: makes or changes the Descent 2 background pair, a margin
// line ("$D1", the picture file name, the fixed fields 0 and 3 and the four
// margins of the text on a 320 by 200 screen) and a picture line ("$Z" and
// the same name). It answers in BackgroundCode, not CodeResult, which every
// button leaves empty: OK writes both lines anew, Delete empties them, Cancel
// leaves them as they came in.
#pragma once

#include "dialogs/background.h"
#include "forms/form.h"
#include "services/qt/qt_lists.h"
#include "services/services.h"
#include "services/shared_state.h"

class QLineEdit;

namespace quillon::support {
class SimpleCombo;
}

namespace quillon::dialogs {

class Frm_BPCXEDit : public forms::FormDialog {
  Q_OBJECT

 public:
  // Opens at once. A pair that came in (either line not empty, or a position
  // in the page) fills the fields and can be deleted; with none the fields
  // keep their initial values and Delete is disabled.
  Frm_BPCXEDit(services::SharedState& shared, services::MessageBoxes& messages, QWidget* parent = nullptr);

 private:
  BackgroundFields Fields() const;
  void ShowFields(const BackgroundFields& fields);
  void Ok();

  services::SharedState& shared_;
  services::MessageBoxes& messages_;
  services::SimpleCombo& combo_;
  services::QtSimpleComboList Cmb_Pcx;
  QLineEdit& Txt_Left;
  QLineEdit& Txt_Top;
  QLineEdit& Txt_Right;
  QLineEdit& Txt_Bottom;
};

}  // namespace quillon::dialogs
