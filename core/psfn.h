// The games' font files ("PSFN", little-endian): a header, a block of data the
// header's offsets point into, and for colour fonts a palette after it. The
// briefings draw with the small font, font3-1.fnt on a 320x200 screen.
#pragma once

#include <cstddef>
#include <string_view>

#include "core/data_result.h"
#include "core/game_font.h"

namespace quillon::core {

inline constexpr std::string_view SmallFontName = "font3-1.fnt";
inline constexpr std::string_view SmallHighResFontName = "font3-1h.fnt";
// The games' fonts are a few kilobytes; a megabyte is no font.
inline constexpr std::size_t MaxFontFileSize = 1 << 20;

// The metrics and glyphs of a font file. A colour font reads too (its pixels
// other than the transparent index 255 count as drawn, and `colour` is set),
// though the briefings then ignore the text colour. Refusals: TooLarge,
// Truncated (shorter than its header or, for colour fonts, its palette),
// WrongSignature, OutOfBounds (the data size past the end of the file, or a
// width table, glyph or kerning table outside the block), BadDimensions (a
// cell of zero size, a height over 255, the last character before the first).
DataResult<GameFont> ReadGameFont(std::string_view bytes);

}  // namespace quillon::core
