// A 256-colour palette as the game holds it: 6-bit red, green and blue
// (0 to 63) per entry. PCX and IFF pictures store 8-bit values, which the
// game shifts right by two when it loads them.
#pragma once

#include <array>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace quillon::core {

struct Rgb6 {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  friend bool operator==(const Rgb6&, const Rgb6&) = default;
};

using Palette = std::array<Rgb6, 256>;

// Fills `palette` from the front with the 8-bit RGB triplets of `rgb`, as the
// game loads a PCX or IFF palette: each value shifted right by two. Entries
// past the last whole triplet (or past 256) are left as they are.
inline void SetFromEightBit(Palette& palette, std::string_view rgb) {
  const std::size_t entries = std::min(rgb.size() / 3, palette.size());
  const auto six = [&](std::size_t at) { return static_cast<std::uint8_t>(static_cast<std::uint8_t>(rgb[at]) >> 2); };
  for (std::size_t i = 0; i < entries; ++i) palette[i] = Rgb6{six(3 * i), six(3 * i + 1), six(3 * i + 2)};
}

}  // namespace quillon::core
