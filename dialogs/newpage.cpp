#include "dialogs/newpage.h"

#include <QPushButton>
#include <QRadioButton>
#include <string>

namespace quillon::dialogs {

frm_newPage::frm_newPage(services::SharedState& shared, QWidget* parent)
    : FormDialog(services::Window::frm_newPage, parent) {
  connect(Get<QPushButton>("btn_ok"), &QPushButton::clicked, this, [this, &shared] {
    const bool before = Get<QRadioButton>("opt_Placement(0)")->isChecked();
    shared.CodeResult = std::string(before ? NewPageAnswers::Before : NewPageAnswers::After);
    accept();
  });
  connect(Get<QPushButton>("btn_Cancel"), &QPushButton::clicked, this, [this, &shared] {
    shared.CodeResult.clear();
    accept();
  });
  // The focus starts on the chosen option, as in any group of options; Qt
  // then lets Tab into the group only through the option that has had the
  // focus, which is the chosen one.
  for (const char* option : {"opt_Placement(0)", "opt_Placement(1)"}) {
    if (Get<QRadioButton>(option)->isChecked()) Get<QRadioButton>(option)->setFocus();
  }
}

}  // namespace quillon::dialogs
