/*
 * Checks that EncodeBriefing and DecodeBriefing undo each other, first on fixed values, then on
 * each single character and byte, then on generated files. Encoding drops CR and turns LF into
 * byte 10; decoding turns byte 10 into CR LF. The remaining cases pin the values for which this
 * line-end handling makes a round trip lossy.
 */
#include "core/codec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace quillon::core {
namespace {

// Takes ints because values such as 0xB1 would be a narrowing error in a braced list of signed
// char.
std::string Bytes(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) s += static_cast<char>(v);
  return s;
}

TEST(Codec, WorkedExample) {
  EXPECT_EQ(EncodeBriefing("abc"), Bytes({0xB1, 0x71, 0x31}));
  EXPECT_EQ(DecodeBriefing(Bytes({0xB1, 0x71, 0x31})), "abc");
}

TEST(Codec, EmptyInputGivesEmptyOutput) {
  EXPECT_EQ(EncodeBriefing(""), "");
  EXPECT_EQ(DecodeBriefing(""), "");
}

// Every character survives a save and a load, except the three the file
// format cannot carry.
TEST(Codec, EveryCharacterRoundTripsExceptTheDocumentedOnes) {
  for (int c = 0; c < 256; ++c) {
    // For c = CR the line is CR CR LF: both CRs are dropped and the one byte 10 decodes to CR LF.
    // For c = LF two bytes 10 are written, giving two line breaks.
    const std::string line = std::string(1, static_cast<char>(c)) + "\r\n";
    const std::string back = DecodeBriefing(EncodeBriefing(line));
    if (c == '\r') {
      EXPECT_EQ(back, "\r\n") << "a CR disappears on encoding";
    } else if (c == '\n') {
      EXPECT_EQ(back, "\r\n\r\n") << "a lone LF comes back as CR LF";
    } else if (c == 0x8F) {
      EXPECT_EQ(back, "\r\n\r\n") << "0x8F encodes to the line feed byte";
    } else {
      EXPECT_EQ(back, line) << "character " << c;
    }
  }
}

// Every byte of a file decodes to one character, and encodes back to itself
// except the two bytes whose characters are line-end characters.
TEST(Codec, EveryByteDecodesAndEncodesBack) {
  for (int b = 0; b < 256; ++b) {
    const std::string byte(1, static_cast<char>(b));
    const std::string text = DecodeBriefing(byte);
    if (b == '\n') {
      EXPECT_EQ(text, "\r\n");
      EXPECT_EQ(EncodeBriefing(text), "\n");
      // Byte 10 is the one byte that decodes to two characters, so it must skip the size check
      // below.
      continue;
    }
    ASSERT_EQ(text.size(), 1u) << "byte " << b;
    if (b == 0x6B) {
      EXPECT_EQ(text, "\n") << "0x6B decodes to a lone LF";
    } else if (b == 0xAA) {
      EXPECT_EQ(text, "\r") << "0xAA decodes to a lone CR";
      EXPECT_EQ(EncodeBriefing(text), "");
    } else {
      EXPECT_EQ(EncodeBriefing(text), byte) << "byte " << b;
    }
  }
}

TEST(Codec, SpecialValues) {
  EXPECT_EQ(EncodeBriefing("\x93"), "\r") << "0x93 encodes to byte 13";
  EXPECT_EQ(DecodeBriefing("\r"), "\x93") << "the decoder gives byte 13 no meaning";
  // Built by count, since a "\0" literal would convert to an empty string.
  EXPECT_EQ(DecodeBriefing("\xE9"), std::string(1, '\0'));
  EXPECT_EQ(EncodeBriefing("a\rb"), EncodeBriefing("ab")) << "every CR is dropped";
  EXPECT_EQ(EncodeBriefing("a\nb"), EncodeBriefing("a") + "\n" + EncodeBriefing("b"));
}

TEST(Codec, FinalLineBreakIsKeptOrAbsentAsInTheFile) {
  const std::string withBreak = EncodeBriefing("$S1\r\nHello\r\n");
  ASSERT_EQ(withBreak.back(), '\n');
  EXPECT_EQ(DecodeBriefing(withBreak), "$S1\r\nHello\r\n");

  const std::string withoutBreak = EncodeBriefing("$S1\r\nHello");
  EXPECT_EQ(DecodeBriefing(withoutBreak), "$S1\r\nHello");
  EXPECT_EQ(EncodeBriefing(DecodeBriefing(withoutBreak)), withoutBreak);
}

TEST(Codec, RandomFilesSurviveDecodeAndEncode) {
  std::mt19937 random(20261222);
  std::uniform_int_distribution<int> byte(0, 255);
  for (int round = 0; round < 200; ++round) {
    // Lengths run from 0 to 2999, so an empty file is possible.
    std::string file(static_cast<std::size_t>(random() % 3000), '\0');
    for (char& b : file) {
      // Redraws these two because 0x6B would come back as byte 10 and 0xAA would vanish.
      do b = static_cast<char>(byte(random));
      while (b == '\x6B' || b == '\xAA');  // their characters are line-end characters
    }
    const std::string text = DecodeBriefing(file);
    // Each byte 10 adds one character: 100 bytes with three of them decode to 103.
    EXPECT_EQ(text.size(), file.size() + static_cast<std::size_t>(std::count(file.begin(), file.end(), '\n')));
    ASSERT_EQ(EncodeBriefing(text), file);
  }
}

}  // namespace
}  // namespace quillon::core
