/*
 * Links each kind of code that has a dialog to its window, and hands prompt texts to the text
 * prompt.
 */
#include "dialogs/code_dialogs.h"

#include <array>
#include <stdexcept>
#include <utility>

namespace quillon::dialogs {
namespace {

using core::CodeDialog;
using services::Window;

// The chooser calls WindowOf for just these four kinds; another kind sent there needs its row here
// first, or the lookup throws.
constexpr std::array<std::pair<CodeDialog, Window>, 4> CodeWindows{{
    {CodeDialog::Color, Window::FRm_Color},
    {CodeDialog::Robot, Window::Frm_Robots},
    {CodeDialog::Bitmap, Window::Frm_BBM},
    {CodeDialog::Background, Window::Frm_BPCXEDit},
}};

}  // namespace

services::Window WindowOf(core::CodeDialog dialog) {
  for (const auto& [kind, window] : CodeWindows) {
    if (kind == dialog) return window;
  }
  throw std::logic_error("this kind of code has no dialog window");
}

std::string Ask(services::Dialogs& dialogs, const Prompt& prompt) {
  return dialogs.PromptForText(prompt.text, prompt.title, prompt.defaultText);
}

}  // namespace quillon::dialogs
