#include "core/codec.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "core/codec_forms.h"
#include "core/codec_transform.h"

namespace quillon::core {

using codec::CR;
using codec::LF;

namespace {

// The byte-at-a-time loops that finish what a block loop leaves, writing to
// room that is already there.
char* DecodeBytes(const char* in, const char* end, char* out) {
  for (; in < end; ++in) {
    if (*in == LF) {
      *out++ = CR;
      *out++ = LF;
    } else {
      *out++ = codec::DecodeTable[static_cast<std::uint8_t>(*in)];
    }
  }
  return out;
}

char* EncodeBytes(const char* in, const char* end, char* out) {
  for (; in < end; ++in) {
    if (*in == CR) continue;  // every CR is dropped, whether or not an LF follows it
    *out++ = *in == LF ? LF : codec::EncodeTable[static_cast<std::uint8_t>(*in)];
  }
  return out;
}

template <codec::DecodeBlocks Blocks>
std::string DecodeInBlocks(std::string_view bytes) {
  const char* const end = bytes.data() + bytes.size();
  // Room for one LF in every eight bytes, more than briefing prose has, so
  // that the LFs need not be counted first; once the block loop is done the
  // size is made exact, which gives a file with more LFs its room.
  std::string text(bytes.size() + bytes.size() / 8, '\0');
  codec::Progress done = Blocks(bytes.data(), end, text.data(), text.data() + text.size());

  const auto written = static_cast<std::size_t>(done.out - text.data());
  const auto left = static_cast<std::size_t>(end - done.in);
  text.resize(written + left + static_cast<std::size_t>(std::count(done.in, end, LF)));
  // Only a file dense with LFs leaves more than the last few blocks here.
  done = Blocks(done.in, end, text.data() + written, text.data() + text.size());
  DecodeBytes(done.in, end, done.out);
  return text;
}

template <codec::EncodeBlocks Blocks>
std::string EncodeInBlocks(std::string_view text) {
  const char* const end = text.data() + text.size();
  std::string bytes(text.size(), '\0');
  const codec::Progress done = Blocks(text.data(), end, bytes.data());
  const char* const last = EncodeBytes(done.in, end, done.out);
  bytes.resize(static_cast<std::size_t>(last - bytes.data()));
  return bytes;
}

}  // namespace

std::string DecodeBriefingPlain(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size() + bytes.size() / 16);
  for (char b : bytes) {
    if (b == LF) {
      text += CR;
      text += LF;
    } else {
      text += codec::DecodeTable[static_cast<std::uint8_t>(b)];
    }
  }
  return text;
}

std::string EncodeBriefingPlain(std::string_view text) {
  std::string bytes;
  bytes.reserve(text.size());
  for (char c : text) {
    if (c == CR) continue;  // every CR is dropped, whether or not an LF follows it
    bytes += c == LF ? LF : codec::EncodeTable[static_cast<std::uint8_t>(c)];
  }
  return bytes;
}

std::span<const codec::CodecForm> codec::AvailableCodecForms() {
  static const std::vector<CodecForm> forms = [] {
    std::vector<CodecForm> available;
#if defined(QUILLON_CODEC_AVX2)
    if (HasAvx2()) {
      available.push_back({"avx2", DecodeInBlocks<DecodeBlocksAvx2>, EncodeInBlocks<EncodeBlocksAvx2>});
    }
#endif
#if defined(__SSE2__)
    available.push_back({"sse2", DecodeInBlocks<DecodeBlocksSse2>, EncodeInBlocks<EncodeBlocksSse2>});
#endif
    available.push_back({"plain", DecodeBriefingPlain, EncodeBriefingPlain});
    return available;
  }();
  return forms;
}

std::string DecodeBriefing(std::string_view bytes) {
  static const auto decode = codec::AvailableCodecForms().front().decode;
  return decode(bytes);
}

std::string EncodeBriefing(std::string_view text) {
  static const auto encode = codec::AvailableCodecForms().front().encode;
  return encode(text);
}

}  // namespace quillon::core
