#include "core/pcx.h"

#include <cstdint>

#include "core/byte_source.h"

namespace quillon::core {
namespace {

constexpr std::size_t HeaderSize = 128;
constexpr std::size_t PaletteBytes = 768;
constexpr std::size_t PaletteTrailer = 1 + PaletteBytes;
constexpr std::uint8_t PaletteMarker = 12;
// A byte of 0xC0 or more is a count (its low six bits) for the byte after it.
constexpr std::uint8_t RunFlag = 0xC0;
constexpr std::size_t LongestRun = 0x3F;

}  // namespace

DataResult<IndexedImage> ReadPcx(std::string_view bytes) {
  using Result = DataResult<IndexedImage>;
  if (bytes.size() > MaxPcxFileSize) return Result(DataFault::TooLarge);
  if (bytes.size() < HeaderSize) return Result(DataFault::Truncated);
  const ByteView header(bytes.substr(0, HeaderSize));
  if (header.U8(0) != 10) return Result(DataFault::WrongSignature);
  if (header.U8(2) != 1 || header.U8(3) != 8 || header.U8(65) != 1) return Result(DataFault::Unsupported);
  const long width = long{header.S16LE(8)} - header.S16LE(4) + 1;
  const long height = long{header.S16LE(10)} - header.S16LE(6) + 1;
  if (!PictureSizeAllowed(width, height)) return Result(DataFault::BadDimensions);
  // Rows are stored bytes-per-line long; the bytes past the width are padding.
  const long lineBytes = header.S16LE(66);
  if (lineBytes < width) return Result(DataFault::Inconsistent);
  if (bytes.size() < HeaderSize + PaletteTrailer ||
      static_cast<std::uint8_t>(bytes[bytes.size() - PaletteTrailer]) != PaletteMarker) {
    return Result(DataFault::MissingPart);
  }

  const std::string_view runs = bytes.substr(HeaderSize, bytes.size() - HeaderSize - PaletteTrailer);
  const auto w = static_cast<std::size_t>(width), h = static_cast<std::size_t>(height);
  const auto line = static_cast<std::size_t>(lineBytes);
  // The stream ends with the last pixel of the last row; refuse at once what
  // its bytes could never fill, before making room for the picture.
  const std::size_t needed = line * (h - 1) + w;
  if (runs.size() / 2 * LongestRun + runs.size() % 2 < needed) return Result(DataFault::Truncated);

  IndexedImage image;
  image.width = static_cast<int>(width);
  image.height = static_cast<int>(height);
  image.pixels.resize(w * h);
  // Runs continue across the ends of rows: the stream is the rows back to back.
  std::size_t produced = 0, at = 0;
  const auto put = [&](std::uint8_t value) {
    const std::size_t x = produced % line;
    if (x < w) image.pixels[produced / line * w + x] = value;
    ++produced;
  };
  while (produced < needed) {
    if (at == runs.size()) return Result(DataFault::Truncated);
    const auto b = static_cast<std::uint8_t>(runs[at++]);
    if (b < RunFlag) {
      put(b);
      continue;
    }
    if (at == runs.size()) return Result(DataFault::Truncated);
    const auto value = static_cast<std::uint8_t>(runs[at++]);
    for (std::size_t n = b & LongestRun; n > 0 && produced < needed; --n) put(value);
  }

  SetFromEightBit(image.palette, bytes.substr(bytes.size() - PaletteBytes));
  return image;
}

IndexedImage PcxStandIn() {
  constexpr int Width = 640, Height = 480, Border = 2;
  IndexedImage image;
  image.width = Width;
  image.height = Height;
  image.pixels.resize(static_cast<std::size_t>(Width) * Height);
  for (int y = 0; y < Height; ++y) {
    for (int x = 0; x < Width; ++x) {
      const bool border = x < Border || y < Border || x >= Width - Border || y >= Height - Border;
      image.pixels[static_cast<std::size_t>(y) * Width + static_cast<std::size_t>(x)] = border ? 1 : 0;
    }
  }
  image.palette[1] = Rgb6{63, 63, 63};
  return image;
}

}  // namespace quillon::core
