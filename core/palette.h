// A 256-colour palette as the game holds it: 6-bit red, green and blue
// (0 to 63) per entry. PCX and IFF pictures store 8-bit values, which the
// game shifts right by two when it loads them.
#pragma once

#include <array>
#include <cstdint>

namespace quillon::core {

struct Rgb6 {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  friend bool operator==(const Rgb6&, const Rgb6&) = default;
};

using Palette = std::array<Rgb6, 256>;

}  // namespace quillon::core
