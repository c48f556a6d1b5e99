// The pieces every form of the codec is built from: the per-byte transform of
// encoded briefings with its constants and tables, and the block loops that do
// most of the work in the vector forms. Internal to core/.
#pragma once

#include <array>
#include <cstdint>

namespace quillon::core::codec {

// Fixed by the games' file format: RotateLeft2(EncodingMask) == DecodingMask,
// which makes the two directions exact inverses.
inline constexpr std::uint8_t DecodingMask = 0xA7;
inline constexpr std::uint8_t EncodingMask = 0xE9;
inline constexpr char CR = '\r';
inline constexpr char LF = '\n';

constexpr std::uint8_t RotateLeft2(std::uint8_t x) {
  return static_cast<std::uint8_t>(((x & 0x3F) << 2) | ((x & 0xC0) >> 6));
}
constexpr std::uint8_t RotateRight2(std::uint8_t x) {
  return static_cast<std::uint8_t>(((x & 0x03) << 6) | ((x & 0xFC) >> 2));
}
static_assert(RotateLeft2(EncodingMask) == DecodingMask);

// The character of a byte other than LF, and the byte of a character that
// is not half of a CR LF pair.
constexpr std::uint8_t DecodeByte(std::uint8_t b) { return RotateLeft2(b) ^ DecodingMask; }
constexpr std::uint8_t EncodeByte(std::uint8_t c) { return RotateRight2(c) ^ EncodingMask; }

template <std::uint8_t (*Transform)(std::uint8_t)>
constexpr std::array<char, 256> MakeTable() {
  std::array<char, 256> table{};
  for (int b = 0; b < 256; ++b) table[b] = static_cast<char>(Transform(static_cast<std::uint8_t>(b)));
  return table;
}
inline constexpr auto DecodeTable = MakeTable<DecodeByte>();
inline constexpr auto EncodeTable = MakeTable<EncodeByte>();

// Where a block loop stopped: the input before `in` is done and its result
// ends just before `out`.
struct Progress {
  const char* in;
  char* out;
};

// A block loop transforms whole blocks from the start of [in, end) while the
// input, and for decoding the output room up to outEnd, hold enough for the
// loads and stores of one more block; the byte-at-a-time loop does the rest.
// What it writes from the returned `out` on is scratch, overwritten later.
// Encoding needs no output bound: an output as long as the input always has
// room, since leaving out the CRs of CR LF pairs keeps the output from running
// ahead of the input. An encoding loop also reads the character before `in`,
// which decides whether an LF there ends a pair: it is never given the first
// character of the text.
using DecodeBlocks = Progress (*)(const char* in, const char* end, char* out, char* outEnd);
using EncodeBlocks = Progress (*)(const char* in, const char* end, char* out);

#if defined(__SSE2__)
// Sixteen bytes at a time with SSE2, part of every x86-64 processor.
Progress DecodeBlocksSse2(const char* in, const char* end, char* out, char* outEnd);
Progress EncodeBlocksSse2(const char* in, const char* end, char* out);
#endif

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define QUILLON_CODEC_AVX2 1
// Thirty-two bytes at a time with AVX2 (and the BMI1 and POPCNT instructions
// that came with it), which not every x86-64 processor has: only for use when
// HasAvx2() says so.
bool HasAvx2();
Progress DecodeBlocksAvx2(const char* in, const char* end, char* out, char* outEnd);
Progress EncodeBlocksAvx2(const char* in, const char* end, char* out);
#endif

}  // namespace quillon::core::codec
