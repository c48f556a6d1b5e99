// A picture as the game holds it after loading a PCX or IFF file: 8-bit
// palette indices row by row, and the picture's palette in 6-bit colour.
#pragma once

#include <cstdint>
#include <vector>

#include "core/palette.h"

namespace quillon::core {

// The largest picture the game loads (its PCX limit; IFF pictures are held
// to the same).
inline constexpr int MaxPictureWidth = 3840;
inline constexpr int MaxPictureHeight = 2400;

struct IndexedImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // width x height indices, top row first
  Palette palette{};

  std::uint8_t At(int x, int y) const {
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
  }
};

// True when a picture's width and height are each from 1 to the game's limit.
inline bool PictureSizeAllowed(long width, long height) {
  return width >= 1 && height >= 1 && width <= MaxPictureWidth && height <= MaxPictureHeight;
}

}  // namespace quillon::core
