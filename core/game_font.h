// The game's small font as the briefing screens use it: its cell size, which
// characters it holds, each one's width and, where a font file supplied them,
// the glyphs' pixels. Filled by the PSFN reader from the user's game data, or
// by the fallback font drawn for this program when there is none.
#pragma once

#include <cstdint>
#include <vector>

namespace quillon::core {

struct GameFont {
  int width = 0;   // ft_w: the cell width, the widest glyph when proportional
  int height = 0;  // ft_h
  bool proportional = false;
  // A colour font: its glyphs hold their own colours, so the briefings'
  // colour codes do not change them.
  bool colour = false;
  std::uint8_t firstChar = 0;
  std::uint8_t lastChar = 0;
  // One width a character from firstChar to lastChar (proportional fonts).
  std::vector<std::uint16_t> widths;
  // One glyph a character from firstChar to lastChar: CharWidth x height
  // pixels row by row, 1 where the pixel is drawn. Empty when only the
  // metrics are known.
  std::vector<std::vector<std::uint8_t>> glyphs;
  // True for the program's own fallback font: line counts are exact with it,
  // widths only approximate the game's.
  bool approximate = false;
};

// How far the game moves the pen after drawing `c` alone (no kerning in the
// briefings): ft_w for a fixed font, every character alike; for a
// proportional font the table width, half of ft_w for a character the font
// does not hold.
inline int CharWidth(const GameFont& font, std::uint8_t c) {
  if (!font.proportional) return font.width;
  if (c < font.firstChar || c > font.lastChar) return font.width / 2;
  const std::size_t i = c - font.firstChar;
  return i < font.widths.size() ? font.widths[i] : font.width / 2;
}

}  // namespace quillon::core
