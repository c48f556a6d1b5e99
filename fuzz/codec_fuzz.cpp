// The codec fuzzer: the input taken as the bytes of an encoded file and as
// the editor's text. Every form of the codec this processor runs must give
// the bytes of the byte-at-a-time form, whatever the length and alignment;
// both directions must follow the rule of the games' format, written out here
// on its own; and the two directions must undo each other wherever the format
// can hold the text.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/codec.h"
#include "core/codec_forms.h"
#include "fuzz/fault.h"

namespace quillon::fuzz {
namespace {

constexpr char LF = '\n';

// The games' rule, written out from the format rather than taken from the
// codec's tables: a byte other than LF is rotated left by two bits and masked.
char DecodedCharacter(std::uint8_t b) {
  return static_cast<char>((((b & 0x3F) << 2) | (b >> 6)) ^ 0xA7);
}

std::string DecodedByRule(std::string_view bytes) {
  std::string text;
  for (const char b : bytes) {
    if (b == LF) {
      text += "\r\n";
    } else {
      text += DecodedCharacter(static_cast<std::uint8_t>(b));
    }
  }
  return text;
}

// The same rule the other way: a CR LF pair is the LF byte; every other
// character, a lone CR or LF among them, is rotated right by two bits and
// masked.
std::string EncodedByRule(std::string_view text) {
  std::string bytes;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text.compare(i, 2, "\r\n") == 0) {
      bytes += LF;
      ++i;
    } else {
      const auto c = static_cast<std::uint8_t>(text[i]);
      bytes += static_cast<char>((((c & 0x03) << 6) | (c >> 2)) ^ 0xE9);
    }
  }
  return bytes;
}

std::size_t CrLfPairs(std::string_view text) {
  std::size_t pairs = 0;
  for (std::size_t at = text.find("\r\n"); at != std::string_view::npos; at = text.find("\r\n", at + 2)) ++pairs;
  return pairs;
}

// What the text comes back as after a save and a read: all of it, but the
// character that encodes to the LF byte (0x8F) comes back as a line break.
std::string AfterRoundTrip(std::string_view text) {
  std::string back;
  for (const char c : text) {
    if (static_cast<std::uint8_t>(c) == 0x8F) {
      back += "\r\n";
    } else {
      back += c;
    }
  }
  return back;
}

void Expect(bool holds, std::string_view what, std::string_view input) {
  if (!holds) Fault(what, input);
}

void CheckForms(std::string_view input) {
  // The block loops must give the same bytes wherever a block boundary falls,
  // so every form runs from each of the first four alignments of the start.
  for (std::size_t skip = 0; skip <= 3 && skip <= input.size(); ++skip) {
    const std::string_view rest = input.substr(skip);
    const std::string decoded = core::DecodeBriefingPlain(rest);
    const std::string encoded = core::EncodeBriefingPlain(rest);
    for (const auto& form : core::codec::AvailableCodecForms()) {
      if (form.decode(rest) != decoded) Fault(std::string(form.name) + " decode differs from the plain form", rest);
      if (form.encode(rest) != encoded) Fault(std::string(form.name) + " encode differs from the plain form", rest);
    }
  }
}

}  // namespace
}  // namespace quillon::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quillon;
  using fuzz::Expect;
  const std::string_view input(reinterpret_cast<const char*>(data), size);

  fuzz::CheckForms(input);

  const std::string decoded = core::DecodeBriefing(input);
  const std::string encoded = core::EncodeBriefing(input);
  Expect(decoded == core::DecodeBriefingPlain(input), "DecodeBriefing differs from the plain form", input);
  Expect(encoded == core::EncodeBriefingPlain(input), "EncodeBriefing differs from the plain form", input);
  Expect(decoded == fuzz::DecodedByRule(input), "decode does not follow the per-byte rule", input);
  Expect(encoded == fuzz::EncodedByRule(input), "encode does not follow the rule of CR LF pairs", input);

  const auto count = [&](char c) { return static_cast<std::size_t>(std::count(input.begin(), input.end(), c)); };
  Expect(decoded.size() == input.size() + count(fuzz::LF), "decoded length is not the input's plus its LFs", input);
  Expect(encoded.size() == input.size() - fuzz::CrLfPairs(input),
         "encoded length is not the input's less its CR LF pairs", input);

  // A file is written back byte for byte, unless it holds 0xAA right before
  // 0x6B: that lone CR and lone LF decode to a CR LF pair, the LF byte.
  if (input.find("\xAA\x6B") == std::string_view::npos) {
    Expect(core::EncodeBriefing(decoded) == input, "encode(decode(x)) is not x", input);
  }
  Expect(core::DecodeBriefing(encoded) == fuzz::AfterRoundTrip(input),
         "decode(encode(t)) is not t as the format keeps it", input);

  // Decoding is byte-wise: the halves of a split decode apart. Encoding is
  // too, but for a CR LF pair, which a split between its CR and its LF makes
  // a lone CR and a lone LF.
  if (!input.empty()) {
    const std::size_t split = data[0] % (size + 1);
    Expect(core::DecodeBriefing(input.substr(0, split)) + core::DecodeBriefing(input.substr(split)) == decoded,
           "decoding the two halves apart differs", input);
    if (split == 0 || split == size || input.substr(split - 1, 2) != "\r\n") {
      Expect(core::EncodeBriefing(input.substr(0, split)) + core::EncodeBriefing(input.substr(split)) == encoded,
             "encoding the two halves apart differs", input);
    }
  }
  return 0;
}
