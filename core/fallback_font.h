// The font this program draws with when the user's game data holds no small
// font: pixels of our own, about the game's small font in size. Its cell is 7
// rows high, which gives the game's 8-pixel line advance, so line and page
// counts come out as the game's; widths only approximate the game's.
#pragma once

#include <span>
#include <string_view>

#include "core/game_font.h"

namespace quillon::core {

// One glyph of the fallback font as drawn in its table: rows from the top
// separated by "|", "#" a drawn pixel and "." a blank one; rows left out at
// the bottom are blank. Every row of a glyph has the same length.
struct FallbackGlyph {
  char character;
  std::string_view rows;
};

// The table, one glyph for each character from 32 to 126 in order.
std::span<const FallbackGlyph> FallbackGlyphs();

// The fallback font: proportional, characters 32 to 126, each glyph its drawn
// columns and one blank column after them, approximate set.
GameFont FallbackFont();

}  // namespace quillon::core
