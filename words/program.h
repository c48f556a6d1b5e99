// What the programs call themselves, and the editor's words on its command
// line: its usage and what it says of arguments it cannot take.
#pragma once

#include <string_view>

namespace quillon::words {

// Titles every message box that is given no title of its own.
inline constexpr std::string_view ApplicationTitle = "Quillon, Descent Briefing Editor";
inline constexpr std::string_view VersionText = "1.02";

// The editor's name on its command line, before each of its messages there.
inline constexpr std::string_view EditorName = "quillon";
inline constexpr std::string_view EditorUsage =
    "Usage: quillon [--game-data DIR] [FILE]\n"
    "\n"
    "Opens the Descent briefing FILE (encoded .txb or plain text), or starts\n"
    "with no briefing.\n"
    "\n"
    "  --game-data DIR  the game's folder, whose font and pictures the preview\n"
    "                   (F5) draws with, for this run instead of the one chosen\n"
    "                   in the preview window\n"
    "  --help           show this text\n"
    "  --version        show the program's name and version\n";
inline constexpr std::string_view GameDataNeedsFolder = "--game-data needs a folder";
// Followed by the argument.
inline constexpr std::string_view UnexpectedArgument = "unexpected argument ";
inline constexpr std::string_view NoDisplayMessage =
    "there is no display to show the editor on.\n"
    "Set DISPLAY to an X display (for example DISPLAY=:0), or run it on a virtual one:\n"
    "  xvfb-run ./run [FILE]\n";

}  // namespace quillon::words
