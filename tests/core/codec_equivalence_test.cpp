// The codec's block-wise forms against its byte-at-a-time form. The block-wise
// forms work 16 or 32 bytes at a time and patch around line ends, so the cases
// put every byte value and every line end in every lane of a block, at the
// block's edges, in the short tail that is done a byte at a time, and in
// files with more LFs than the decoder first makes room for.
#include "core/codec.h"
#include "core/codec_forms.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace quillon::core {
namespace {

// What is checked against the plain form: every other form this processor
// can run, and the public functions, which pick one of them.
std::vector<codec::CodecForm> FormsUnderTest() {
  std::vector<codec::CodecForm> forms{{"DecodeBriefing/EncodeBriefing", DecodeBriefing, EncodeBriefing}};
  for (const codec::CodecForm& form : codec::AvailableCodecForms()) {
    if (form.decode != DecodeBriefingPlain) forms.push_back(form);
  }
  return forms;
}

std::string Hex(std::string_view s, std::size_t from, std::size_t count) {
  std::string hex;
  for (std::size_t i = from; i < s.size() && i < from + count; ++i) {
    char digits[4];
    std::snprintf(digits, sizeof digits, "%02X ", static_cast<unsigned char>(s[i]));
    hex += digits;
  }
  return hex;
}

// Both directions of every form give the byte-at-a-time form's bytes for
// `text`; a failure names the form and the direction and shows where the two
// first differ.
testing::AssertionResult SameAsPlain(std::string_view text) {
  static const std::vector<codec::CodecForm> forms = FormsUnderTest();
  // A buffer of exactly the input's size, with no terminating NUL after it,
  // so that the sanitizers see a read past the end.
  const std::vector<char> exact(text.begin(), text.end());
  const std::string_view input(exact.data(), exact.size());
  struct Direction {
    const char* name;
    std::string (*plain)(std::string_view);
    std::string (*codec::CodecForm::*form)(std::string_view);
  };
  constexpr Direction directions[] = {
      {"decode", DecodeBriefingPlain, &codec::CodecForm::decode},
      {"encode", EncodeBriefingPlain, &codec::CodecForm::encode},
  };
  for (const Direction& direction : directions) {
    const std::string expected = direction.plain(input);
    for (const codec::CodecForm& form : forms) {
      const std::string actual = (form.*direction.form)(input);
      if (actual.c_str()[actual.size()] != '\0') {
        return testing::AssertionFailure() << form.name << ": " << direction.name << " of "
                                           << input.size() << " bytes writes over the terminating NUL";
      }
      if (actual == expected) continue;
      std::size_t at = 0;
      while (at < expected.size() && at < actual.size() && expected[at] == actual[at]) ++at;
      const std::size_t from = at < 8 ? 0 : at - 8;
      return testing::AssertionFailure()
             << form.name << ": " << direction.name << " of " << input.size() << " bytes gives "
             << actual.size() << " bytes, the plain form " << expected.size()
             << "; first difference at " << at << "\n  input from " << from << ": "
             << Hex(input, from, 24) << "\n  plain from " << from << ": " << Hex(expected, from, 24)
             << "\n  " << form.name << " from " << from << ": " << Hex(actual, from, 24);
    }
  }
  return testing::AssertionSuccess();
}

std::string Prose(std::size_t length) {
  static constexpr std::string_view Words = "The reactor core lies below the mine, Material Defender. ";
  std::string text;
  while (text.size() < length) text += Words[text.size() % Words.size()];
  return text;
}

// Without a vector form in the list every case below would compare the plain
// form with itself.
TEST(CodecEquivalence, TheVectorFormsOfThisProcessorAreUnderTest) {
#if defined(__SSE2__)
  std::vector<std::string_view> names;
  for (const codec::CodecForm& form : FormsUnderTest()) names.push_back(form.name);
  EXPECT_NE(std::find(names.begin(), names.end(), "sse2"), names.end());
#else
  GTEST_SKIP() << "this processor has no vector form of the codec";
#endif
}

TEST(CodecEquivalence, EveryByteValueInEveryLane) {
  for (int value = 0; value < 256; ++value) {
    const char b = static_cast<char>(value);
    EXPECT_TRUE(SameAsPlain(std::string(1, b))) << "byte " << value << " alone";
    EXPECT_TRUE(SameAsPlain(std::string(200, b))) << "byte " << value << " throughout";
    for (std::size_t at = 0; at < 100; ++at) {
      std::string text = Prose(200);
      text[at] = b;
      ASSERT_TRUE(SameAsPlain(text)) << "byte " << value << " at " << at;
    }
  }
}

TEST(CodecEquivalence, EveryPairOfByteValues) {
  std::string pairs;
  for (int first = 0; first < 256; ++first) {
    for (int second = 0; second < 256; ++second) {
      const std::string pair{static_cast<char>(first), static_cast<char>(second)};
      ASSERT_TRUE(SameAsPlain(pair)) << "pair " << first << ", " << second;
      pairs += pair;
    }
  }
  // All pairs one after another, on even and on odd places, so that pairs
  // also sit across the edge between two blocks.
  EXPECT_TRUE(SameAsPlain(pairs));
  EXPECT_TRUE(SameAsPlain("x" + pairs));
}

TEST(CodecEquivalence, EveryLengthAcrossTheBlockEdges) {
  std::mt19937 random(7117);
  const std::vector<std::pair<const char*, std::string (*)(std::size_t, std::mt19937&)>> fills = {
      {"prose", [](std::size_t n, std::mt19937&) { return Prose(n); }},
      {"line feeds", [](std::size_t n, std::mt19937&) { return std::string(n, '\n'); }},
      {"carriage returns", [](std::size_t n, std::mt19937&) { return std::string(n, '\r'); }},
      {"CR LF pairs",
       [](std::size_t n, std::mt19937&) {
         std::string s;
         while (s.size() < n) s += s.size() % 2 == 0 ? '\r' : '\n';
         return s;
       }},
      {"random bytes",
       [](std::size_t n, std::mt19937& r) {
         std::string s(n, '\0');
         for (char& c : s) c = static_cast<char>(r());
         return s;
       }},
  };
  for (const auto& [name, fill] : fills) {
    for (std::size_t length = 0; length <= 200; ++length) {
      EXPECT_TRUE(SameAsPlain(fill(length, random))) << name << ", length " << length;
    }
  }
}

TEST(CodecEquivalence, RandomBuffers) {
  struct Density {
    const char* name;
    unsigned lineEndsIn;  // one character in this many is a CR or an LF; 1: none at all;
                          // 0: only those that uniform random bytes bring
  };
  constexpr Density densities[] = {
      {"uniform bytes", 0}, {"no line ends", 1}, {"text-like", 40}, {"many line ends", 3},
      {"mostly line ends", 2}};
  std::mt19937 random(20240611);
  for (const Density& density : densities) {
    for (int round = 0; round < 300; ++round) {
      std::string buffer(random() % 2000, '\0');
      for (char& c : buffer) {
        if (density.lineEndsIn > 1 && random() % density.lineEndsIn == 0) {
          c = random() % 2 ? '\r' : '\n';
        } else {
          do c = static_cast<char>(random());
          while (density.lineEndsIn == 1 && (c == '\r' || c == '\n'));
        }
      }
      ASSERT_TRUE(SameAsPlain(buffer)) << density.name << ", round " << round;
    }
  }
}

// Files of the largest size, with line ends everywhere: counters that run
// over long inputs would show here.
TEST(CodecEquivalence, LargestFilesFullOfLineEnds) {
  constexpr std::size_t Largest = 65000;
  std::string lines;
  while (lines.size() < Largest) lines += Prose(lines.size() % 61) + "\r\n";
  std::string pairs;
  while (pairs.size() < Largest) pairs += "\r\n";
  const std::vector<std::pair<const char*, std::string>> files = {
      {"line feeds", std::string(Largest, '\n')},
      {"carriage returns", std::string(Largest, '\r')},
      {"CR LF pairs", pairs},
      {"short lines", lines},
  };
  for (const auto& [name, file] : files) EXPECT_TRUE(SameAsPlain(file)) << name;
}

// A run of LFs decodes to twice its length: with text of every length before
// it, a run meets the end of the decoder's room at every offset.
TEST(CodecEquivalence, RunsOfLineFeedsAfterTextOfEveryLength) {
  for (std::size_t before = 0; before <= 64; ++before) {
    for (std::size_t run = 30; run <= 200; ++run) {
      ASSERT_TRUE(SameAsPlain(Prose(before) + std::string(run, '\n')))
          << before << " characters, then " << run << " LFs";
    }
  }
}

TEST(CodecEquivalence, LineEndsAtTheStartTheEndAndEveryPlaceOfABlock) {
  const std::string_view lineEnds[] = {"\r", "\n", "\r\n", "\n\r", "\r\n\r\n", "\r\r\n\n",
                                       "\r\r", "\n\n", "\r\r\r\n", "\n\r\n\r"};
  for (std::string_view lineEnd : lineEnds) {
    const std::string shown = Hex(lineEnd, 0, lineEnd.size());
    for (std::size_t at = 0; at <= 100; ++at) {
      std::string text = Prose(200);
      text.replace(at, lineEnd.size(), lineEnd);
      ASSERT_TRUE(SameAsPlain(text)) << shown << "at " << at;
    }
    for (std::size_t length = 0; length <= 140; ++length) {
      const std::string inner = Prose(length);
      const std::string lineEndText(lineEnd);
      EXPECT_TRUE(SameAsPlain(lineEndText + inner)) << shown << "first, then " << length;
      EXPECT_TRUE(SameAsPlain(inner + lineEndText)) << length << ", then " << shown;
      EXPECT_TRUE(SameAsPlain(lineEndText + inner + lineEndText))
          << shown << "around " << length;
    }
  }
}

// Whether a CR or an LF is half of a CR LF pair depends on its neighbour,
// which may lie in the block before, in the next one, or in the part done a
// byte at a time: every run of up to six CRs, LFs and letters, at every place
// across the first edges of the 16- and 32-byte blocks and the 30-byte steps.
TEST(CodecEquivalence, EveryRunOfCrsAndLfsAcrossTheBlockEdges) {
  constexpr char Letters[] = {'\r', '\n', 'x'};
  std::vector<std::string> runs{""};
  for (std::size_t length = 1, from = 0; length <= 6; ++length) {
    const std::size_t to = runs.size();
    for (std::size_t i = from; i < to; ++i) {
      for (char c : Letters) runs.push_back(runs[i] + c);
    }
    from = to;
  }
  for (const std::string& run : runs) {
    for (std::size_t at = 0; at <= 70; ++at) {
      std::string text = Prose(140);
      text.replace(at, run.size(), run);
      ASSERT_TRUE(SameAsPlain(text)) << Hex(run, 0, run.size()) << "at " << at;
    }
  }
}

}  // namespace
}  // namespace quillon::core
