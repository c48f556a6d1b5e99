#include "core/psfn.h"

#include <cstdint>
#include <optional>

#include "core/byte_source.h"

namespace quillon::core {
namespace {

// The header as the file stores it: offsets count from byte 8, where the
// game's in-memory copy of the font begins; its first 28 bytes are the
// header's own fields, then comes the block the offsets point into.
constexpr std::size_t MemoryStart = 8;
constexpr std::size_t HeaderFields = 28;
constexpr std::size_t BlockStart = MemoryStart + HeaderFields;
constexpr std::size_t PaletteSize = 768;

enum FontFlags : std::uint16_t { Colour = 1, Proportional = 2, Kerned = 4 };

constexpr std::uint8_t Transparent = 255;

// Where a stored offset lands in the block, when it lands in it at all.
std::optional<std::size_t> BlockOffset(std::uint32_t stored, std::size_t blockSize) {
  if (stored < HeaderFields || stored - HeaderFields > blockSize) return std::nullopt;
  return stored - HeaderFields;
}

// One glyph's rows: mono rows are ceil(w/8) bytes, leftmost pixel in the most
// significant bit; colour rows are w palette indices.
std::vector<std::uint8_t> Glyph(std::string_view bits, int width, int height, bool colour, std::size_t rowBytes) {
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) {
    const std::string_view row = bits.substr(static_cast<std::size_t>(y) * rowBytes, rowBytes);
    for (int x = 0; x < width; ++x) {
      const auto xi = static_cast<std::size_t>(x);
      const auto byte = static_cast<std::uint8_t>(row[colour ? xi : xi / 8]);
      const bool drawn = colour ? byte != Transparent : ((byte >> (7 - xi % 8)) & 1) != 0;
      pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + xi] = drawn ? 1 : 0;
    }
  }
  return pixels;
}

// The kerning table: (first, second, advance) triplets up to one that starts
// with 255, all inside the block. Briefings never kern, so it is only checked.
bool KerningFits(std::string_view block, std::size_t at) {
  for (; at < block.size(); at += 3) {
    if (static_cast<std::uint8_t>(block[at]) == 255) return true;
    if (block.size() - at < 3) return false;
  }
  return false;
}

}  // namespace

DataResult<GameFont> ReadGameFont(std::string_view bytes) {
  using Result = DataResult<GameFont>;
  if (bytes.size() > MaxFontFileSize) return Result(DataFault::TooLarge);
  const ByteView file(bytes);
  if (bytes.size() < MemoryStart) return Result(DataFault::Truncated);
  if (bytes.substr(0, 4) != "PSFN") return Result(DataFault::WrongSignature);
  const std::uint32_t dataSize = file.U32LE(4);
  if (bytes.size() < BlockStart) return Result(DataFault::Truncated);
  if (dataSize < HeaderFields || dataSize > bytes.size() - MemoryStart) return Result(DataFault::OutOfBounds);

  const int width = file.U16LE(8);
  const int height = file.U16LE(10);
  const auto flags = static_cast<std::uint16_t>(file.S16LE(12));
  const std::uint8_t first = file.U8(16);
  const std::uint8_t last = file.U8(17);
  const std::uint32_t dataOffset = file.U32LE(20);
  const std::uint32_t widthOffset = file.U32LE(28);
  const std::uint32_t kerningOffset = file.U32LE(32);
  // The game refuses a height over 255; a cell of no size or an empty range
  // of characters is no font either.
  if (width == 0 || height == 0 || height > 255 || last < first) return Result(DataFault::BadDimensions);

  GameFont font;
  font.width = width;
  font.height = height;
  font.proportional = (flags & Proportional) != 0;
  font.colour = (flags & Colour) != 0;
  font.firstChar = first;
  font.lastChar = last;
  const std::string_view block = bytes.substr(BlockStart, dataSize - HeaderFields);
  const std::size_t count = static_cast<std::size_t>(last - first) + 1;

  if (font.colour && bytes.size() - MemoryStart - dataSize < PaletteSize) return Result(DataFault::Truncated);

  if (font.proportional) {
    const auto at = BlockOffset(widthOffset, block.size());
    if (!at || block.size() - *at < count * 2) return Result(DataFault::OutOfBounds);
    const ByteView table(block.substr(*at, count * 2));
    for (std::size_t i = 0; i < count; ++i) font.widths.push_back(table.U16LE(2 * i));
  }
  if ((flags & Kerned) != 0) {
    const auto at = BlockOffset(kerningOffset, block.size());
    if (!at || !KerningFits(block, *at)) return Result(DataFault::OutOfBounds);
  }

  // Proportional glyphs lie back to back from the data offset; fixed-width
  // glyphs ignore it and lie one cell apart from the start of the block.
  std::size_t at = 0;
  if (font.proportional) {
    const auto start = BlockOffset(dataOffset, block.size());
    if (!start) return Result(DataFault::OutOfBounds);
    at = *start;
  }
  for (std::size_t i = 0; i < count; ++i) {
    const int glyphWidth = CharWidth(font, static_cast<std::uint8_t>(first + i));
    const std::size_t rowBytes =
        font.colour ? static_cast<std::size_t>(glyphWidth) : (static_cast<std::size_t>(glyphWidth) + 7) / 8;
    const std::size_t glyphBytes = rowBytes * static_cast<std::size_t>(height);
    if (at > block.size() || block.size() - at < glyphBytes) return Result(DataFault::OutOfBounds);
    font.glyphs.push_back(Glyph(block.substr(at, glyphBytes), glyphWidth, height, font.colour, rowBytes));
    at += glyphBytes;
  }
  return font;
}

}  // namespace quillon::core
