// The windows and prompts through which codes are made and edited, shared by
// the insert-code chooser (a new code) and Edit Code (the code on the caret's
// line).
#pragma once

#include <string>
#include <string_view>

#include "core/codes.h"
#include "services/services.h"
#include "words/messages.h"

namespace quillon::dialogs {

// The window of a code dialog: the colour, robot, bitmap or background
// picture dialog. The other kinds of core::CodeDialog have none.
services::Window WindowOf(core::CodeDialog dialog);

struct Prompt {
  std::string_view text;
  std::string_view title;
  std::string_view defaultText;
};

// The text prompt for `prompt`: the text confirmed, or empty for Cancel.
std::string Ask(services::Dialogs& dialogs, const Prompt& prompt);

// An animated texture's name, asked for alike for a new code and an old one.
inline constexpr Prompt TexturePrompt{words::TexturePrompt, words::TextureTitle, "Door13"};

}  // namespace quillon::dialogs
