// Insert Code: the chooser's simple codes and typed values, and the code line
// it hands back inserted at the caret.
#include "core/numbers.h"
#include "core/text.h"
#include "editor/chooser.h"
#include "editor/editor.h"

namespace quillon::editor {

bool ChooserButtonEnabled(const ChooserButtonInfo& button, std::int16_t editMode) {
  if (editMode != 1 && editMode != 2) return true;
  return button.onlyMode == 0 || button.onlyMode == editMode;
}

void ChooserOpened(services::SharedState& shared) { shared.CodeResult.clear(); }

void ChooserButtonClicked(ChooserButton button, services::SharedState& shared, services::Dialogs& dialogs,
                          services::MessageBoxes& messages) {
  std::string& result = shared.CodeResult;
  const auto codeLine = [](std::string_view code) { return std::string(code) + std::string(core::CRLF); };
  switch (button) {
    case ChooserButton::Btn_Color:
      dialogs.ShowModal(services::Window::FRm_Color);
      break;
    case ChooserButton::Btn_Cursor:
      result = codeLine("$F");
      break;
    case ChooserButton::Btn_Tab: {
      // The length is written as a number: 12abc gives 12, abc gives 0, and a
      // negative length its minus sign in place of the blank.
      const std::string answer = dialogs.PromptForText("Please enter the Tab length", "New Tab", "45");
      result = answer.empty() ? "" : codeLine("$T" + core::SignedNumberText(core::ReadLeadingNumber(answer)));
      break;
    }
    case ChooserButton::Btn_Robot:
      dialogs.ShowModal(services::Window::Frm_Robots);
      break;
    case ChooserButton::Btn_Custom: {
      const std::string answer =
          dialogs.PromptForText("Enter the custom code in the format $XX", "Custom Code", "$A");
      if (answer.size() > 1 && answer[0] == '$') {
        result = codeLine(answer);
      } else {
        result.clear();
        if (!answer.empty()) messages.Show("Invalid code\rDoes not follow the $XX format", "Error");
      }
      break;
    }
    case ChooserButton::Btn_BBM:
      dialogs.ShowModal(services::Window::Frm_BBM);
      break;
    case ChooserButton::Btn_Animation: {
      const std::string answer = dialogs.PromptForText(
          "Please enter the name of an animated texture. (Note: Door13 is the only one that turns out right)",
          "Animated Texture", "Door13");
      result = answer.empty() ? "" : codeLine("$N" + answer);
      break;
    }
    case ChooserButton::BTn_a:
      result = codeLine("$A");
      break;
    case ChooserButton::Btn_back:
      shared.BackgroundCode.Position = 0;
      dialogs.ShowModal(services::Window::Frm_BPCXEDit);
      break;
    case ChooserButton::Btn_Cancel:
      result.clear();
      break;
  }
}

void Editor::InsertCode() {
  Guarded("Error", [&] {
    services::TextBox& box = controls_.Txt_Edit;
    services_.dialogs.ShowModal(services::Window::FRm_BInsert);
    bool inserted = false;
    if (!shared_.CodeResult.empty()) {
      box.ReplaceSelection(shared_.CodeResult);
      inserted = true;
    } else {
      // A background pair comes back in BackgroundCode, not CodeResult; when
      // there is none this only collapses the selection to its start.
      inserted = !shared_.BackgroundCode.Empty();
      shared_.BackgroundCode.Position = box.SelStart();
      PasteBackgroundLines();
    }
    if (inserted) Modified = true;
  });
  controls_.Txt_Edit.SetFocus();
}

}  // namespace quillon::editor
