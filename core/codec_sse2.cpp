// The codec's block loops sixteen bytes at a time, with the SSE2 instructions
// every x86-64 processor has: the vector form wherever AVX2 is missing.
//
// Line ends are what keeps this from being a plain vector loop: decoding
// turns each LF into two characters and encoding leaves out the CR of each
// CR LF pair, so the output drifts against the input. Each block is stored whole, then the part after
// each line end is loaded again from the input and stored once more, one
// place further on (decoding) or one place back (encoding). Text has a line
// end every few dozen characters, so the first one of a block is handled
// without a branch; only blocks with more than one take the loop.
#include "core/codec_transform.h"

#if defined(__SSE2__)

#include <emmintrin.h>

#include <bit>
#include <cstddef>

namespace quillon::core::codec {
namespace {

constexpr std::ptrdiff_t Block = 16;
// A first line end in a lane past the last: the block has none.
constexpr unsigned NoLineEnd = 1u << Block;

__m128i Load(const char* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
void Store(char* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }
__m128i Splat(std::uint8_t b) { return _mm_set1_epi8(static_cast<char>(b)); }
__m128i Splat(char c) { return _mm_set1_epi8(c); }
// One bit per lane, lane 0 in bit 0.
unsigned LanesEqualTo(__m128i v, char c) {
  return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, Splat(c))));
}

// SSE2 shifts only 16-bit lanes: the bits that cross into the neighbouring
// byte are masked off.
__m128i RotateLanesLeft2(__m128i x) {
  const __m128i high = _mm_and_si128(_mm_slli_epi16(x, 2), Splat(std::uint8_t{0xFC}));
  const __m128i low = _mm_and_si128(_mm_srli_epi16(x, 6), Splat(std::uint8_t{0x03}));
  return _mm_or_si128(high, low);
}
__m128i RotateLanesRight2(__m128i x) {
  const __m128i high = _mm_and_si128(_mm_slli_epi16(x, 6), Splat(std::uint8_t{0xC0}));
  const __m128i low = _mm_and_si128(_mm_srli_epi16(x, 2), Splat(std::uint8_t{0x3F}));
  return _mm_or_si128(high, low);
}

// Sixteen decoded characters; a lane that holds an LF byte gets the CR that
// starts the line break it becomes.
__m128i DecodeLanes(__m128i bytes) {
  constexpr auto LineFeedFix = static_cast<std::uint8_t>(DecodeByte(LF) ^ CR);
  const __m128i lineFeeds = _mm_cmpeq_epi8(bytes, Splat(LF));
  const __m128i decoded = _mm_xor_si128(RotateLanesLeft2(bytes), Splat(DecodingMask));
  return _mm_xor_si128(decoded, _mm_and_si128(lineFeeds, Splat(LineFeedFix)));
}

// The sixteen encoded bytes of the characters from `p` on, p[-1] being part
// of the text: an LF right after a CR is the LF byte, every other character
// is transformed. The lane of a CR that an LF follows holds a byte that the
// caller overwrites.
__m128i EncodeLanes(const char* p) {
  constexpr auto LineFeedFix = static_cast<std::uint8_t>(EncodeByte(LF) ^ LF);
  const __m128i text = Load(p);
  const __m128i lineBreaks =
      _mm_and_si128(_mm_cmpeq_epi8(text, Splat(LF)), _mm_cmpeq_epi8(Load(p - 1), Splat(CR)));
  const __m128i encoded = _mm_xor_si128(RotateLanesRight2(text), Splat(EncodingMask));
  return _mm_xor_si128(encoded, _mm_and_si128(lineBreaks, Splat(LineFeedFix)));
}

// How far one block's loads and stores reach past its start. Decoding loads
// up to the end of the next block (when the block has no LF) and stores up
// to 47 places on (a block of sixteen LFs); encoding loads from one place
// before the block up to 33 places on.
constexpr std::ptrdiff_t DecodeInputReach = 2 * Block;
constexpr std::ptrdiff_t DecodeOutputReach = 3 * Block;
constexpr std::ptrdiff_t EncodeInputReach = 2 * Block + 1;

}  // namespace

Progress DecodeBlocksSse2(const char* in, const char* end, char* out, char* outEnd) {
  while (end - in >= DecodeInputReach && outEnd - out >= DecodeOutputReach) {
    const __m128i block = Load(in);
    unsigned lineFeeds = LanesEqualTo(block, LF);
    Store(out, DecodeLanes(block));
    // The bytes after the first LF, one place further on, behind the LF that
    // ends its CR LF. Without an LF this decodes the next block to no purpose.
    unsigned at = static_cast<unsigned>(std::countr_zero(lineFeeds | NoLineEnd));
    Store(out + at + 1, DecodeLanes(Load(in + at)));
    out[at + 1] = LF;
    unsigned added = lineFeeds != 0;
    for (lineFeeds &= lineFeeds - 1; lineFeeds != 0; lineFeeds &= lineFeeds - 1, ++added) {
      at = static_cast<unsigned>(std::countr_zero(lineFeeds));
      Store(out + at + added + 1, DecodeLanes(Load(in + at)));
      out[at + added + 1] = LF;
    }
    in += Block;
    out += Block + added;
  }
  return {in, out};
}

Progress EncodeBlocksSse2(const char* in, const char* end, char* out) {
  while (end - in >= EncodeInputReach) {
    // The CRs that an LF follows, the next block's first character included:
    // each is left out of its CR LF pair.
    unsigned pairs = LanesEqualTo(Load(in), CR) & LanesEqualTo(Load(in + 1), LF);
    Store(out, EncodeLanes(in));
    // The characters after the first such CR, one place back, over the CR's
    // byte. Without one this encodes the next block to no purpose.
    unsigned at = static_cast<unsigned>(std::countr_zero(pairs | NoLineEnd));
    Store(out + at, EncodeLanes(in + at + 1));
    unsigned dropped = pairs != 0;
    for (pairs &= pairs - 1; pairs != 0; pairs &= pairs - 1, ++dropped) {
      at = static_cast<unsigned>(std::countr_zero(pairs));
      Store(out + at - dropped, EncodeLanes(in + at + 1));
    }
    in += Block;
    out += Block - dropped;
  }
  return {in, out};
}

}  // namespace quillon::core::codec

#endif  // __SSE2__
