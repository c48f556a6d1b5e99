/*
 * A game button sets EditMode and empties CodeResult, while Cancel marks CodeResult and leaves
 * EditMode alone, so CodeResult must be checked first.
 */
#include "dialogs/mode.h"

#include <QPushButton>
#include <string>

namespace quillon::dialogs {

frm_mode::frm_mode(services::SharedState& shared, QWidget* parent)
    : forms::FormDialog(services::Window::frm_mode, parent), shared_(shared) {
  // The index serves as control name and game number: 2 finds "btn(2)", whose click sets EditMode
  // to 2.
  for (const std::int16_t index : {std::int16_t{1}, std::int16_t{2}}) {
    const std::string element = "btn(" + std::to_string(index) + ")";
    connect(Get<QPushButton>(element), &QPushButton::clicked, this,
            [this, index] { btn_Click(index); });
  }
  connect(Get<QPushButton>("Btn_Cancel"), &QPushButton::clicked, this,
          &frm_mode::Btn_Cancel_Click);
}

void frm_mode::btn_Click(std::int16_t index) {
  shared_.EditMode = index;
  shared_.CodeResult.clear();
  accept();
}

void frm_mode::Btn_Cancel_Click() {
  shared_.CodeResult = std::string(ModeAnswers::Cancel);
  reject();
}

}  // namespace quillon::dialogs
