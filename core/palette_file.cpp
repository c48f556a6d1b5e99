/*
 * Checks the size first, so that each index stays inside the bytes, then reads 256 colours from
 * the front.
 */
#include "core/palette_file.h"

#include <algorithm>
#include <cstdint>

namespace quillon::core {

DataResult<Palette> ReadPaletteFile(std::string_view bytes) {
  if (bytes.size() != PaletteFileSize) return DataResult<Palette>(DataFault::WrongSize);
  Palette palette;
  for (std::size_t i = 0; i < palette.size(); ++i) {
    const auto capped = [&](std::size_t k) {
      // A stored 200 becomes 63; 40 stays 40.
      return std::min<std::uint8_t>(static_cast<std::uint8_t>(bytes[3 * i + k]), 63);
    };
    palette[i] = Rgb6{capped(0), capped(1), capped(2)};
  }
  return palette;
}

}  // namespace quillon::core
