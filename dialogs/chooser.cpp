/*
 * Turns a click in the chooser into a code line in CodeResult. The button's row gives a letter,
 * the letter's table entry gives a dialog kind, and that kind decides whether the line is built
 * here, asked for in a prompt or left to a window that writes the shared state itself.
 * ChooserOpened has to run first, because the robot dialog takes text already in CodeResult for an
 * existing code.
 */
#include "dialogs/chooser.h"

#include <string>

#include "core/codes.h"
#include "core/numbers.h"
#include "core/text.h"
#include "dialogs/code_dialogs.h"
#include "words/messages.h"

namespace quillon::dialogs {
namespace {

constexpr Prompt TabPrompt{words::NewTabLengthPrompt, words::NewTabTitle, "45"};
constexpr Prompt CustomPrompt{words::CustomCodePrompt, words::CustomCodeTitle, "$A"};

const ChooserButtonInfo& InfoOf(ChooserButton button) {
  for (const ChooserButtonInfo& info : ChooserButtons) {
    if (info.button == button) return info;
  }
  // Every enumerator has a row in ChooserButtons, so only a value outside the enum gets here.
  throw std::logic_error("no such chooser button");
}

// The length is written as a number: 12abc gives 12, abc gives 0, and a
// negative length its minus sign in place of the blank.
std::string TabCode(services::Dialogs& dialogs) {
  const std::string answer = Ask(dialogs, TabPrompt);
  return answer.empty() ? "" : core::WrittenCode('t', core::SignedNumberText(core::ReadLeadingNumber(answer)));
}

std::string TextureCode(services::Dialogs& dialogs) {
  const std::string answer = Ask(dialogs, TexturePrompt);
  return answer.empty() ? "" : core::WrittenCode('n', answer);
}

// Any "$" and at least one character after it, written as typed.
std::string CustomCode(services::Dialogs& dialogs, services::MessageBoxes& messages) {
  const std::string answer = Ask(dialogs, CustomPrompt);
  // A lone "$" fails the size test and brings the error box; an empty answer, which Cancel also
  // gives, ends quietly.
  if (answer.size() > 1 && answer[0] == '$') return answer + std::string(core::CRLF);
  if (!answer.empty()) messages.Show(words::InvalidCustomCodeMessage, words::ErrorTitle);
  return "";
}

}  // namespace

bool ChooserButtonEnabled(const ChooserButtonInfo& button, std::int16_t editMode) {
  if (editMode != 1 && editMode != 2) return true;
  // Custom and Cancel have no letter to look up, so zero is tested before CodeOf.
  return button.code == 0 || !core::IsOtherGameCode(core::CodeOf(button.code), editMode);
}

bool OpensWindow(const ChooserButtonInfo& button) {
  // Custom shares code 0 with Cancel, so it needs its own test.
  if (button.button == ChooserButton::Btn_Custom) return true;
  return button.code != 0 && core::CodeOf(button.code).dialog != core::CodeDialog::NoParameter;
}

void ChooserOpened(services::SharedState& shared) { shared.CodeResult.clear(); }

void ChooserButtonClicked(ChooserButton button, services::SharedState& shared, services::Dialogs& dialogs,
                          services::MessageBoxes& messages) {
  std::string& result = shared.CodeResult;
  const ChooserButtonInfo& info = InfoOf(button);
  if (button == ChooserButton::Btn_Custom) {
    result = CustomCode(dialogs, messages);
    return;
  }
  // Custom has returned by now, which leaves Cancel as the one button with code 0.
  if (info.code == 0) {
    result.clear();
    return;
  }
  const core::Code& code = core::CodeOf(info.code);
  switch (code.dialog) {
    case core::CodeDialog::Color:
    case core::CodeDialog::Robot:
    case core::CodeDialog::Bitmap:
      // The dialog answers in CodeResult.
      dialogs.ShowModal(WindowOf(code.dialog));
      break;
    case core::CodeDialog::Background:
      // A new pair; the dialog answers in BackgroundCode.
      shared.BackgroundCode.Position = 0;
      // CodeResult is not assigned on this path and keeps the empty text from ChooserOpened.
      dialogs.ShowModal(WindowOf(code.dialog));
      break;
    case core::CodeDialog::TabLength:
      result = TabCode(dialogs);
      break;
    case core::CodeDialog::TextureName:
      result = TextureCode(dialogs);
      break;
    case core::CodeDialog::NoParameter:
      result = core::WrittenCode(code.letter);
      break;
    case core::CodeDialog::PageBreak:
    case core::CodeDialog::SceneMarker:
      // No button makes these: the page and scene commands do.
      result.clear();
      break;
  }
}

}  // namespace quillon::dialogs
