#include "core/bbm_picture.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "core/byte_source.h"

namespace quillon::core {
namespace {

constexpr std::size_t ChunkHeaderSize = 8;
constexpr std::size_t BitmapHeaderSize = 20;
enum Masking : std::uint8_t { NoMask = 0, MaskPlane = 1, TransparentColour = 2 };
enum Compression : std::uint8_t { Unpacked = 0, ByteRun1 = 1 };

struct Chunks {
  std::optional<std::string_view> header, colours, body;  // BMHD, CMAP, BODY: the first of each
};

DataResult<Chunks> FindChunks(const ByteView& file, std::size_t end) {
  Chunks chunks;
  std::size_t at = 12;
  while (at < end) {
    if (end - at < ChunkHeaderSize) return DataResult<Chunks>(DataFault::Truncated);
    const std::string_view id = file.Bytes(at, 4);
    const std::uint32_t length = file.U32BE(at + 4);
    const std::size_t data = at + ChunkHeaderSize;
    if (length > end - data) return DataResult<Chunks>(DataFault::OutOfBounds);
    const std::string_view content = file.Bytes(data, length);
    std::optional<std::string_view>* slot = id == "BMHD" ? &chunks.header
                                            : id == "CMAP" ? &chunks.colours
                                            : id == "BODY" ? &chunks.body
                                                           : nullptr;
    if (slot != nullptr && !*slot) *slot = content;
    // Chunks are padded to an even length; the last one's pad may be missing.
    at = data + length + (length & 1);
  }
  return chunks;
}

// ByteRun1: a count byte n from 0 to 127 copies the next n + 1 bytes, from
// -127 to -1 repeats the next byte 1 - n times, and -128 does nothing. The
// body is unpacked as one stream until the picture is full.
std::optional<std::string> Unpack(std::string_view body, std::size_t total) {
  std::string out;
  out.reserve(total);
  std::size_t at = 0;
  while (out.size() < total) {
    if (at == body.size()) return std::nullopt;
    const auto n = static_cast<std::int8_t>(body[at++]);
    if (n == -128) continue;
    const std::size_t count = n >= 0 ? static_cast<std::size_t>(n) + 1 : static_cast<std::size_t>(1 - n);
    const std::size_t take = std::min(count, total - out.size());
    if (n >= 0) {
      if (body.size() - at < take) return std::nullopt;
      out.append(body.substr(at, take));
      at += std::min(count, body.size() - at);
    } else {
      if (at == body.size()) return std::nullopt;
      out.append(take, body[at++]);
    }
  }
  return out;
}

}  // namespace

DataResult<IndexedImage> ReadBbm(std::string_view bytes) {
  using Result = DataResult<IndexedImage>;
  if (bytes.size() > MaxBbmFileSize) return Result(DataFault::TooLarge);
  if (bytes.size() < 12) return Result(DataFault::Truncated);
  const ByteView file(bytes);
  if (bytes.substr(0, 4) != "FORM") return Result(DataFault::WrongSignature);
  const std::uint32_t formSize = file.U32BE(4);
  if (formSize < 4 || formSize > bytes.size() - 8) return Result(DataFault::OutOfBounds);
  const std::string_view type = bytes.substr(8, 4);
  const bool chunky = type == "PBM ";
  if (!chunky && type != "ILBM") return Result(DataFault::Unsupported);

  const auto found = FindChunks(file, 8 + std::size_t{formSize});
  if (!found) return found.Refusal<IndexedImage>();
  const Chunks& chunks = *found.value;
  if (!chunks.header || !chunks.body) return Result(DataFault::MissingPart);
  if (chunks.header->size() < BitmapHeaderSize) return Result(DataFault::Truncated);

  const ByteView header(*chunks.header);
  const long width = header.S16BE(0), height = header.S16BE(2);
  const std::uint8_t planes = header.U8(8), masking = header.U8(9), compression = header.U8(10);
  if (masking > TransparentColour || compression > ByteRun1) return Result(DataFault::Unsupported);
  if (chunky ? planes != 8 : planes < 1 || planes > 8) return Result(DataFault::Unsupported);
  if (!PictureSizeAllowed(width, height)) return Result(DataFault::BadDimensions);

  // PBM rows are padded to an even number of bytes; each ILBM row holds one
  // row of every plane (and of the mask), each padded to whole 16-bit words.
  const auto w = static_cast<std::size_t>(width), h = static_cast<std::size_t>(height);
  const std::size_t rowBytes = chunky ? w + (w & 1) : (w + 15) / 16 * 2;
  const std::size_t rowsPerLine = chunky ? 1 : planes + (masking == MaskPlane ? 1 : 0);
  const std::size_t total = rowBytes * rowsPerLine * h;
  const std::string_view body = *chunks.body;
  // Refuse at once a body that could never fill the picture (a packed pair
  // of bytes gives at most 128), before unpacking anything.
  if ((compression == Unpacked ? body.size() : body.size() / 2 * 128) < total) return Result(DataFault::Truncated);
  std::optional<std::string> unpacked;
  if (compression == ByteRun1) {
    unpacked = Unpack(body, total);
    if (!unpacked) return Result(DataFault::Truncated);
  }
  const std::string_view rows = unpacked ? std::string_view(*unpacked) : body.substr(0, total);

  IndexedImage image;
  image.width = static_cast<int>(width);
  image.height = static_cast<int>(height);
  image.pixels.resize(w * h);
  for (std::size_t y = 0; y < h; ++y) {
    const std::string_view line = rows.substr(y * rowBytes * rowsPerLine, rowBytes * rowsPerLine);
    for (std::size_t x = 0; x < w; ++x) {
      std::uint8_t index = 0;
      if (chunky) {
        index = static_cast<std::uint8_t>(line[x]);
      } else {
        for (std::size_t p = 0; p < planes; ++p) {
          const auto byte = static_cast<std::uint8_t>(line[p * rowBytes + x / 8]);
          index = static_cast<std::uint8_t>(index | ((byte >> (7 - x % 8)) & 1) << p);
        }
      }
      image.pixels[y * w + x] = index;
    }
  }

  if (chunks.colours) SetFromEightBit(image.palette, *chunks.colours);
  return image;
}

}  // namespace quillon::core
