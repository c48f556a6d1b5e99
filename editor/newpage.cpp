/*
 * Hands the user's choice on through the shared CodeResult.
 */
#include "editor/newpage.h"

#include <QPushButton>
#include <QRadioButton>

namespace quillon::editor {

frm_newPage::frm_newPage(services::SharedState& shared, QWidget* parent)
    : FormDialog(services::Window::frm_newPage, parent) {
  connect(Get<QPushButton>("btn_ok"), &QPushButton::clicked, this, [this, &shared] {
    shared.CodeResult = Get<QRadioButton>("opt_Placement(0)")->isChecked() ? "before" : "after";
    accept();
  });
  // Cancel closes with accept() as OK does, so only the emptied CodeResult, not the dialog's
  // result, tells them apart.
  connect(Get<QPushButton>("btn_Cancel"), &QPushButton::clicked, this, [this, &shared] {
    shared.CodeResult.clear();
    accept();
  });
}

}  // namespace quillon::editor
