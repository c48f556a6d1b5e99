/*
 * Checks the number rules: reading a number from the start of a text, rounding, fitting into 16
 * bits, and writing a number back as text. The tests build on one another, since the rounding
 * cases get their input through the reader and the label cases combine reading, rounding and the
 * range check.
 */
#include "core/numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace quillon::core {
namespace {

struct NumberCase {
  const char* text;
  double value;
};

// Spaces, tabs and LF are skipped even between digits, so "1 2 3" reads as 123, but a CR ends the
// number. An exponent without digits is ignored, and a text without a number gives 0.
TEST(ReadLeadingNumber, ReadsTheNumberThatStartsTheText) {
  const NumberCase cases[] = {
      {"", 0},          {"abc", 0},        {"45", 45},        {" 45", 45},
      {"4 5", 45},      {"\t4\n5", 45},    {"12abc", 12},     {"5 comment", 5},
      {"-5", -5},       {"- 5", -5},       {"+7", 7},         {"4.5", 4.5},
      {".5", 0.5},      {"-.5", -0.5},     {"1.", 1},         {".", 0},
      {"-", 0},         {"1e3", 1000},     {"1D2", 100},      {"2.5e-1", 0.25},
      {"1e", 1},        {"1e+", 1},        {"1ex", 1},        {"&H1F", 31},
      {"&hff", 255},    {"&O17", 15},      {"&o8", 0},        {"&H", 0},
      {"&X1", 0},       {"1\r2", 1},       {"3,5", 3},        {"$5", 0},
      {"007", 7},       {"1 2 3", 123},    {"12\r\n", 12},    {"1e400", HUGE_VAL},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadLeadingNumber(c.text), c.value) << '"' << c.text << '"';
}

TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour) {
  // "-0.5" passes whether the result is 0 or -0, as the two compare equal.
  const NumberCase cases[] = {{"0.5", 0},  {"1.5", 2},  {"2.5", 2},  {"3.5", 4},   {"-0.5", 0},
                              {"-1.5", -2}, {"-2.5", -2}, {"2.4", 2}, {"2.6", 3}, {"-2.6", -3}};
  for (const auto& c : cases) {
    EXPECT_EQ(RoundHalfEven(ReadLeadingNumber(c.text)), c.value) << c.text;
  }
}

TEST(ToInteger16, KeepsTheSixteenBitRangeAfterRounding) {
  EXPECT_EQ(ToInteger16(32767), 32767);
  EXPECT_EQ(ToInteger16(32766.5), 32766);
  EXPECT_EQ(ToInteger16(32767.5), std::nullopt) << "rounds to 32768";
  EXPECT_EQ(ToInteger16(-32768), -32768);
  EXPECT_EQ(ToInteger16(-32768.5), -32768) << "-32768 is the even neighbour";
  EXPECT_EQ(ToInteger16(-32769), std::nullopt);
  EXPECT_EQ(ToInteger16(std::numeric_limits<double>::infinity()), std::nullopt);
}

// A label without a number is level 0; only a number outside 16 bits gives no level.
TEST(LevelOfLabel, ReadsSceneListEntries) {
  EXPECT_EQ(LevelOfLabel("5 with a comment"), 5);
  EXPECT_EQ(LevelOfLabel("12"), 12);
  EXPECT_EQ(LevelOfLabel("comment"), 0);
  EXPECT_EQ(LevelOfLabel("2.5"), 2);
  EXPECT_EQ(LevelOfLabel("40000"), std::nullopt);
}

// The blank stands where the minus would; negative zero counts as zero and gets the blank too.
TEST(SignedNumberText, BlankForPositiveMinusForNegative) {
  const std::pair<double, const char*> cases[] = {
      {45, " 45"}, {-5, "-5"}, {4.5, " 4.5"}, {0, " 0"}, {-0.0, " 0"}, {12, " 12"},
      {1e20, " 1e+20"}, {0.25, " 0.25"}, {-1234567, "-1234567"}};
  for (const auto& [value, text] : cases) EXPECT_EQ(SignedNumberText(value), text) << value;
}

}  // namespace
}  // namespace quillon::core
