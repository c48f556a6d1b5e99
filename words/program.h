// What the program calls itself: the application title and the version text.
#pragma once

#include <string_view>

namespace quillon::words {

// Titles every message box that is given no title of its own.
inline constexpr std::string_view ApplicationTitle = "Quillon, Descent Briefing Editor";
inline constexpr std::string_view VersionText = "1.02";

}  // namespace quillon::words
