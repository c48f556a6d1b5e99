// What MODE (frm_mode, dialogs/mode.h) leaves in CodeResult when the user
// does not choose a game: Cancel, Escape or the window closed. A chosen game
// leaves the empty string, and the game's number in EditMode.
#pragma once

#include <string_view>

namespace quillon::dialogs {

struct ModeAnswers {
  static constexpr std::string_view Cancel = "cancel";
};

}  // namespace quillon::dialogs
