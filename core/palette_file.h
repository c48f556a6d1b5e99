// The games' ".256" palette files (groupa.256 and the like): 768 bytes of
// 6-bit RGB, then 34 fade tables of 256 bytes, which a briefing does not use.
#pragma once

#include <cstddef>
#include <string_view>

#include "core/data_result.h"
#include "core/palette.h"

namespace quillon::core {

inline constexpr std::size_t PaletteFileSize = 768 + 34 * 256;  // 9472

// The palette, each value capped at 63 as the game caps it. A file of any
// other size is refused with WrongSize; the game then uses an all-black
// palette (Palette{}), which a caller showing the page as the game does
// puts in its place.
DataResult<Palette> ReadPaletteFile(std::string_view bytes);

}  // namespace quillon::core
