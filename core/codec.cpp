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

// The byte-at-a-time loops, which finish what a block loop leaves and make up
// the byte-at-a-time form, writing to room that is already there.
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

// Encodes text[from, to) a character at a time. A CR LF pair is the line
// break that the LF byte stands for: its CR is left out and its LF written
// as the LF byte. Every other character, a CR without an LF after it or an LF
// without a CR before it among them, is transformed like any other, so that
// it comes back from the file as it was. Whether a CR or an LF belongs to a
// pair depends on its neighbours in `text`, also those outside the range.
char* EncodeBytes(std::string_view text, std::size_t from, std::size_t to, char* out) {
  for (std::size_t i = from; i < to; ++i) {
    const char c = text[i];
    if (c == CR && i + 1 < text.size() && text[i + 1] == LF) continue;
    *out++ = c == LF && i > 0 && text[i - 1] == CR ? LF : codec::EncodeTable[static_cast<std::uint8_t>(c)];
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
  std::string bytes(text.size(), '\0');
  if (text.empty()) return bytes;
  // The block loop looks at the character before each block, so it starts
  // at the second character.
  char* const first = EncodeBytes(text, 0, 1, bytes.data());
  const codec::Progress done = Blocks(text.data() + 1, text.data() + text.size(), first);
  const auto from = static_cast<std::size_t>(done.in - text.data());
  const char* const last = EncodeBytes(text, from, text.size(), done.out);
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
  std::string bytes(text.size(), '\0');
  bytes.resize(static_cast<std::size_t>(EncodeBytes(text, 0, text.size(), bytes.data()) - bytes.data()));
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
