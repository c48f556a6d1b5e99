// The codec's block loops thirty-two bytes at a time with AVX2, for the
// processors that have it; whether this one does is asked when the program
// runs. Every function here carries the AVX2 target itself, so that nothing
// the rest of the program shares is built for AVX2.
//
// A block is transformed in one go, and its line ends are dealt with by
// blending the block with itself shifted by one and two places, so that up to
// two line ends cost no branch: decoding takes 30 bytes a step, whose output
// with two CR LFs still fits one 32-byte store; encoding takes 32 and leaves
// out up to two CRs of CR LF pairs. A step with more line ends (blank lines, short code lines
// together) patches the rest in a loop, one store per further line end.
#include "core/codec_transform.h"

#if defined(QUILLON_CODEC_AVX2)

#include <immintrin.h>

#include <array>
#include <bit>
#include <cstddef>

#define QUILLON_AVX2 __attribute__((target("avx2,bmi,popcnt")))

namespace quillon::core::codec {
namespace {

// LanesBelow(k) reads 32 bytes of this table: the lanes below k have their top
// bit set, which is all a blend looks at, and lane k - 1 also carries CR ^ LF
// in its low bits, which turns an LF lane into a CR. The table is one cache
// line, so that no read of it is split between two.
constexpr std::ptrdiff_t MarkAt = 32;
alignas(64) constexpr auto LaneMarks = [] {
  std::array<std::uint8_t, 2 * MarkAt> marks{};
  for (std::ptrdiff_t i = 0; i < MarkAt - 1; ++i) marks[i] = 0x80;
  marks[MarkAt - 1] = 0x80 | (CR ^ LF);
  return marks;
}();
constexpr std::uint8_t MarkCarry = CR ^ LF;

QUILLON_AVX2 inline __m256i Load(const void* p) {
  return _mm256_loadu_si256(static_cast<const __m256i*>(p));
}
QUILLON_AVX2 inline void Store(char* p, __m256i v) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v); }
QUILLON_AVX2 inline __m256i Splat(std::uint8_t b) { return _mm256_set1_epi8(static_cast<char>(b)); }
QUILLON_AVX2 inline __m256i Splat(char c) { return _mm256_set1_epi8(c); }
// 0 <= k <= 32.
QUILLON_AVX2 inline __m256i LanesBelow(unsigned k) { return Load(LaneMarks.data() + MarkAt - k); }

// AVX2 shifts only 16-bit lanes: the bits that cross into the neighbouring
// byte are masked off (a byte added to itself twice is shifted left by two).
QUILLON_AVX2 inline __m256i RotateLanesLeft2(__m256i x) {
  const __m256i twice = _mm256_add_epi8(x, x);
  const __m256i high = _mm256_add_epi8(twice, twice);
  return _mm256_or_si256(high, _mm256_and_si256(_mm256_srli_epi16(x, 6), Splat(std::uint8_t{0x03})));
}
QUILLON_AVX2 inline __m256i RotateLanesRight2(__m256i x) {
  const __m256i high = _mm256_and_si256(_mm256_slli_epi16(x, 6), Splat(std::uint8_t{0xC0}));
  return _mm256_or_si256(high, _mm256_and_si256(_mm256_srli_epi16(x, 2), Splat(std::uint8_t{0x3F})));
}

// Decoded characters, an LF staying an LF.
QUILLON_AVX2 inline __m256i DecodeLanes(__m256i bytes) {
  const auto lineFeedMask = static_cast<std::uint8_t>(RotateLeft2(LF) ^ LF);
  const __m256i lineFeeds = _mm256_cmpeq_epi8(bytes, Splat(LF));
  return _mm256_xor_si256(RotateLanesLeft2(bytes),
                          _mm256_blendv_epi8(Splat(DecodingMask), Splat(lineFeedMask), lineFeeds));
}

// The encoded bytes of `text`, whose characters each follow the one in the
// same lane of `previous`: an LF right after a CR is the LF byte, every
// other character is transformed.
QUILLON_AVX2 inline __m256i EncodeLanes(__m256i text, __m256i previous) {
  const auto lineFeedMask = static_cast<std::uint8_t>(RotateRight2(LF) ^ LF);
  const __m256i lineBreaks =
      _mm256_and_si256(_mm256_cmpeq_epi8(text, Splat(LF)), _mm256_cmpeq_epi8(previous, Splat(CR)));
  return _mm256_xor_si256(RotateLanesRight2(text),
                          _mm256_blendv_epi8(Splat(EncodingMask), Splat(lineFeedMask), lineBreaks));
}
// The same from `p` on, p[-1] being part of the text.
QUILLON_AVX2 inline __m256i EncodeLanesAt(const char* p) { return EncodeLanes(Load(p), Load(p - 1)); }

// A 32-byte shift across the two 16-byte halves: `carry` holds what crosses
// into the upper half (decoding) or out of it (encoding).
QUILLON_AVX2 inline __m256i CarryUp(__m256i v) { return _mm256_permute2x128_si256(v, v, 0x08); }
QUILLON_AVX2 inline __m256i CarryDown(__m256i v) { return _mm256_permute2x128_si256(v, v, 0x81); }

constexpr unsigned DecodeStep = 30;
constexpr unsigned StepLanes = (1u << DecodeStep) - 1;
// Where the first or second line end of a step is taken to be when it has none.
constexpr unsigned NoLineFeed = 1u << DecodeStep;
constexpr std::uint64_t NoPair = std::uint64_t{1} << 32;

// How far one step's loads and stores reach past its start: the loop for
// further line ends loads from up to 29 + 32 bytes on (encoding up to
// 31 + 1 + 32), and decoding stores up to 29 + 29 + 1 + 32 places on (a step
// of LFs alone). Encoding also loads from one place before the step.
constexpr std::ptrdiff_t DecodeInputReach = 64;
constexpr std::ptrdiff_t DecodeOutputReach = 96;
constexpr std::ptrdiff_t EncodeInputReach = 64;

}  // namespace

bool HasAvx2() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi") &&
         __builtin_cpu_supports("popcnt");
}

QUILLON_AVX2 Progress DecodeBlocksAvx2(const char* in, const char* end, char* out, char* outEnd) {
  if (end - in < DecodeInputReach || outEnd - out < DecodeOutputReach) return {in, out};
  const char* const lastIn = end - DecodeInputReach;
  const char* const lastOut = outEnd - DecodeOutputReach;
  // LanesBelow(first + 1) and LanesBelow(second + 2).
  const std::uint8_t* const belowFirst = LaneMarks.data() + MarkAt - 1;
  const std::uint8_t* const belowSecond = LaneMarks.data() + MarkAt - 2;
  do {
    // Lanes 30 and 31 belong to the next step.
    const __m256i bytes = Load(in);
    const __m256i lineFeedLanes = _mm256_cmpeq_epi8(bytes, Splat(LF));
    const unsigned lineFeeds = static_cast<unsigned>(_mm256_movemask_epi8(lineFeedLanes)) & StepLanes;
    // The characters before their XOR with the mask, which comes last; an LF
    // lane holds what that XOR turns into an LF.
    constexpr auto LineFeedLane = static_cast<std::uint8_t>(LF ^ DecodingMask);
    const __m256i lanes = _mm256_blendv_epi8(RotateLanesLeft2(bytes), Splat(LineFeedLane), lineFeedLanes);

    // Up to the first LF the characters stay in place, up to the second they
    // move one place on, after that two places on; the first LF's lane and
    // the second's (one place on) then become the CRs of their pairs, each
    // followed by the LF lane moved on.
    const unsigned first = static_cast<unsigned>(std::countr_zero(lineFeeds | NoLineFeed));
    const unsigned rest = lineFeeds & (lineFeeds - 1);
    const unsigned second = static_cast<unsigned>(std::countr_zero(rest | NoLineFeed));
    const __m256i carry = CarryUp(lanes);
    const __m256i upToFirst = Load(belowFirst - first);
    const __m256i upToSecond = Load(belowSecond - second);
    const __m256i moved = _mm256_blendv_epi8(
        _mm256_blendv_epi8(_mm256_alignr_epi8(lanes, carry, 14), _mm256_alignr_epi8(lanes, carry, 15), upToSecond),
        lanes, upToFirst);
    const __m256i crs = _mm256_and_si256(_mm256_xor_si256(upToFirst, upToSecond), Splat(MarkCarry));
    Store(out, _mm256_xor_si256(moved, _mm256_xor_si256(crs, Splat(DecodingMask))));

    // Each further LF: its CR, then the rest of the step from its LF on.
    unsigned added = 2;
    for (unsigned more = rest & (rest - 1); more != 0; more &= more - 1, ++added) {
      const unsigned at = static_cast<unsigned>(std::countr_zero(more));
      Store(out + at + added + 1, DecodeLanes(Load(in + at)));
      out[at + added] = CR;
    }
    in += DecodeStep;
    out += DecodeStep + static_cast<unsigned>(std::popcount(lineFeeds));
  } while (in <= lastIn && out <= lastOut);
  return {in, out};
}

QUILLON_AVX2 Progress EncodeBlocksAvx2(const char* in, const char* end, char* out) {
  constexpr std::ptrdiff_t Step = 32;
  if (end - in < EncodeInputReach) return {in, out};
  const char* const lastIn = end - EncodeInputReach;
  do {
    const __m256i text = Load(in);
    // The CRs that an LF follows, the next step's first character included:
    // each is left out of its CR LF pair.
    const unsigned pairs =
        static_cast<unsigned>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(text, Splat(CR)))) &
        static_cast<unsigned>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(Load(in + 1), Splat(LF))));
    const __m256i encoded = EncodeLanes(text, Load(in - 1));

    // Up to the first such CR the bytes stay in place, up to the second they
    // move one place back over the first, after that two places back.
    const unsigned first = static_cast<unsigned>(std::countr_zero(pairs | NoPair));
    const unsigned rest = pairs & (pairs - 1);
    const unsigned second = static_cast<unsigned>(std::countr_zero(rest | NoPair));
    const __m256i carry = CarryDown(encoded);
    const __m256i once = _mm256_alignr_epi8(carry, encoded, 1);
    const __m256i twice = _mm256_alignr_epi8(carry, encoded, 2);
    Store(out, _mm256_blendv_epi8(_mm256_blendv_epi8(twice, once, LanesBelow(second - 1)), encoded,
                                  LanesBelow(first)));

    // Each further such CR: the rest of the step from the character after it on.
    unsigned dropped = 2;
    for (unsigned more = rest & (rest - 1); more != 0; more &= more - 1, ++dropped) {
      const unsigned at = static_cast<unsigned>(std::countr_zero(more));
      Store(out + at - dropped, EncodeLanesAt(in + at + 1));
    }
    in += Step;
    out += Step - static_cast<unsigned>(std::popcount(pairs));
  } while (in <= lastIn);
  return {in, out};
}

}  // namespace quillon::core::codec

#endif  // QUILLON_CODEC_AVX2
