#include "core/codec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace quillon::core {
namespace {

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

// Every character survives a save and a load, at the end of a line and
// alone, except 0x8F, which encodes to the LF byte.
TEST(Codec, EveryCharacterRoundTripsExceptTheDocumentedOne) {
  for (int c = 0; c < 256; ++c) {
    const std::string alone(1, static_cast<char>(c));
    const std::string line = alone + "\r\n";
    if (c == 0x8F) {
      EXPECT_EQ(DecodeBriefing(EncodeBriefing(line)), "\r\n\r\n") << "0x8F encodes to the line feed byte";
      EXPECT_EQ(DecodeBriefing(EncodeBriefing(alone)), "\r\n");
    } else {
      EXPECT_EQ(DecodeBriefing(EncodeBriefing(line)), line) << "character " << c;
      EXPECT_EQ(DecodeBriefing(EncodeBriefing(alone)), alone) << "character " << c << " alone";
    }
  }
}

// Every byte of a file decodes to one character, and encodes back to itself;
// the LF byte gives a line break, CR LF.
TEST(Codec, EveryByteDecodesAndEncodesBack) {
  for (int b = 0; b < 256; ++b) {
    const std::string byte(1, static_cast<char>(b));
    const std::string text = DecodeBriefing(byte);
    if (b == '\n') {
      EXPECT_EQ(text, "\r\n");
    } else {
      ASSERT_EQ(text.size(), 1u) << "byte " << b;
    }
    EXPECT_EQ(EncodeBriefing(text), byte) << "byte " << b;
  }
  EXPECT_EQ(DecodeBriefing("\x6B"), "\n") << "0x6B decodes to a lone LF";
  EXPECT_EQ(DecodeBriefing("\xAA"), "\r") << "0xAA decodes to a lone CR";
}

TEST(Codec, SpecialValues) {
  EXPECT_EQ(EncodeBriefing("\x93"), "\r") << "0x93 encodes to byte 13";
  EXPECT_EQ(DecodeBriefing("\r"), "\x93") << "the decoder gives byte 13 no meaning";
  EXPECT_EQ(DecodeBriefing("\xE9"), std::string(1, '\0'));
  EXPECT_EQ(EncodeBriefing("\r"), "\xAA") << "a lone CR is the character 13, transformed";
  EXPECT_EQ(EncodeBriefing("\n"), "\x6B") << "a lone LF is the character 10, transformed";
  EXPECT_EQ(EncodeBriefing("\r\n"), "\n") << "a CR LF pair is the one LF byte";
}

// The editor's text, encoded and decoded again: a CR LF pair is the LF byte,
// a CR or an LF outside a pair is a character of its own.
TEST(Codec, LineEndsInTheTextComeBackAsTheyWere) {
  struct Case {
    const char* what;
    std::string text;
    std::string bytes;
    std::string back;
  };
  const Case cases[] = {
      {"CR LF", "a\r\nb", "\xB1\n\x71", "a\r\nb"},
      {"a lone CR", "a\rb", "\xB1\xAA\x71", "a\rb"},
      {"a lone LF", "a\nb", "\xB1\x6B\x71", "a\nb"},
      {"LF CR: two lone ones", "a\n\rb", "\xB1\x6B\xAA\x71", "a\n\rb"},
      {"CR CR LF", "\r\r\n", "\xAA\n", "\r\r\n"},
      {"CR LF LF", "\r\n\n", "\n\x6B", "\r\n\n"},
      {"CR LF CR LF", "\r\n\r\n", "\n\n", "\r\n\r\n"},
      {"a CR at the end", "a\r", "\xB1\xAA", "a\r"},
      {"a CR alone", "\r", "\xAA", "\r"},
      {"an LF at the start", "\na", "\x6B\xB1", "\na"},
      {"0x8F, the one character the format cannot hold", "a\x8F" "b", "\xB1\n\x71", "a\r\nb"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EncodeBriefing(c.text), c.bytes) << c.what;
    EXPECT_EQ(DecodeBriefing(c.bytes), c.back) << c.what;
  }
}

// An encoded file, decoded and encoded again: the bytes 0xAA (a lone CR) and
// 0x6B (a lone LF) come back as they were, wherever they stand, except 0xAA
// right before 0x6B: those decode to CR LF, which is the LF byte.
TEST(Codec, LineEndBytesInAFileComeBackAsTheyWere) {
  struct Case {
    const char* what;
    std::string bytes;
    std::string text;
    std::string back;
  };
  const Case cases[] = {
      {"the LF byte", "\xB1\n\x71", "a\r\nb", "\xB1\n\x71"},
      {"0xAA", "\xB1\xAA\x71", "a\rb", "\xB1\xAA\x71"},
      {"0x6B", "\xB1\x6B\x71", "a\nb", "\xB1\x6B\x71"},
      {"0xAA at the end", "\xB1\xAA", "a\r", "\xB1\xAA"},
      {"0x6B at the start", "\x6B\xB1", "\na", "\x6B\xB1"},
      {"0xAA before the LF byte", "\xAA\n", "\r\r\n", "\xAA\n"},
      {"the LF byte before 0x6B", "\n\x6B", "\r\n\n", "\n\x6B"},
      {"0x6B before 0xAA", "\x6B\xAA", "\n\r", "\x6B\xAA"},
      {"0xAA before 0x6B: the one pair not kept", "\xB1\xAA\x6B\x71", "a\r\nb", "\xB1\n\x71"},
      {"0xAA 0xAA 0x6B 0x6B", "\xAA\xAA\x6B\x6B", "\r\r\n\n", "\xAA\n\x6B"},
      {"byte 13", "\r", "\x93", "\r"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DecodeBriefing(c.bytes), c.text) << c.what;
    EXPECT_EQ(EncodeBriefing(c.text), c.back) << c.what;
  }
}

// The rule looks at a byte's neighbours only: every pair of byte values
// comes back, all but 0xAA 0x6B, and so does every run of three of the bytes
// that matter to it.
TEST(Codec, EveryPairOfBytesComesBackButOne) {
  for (int first = 0; first < 256; ++first) {
    for (int second = 0; second < 256; ++second) {
      const std::string pair{static_cast<char>(first), static_cast<char>(second)};
      const std::string back = EncodeBriefing(DecodeBriefing(pair));
      if (first == 0xAA && second == 0x6B) {
        EXPECT_EQ(back, "\n");
      } else {
        ASSERT_EQ(back, pair) << "bytes " << first << ", " << second;
      }
    }
  }
  const char matter[] = {'\n', '\r', '\xAA', '\x6B', '\xB1'};
  for (char a : matter) {
    for (char b : matter) {
      for (char c : matter) {
        const std::string run{a, b, c};
        if (run.find("\xAA\x6B") != std::string::npos) continue;
        EXPECT_EQ(EncodeBriefing(DecodeBriefing(run)), run);
      }
    }
  }
}

TEST(Codec, FinalLineBreakIsKeptOrAbsentAsInTheFile) {
  const std::string withBreak = EncodeBriefing("$S1\r\nHello\r\n");
  ASSERT_EQ(withBreak.back(), '\n');
  EXPECT_EQ(DecodeBriefing(withBreak), "$S1\r\nHello\r\n");

  const std::string withoutBreak = EncodeBriefing("$S1\r\nHello");
  EXPECT_EQ(DecodeBriefing(withoutBreak), "$S1\r\nHello");
  EXPECT_EQ(EncodeBriefing(DecodeBriefing(withoutBreak)), withoutBreak);
}

// Random files, with the line-end bytes frequent: every one without 0xAA
// right before 0x6B comes back byte for byte.
TEST(Codec, RandomFilesSurviveDecodeAndEncode) {
  std::mt19937 random(20261222);
  std::uniform_int_distribution<int> byte(0, 255);
  const char lineEndBytes[] = {'\n', '\xAA', '\x6B'};
  for (int round = 0; round < 200; ++round) {
    std::string file(static_cast<std::size_t>(random() % 3000), '\0');
    for (std::size_t i = 0; i < file.size(); ++i) {
      do file[i] = random() % 4 == 0 ? lineEndBytes[random() % 3] : static_cast<char>(byte(random));
      while (i > 0 && file[i - 1] == '\xAA' && file[i] == '\x6B');
    }
    const std::string text = DecodeBriefing(file);
    EXPECT_EQ(text.size(), file.size() + static_cast<std::size_t>(std::count(file.begin(), file.end(), '\n')));
    ASSERT_EQ(EncodeBriefing(text), file);
  }
}

// Random texts, with lone CRs and LFs frequent: every one without 0x8F comes
// back character for character.
TEST(Codec, RandomTextsSurviveEncodeAndDecode) {
  std::mt19937 random(20240917);
  std::uniform_int_distribution<int> character(0, 255);
  for (int round = 0; round < 200; ++round) {
    std::string text(static_cast<std::size_t>(random() % 3000), '\0');
    for (char& c : text) {
      do c = random() % 3 == 0 ? (random() % 2 ? '\r' : '\n') : static_cast<char>(character(random));
      while (c == '\x8F');
    }
    ASSERT_EQ(DecodeBriefing(EncodeBriefing(text)), text);
  }
}

}  // namespace
}  // namespace quillon::core
