#include "dialogs/bcolor.h"

#include <QPushButton>
#include <QRadioButton>

#include "core/codes.h"
#include "dialogs/names.h"
#include "services/qt/codepage.h"
#include "words/messages.h"

namespace quillon::dialogs {
namespace {

constexpr std::string_view OptionArray = "Opt_Color";

std::string OptionName(int index) { return std::string(OptionArray) + "(" + std::to_string(index) + ")"; }

}  // namespace

FRm_Color::FRm_Color(services::SharedState& shared, services::MessageBoxes& messages, QWidget* parent)
    : FormDialog(services::Window::FRm_Color, parent), shared_(shared) {
  BuildOptions();
  if (!shared_.CodeResult.empty()) {
    const std::optional<int> option = core::ColorOptionOfCode(shared_.EditMode, shared_.CodeResult);
    if (!option) {
      // The first colour is proposed; the user may still confirm it.
      messages.Show(words::InvalidColorMessage, words::ErrorTitle);
      SelectOption(0);
    } else {
      SelectOption(*option);
    }
  } else {
    SelectOption(0);
    Get<QPushButton>("Btn_Delete")->setEnabled(false);
  }

  connect(Get<QPushButton>("BTn_OK"), &QPushButton::clicked, this, [this] {
    shared_.CodeResult = core::WrittenCode('c', colorNumber_);
    accept();
  });
  connect(Get<QPushButton>("Btn_Delete"), &QPushButton::clicked, this, [this] {
    shared_.CodeResult.clear();
    accept();
  });
  connect(Get<QPushButton>("BTn_Cancel"), &QPushButton::clicked, this, &QDialog::reject);
}

// Element 0 comes with the window; the others are made below it, one per
// further colour of the game.
void FRm_Color::BuildOptions() {
  const auto names = ColorNames(shared_.EditMode);
  QRadioButton* above = nullptr;
  for (int i = 0; i < static_cast<int>(names.size()); ++i) {
    QRadioButton* option = i == 0 ? Get<QRadioButton>(OptionName(0))
                                  : forms::AddOptionElement(*this, OptionArray, i, *above);
    option->setText(services::FromCodePage(names[static_cast<std::size_t>(i)]));
    connect(option, &QRadioButton::toggled, this, [this, i](bool checked) {
      if (checked) colorNumber_ = std::to_string(i + 1);
    });
    above = option;
  }
}

void FRm_Color::SelectOption(int index) {
  Get<QRadioButton>(OptionName(index))->setChecked(true);
  // Element 0 is selected when the window is built, so checking it again
  // reports no change.
  colorNumber_ = std::to_string(index + 1);
}

}  // namespace quillon::dialogs
