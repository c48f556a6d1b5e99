// The names the code dialogs offer: the games' colours and robots, the
// background bitmaps of Descent 1 and the background pictures of Descent 2.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace quillon::dialogs {

// Colour names in option order; colour number n is entry n - 1, for each of
// the game's core::ColorCount colours.
std::span<const std::string_view> ColorNames(std::int16_t editMode);

// Robot names in list order, core::RobotCount of them for either game.
std::span<const std::string_view> RobotNames(std::int16_t editMode);

// Background bitmaps (Descent 1 "$B") and pictures (Descent 2 "$Z") offered.
inline constexpr std::array<std::string_view, 10> BitmapNames{
    "lev01ter.bbm", "earth.bbm",  "earth2.bbm", "moon01.bbm", "moon02.bbm",
    "moon03.bbm",   "moon04.bbm", "empty.bbm",  "sun.bbm",    "endguy.bbm"};
inline constexpr std::array<std::string_view, 6> PictureNames{
    "descent.pcx", "menu.pcx", "end01.pcx", "scores.pcx", "map.pcx", "stars.pcx"};

}  // namespace quillon::dialogs
