#include "core/codec.h"

#include <array>
#include <cstdint>

namespace quillon::core {
namespace {

// Fixed by the games' file format: RotateLeft2(EncodingMask) == DecodingMask,
// which makes the two directions exact inverses.
constexpr std::uint8_t DecodingMask = 0xA7;
constexpr std::uint8_t EncodingMask = 0xE9;
constexpr char CR = '\r';
constexpr char LF = '\n';

constexpr std::uint8_t RotateLeft2(std::uint8_t x) {
  return static_cast<std::uint8_t>(((x & 0x3F) << 2) | ((x & 0xC0) >> 6));
}
constexpr std::uint8_t RotateRight2(std::uint8_t x) {
  return static_cast<std::uint8_t>(((x & 0x03) << 6) | ((x & 0xFC) >> 2));
}
static_assert(RotateLeft2(EncodingMask) == DecodingMask);

template <std::uint8_t (*Transform)(std::uint8_t)>
constexpr std::array<char, 256> MakeTable() {
  std::array<char, 256> table{};
  for (int b = 0; b < 256; ++b) table[b] = static_cast<char>(Transform(static_cast<std::uint8_t>(b)));
  return table;
}
constexpr std::uint8_t DecodeByte(std::uint8_t b) { return RotateLeft2(b) ^ DecodingMask; }
constexpr std::uint8_t EncodeByte(std::uint8_t c) { return RotateRight2(c) ^ EncodingMask; }
constexpr auto DecodeTable = MakeTable<DecodeByte>();
constexpr auto EncodeTable = MakeTable<EncodeByte>();

}  // namespace

std::string DecodeBriefing(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size() + bytes.size() / 16);
  for (char b : bytes) {
    if (b == LF) {
      text += CR;
      text += LF;
    } else {
      text += DecodeTable[static_cast<std::uint8_t>(b)];
    }
  }
  return text;
}

std::string EncodeBriefing(std::string_view text) {
  std::string bytes;
  bytes.reserve(text.size());
  for (char c : text) {
    if (c == CR) continue;  // every CR is dropped, whether or not an LF follows it
    bytes += c == LF ? LF : EncodeTable[static_cast<std::uint8_t>(c)];
  }
  return bytes;
}

}  // namespace quillon::core
