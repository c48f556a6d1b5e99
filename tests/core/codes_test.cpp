/*
 * Checks how a line is recognised as a code from its first two characters, and how the text after
 * them is read as a colour option or a robot position. Recognition yields a kind and, for known
 * codes, a pointer to an entry holding the letter and the game it belongs to. The colour and robot
 * lookups take the game number as well, since the same text can be valid in one game and not in
 * the other.
 */
#include "core/codes.h"

#include <gtest/gtest.h>

namespace quillon::core {
namespace {

TEST(RecognizeCode, ByTheFirstTwoCharacters) {
  struct Case {
    const char* line;
    CodeLine::Kind kind;
    char letter;
  };
  // The dollar sign must be the very first character: " $C1" is plain text, while a bare "$" is an
  // unrecognised code. Known letters match in either case and are reported in lower case.
  const Case cases[] = {
      {"$C1", CodeLine::Kind::Known, 'c'},      {"$c1", CodeLine::Kind::Known, 'c'},
      {"$F", CodeLine::Kind::Known, 'f'},       {"$T 45", CodeLine::Kind::Known, 't'},
      {"$S1", CodeLine::Kind::Known, 's'},      {"$p", CodeLine::Kind::Known, 'p'},
      {"$RW", CodeLine::Kind::Known, 'r'},      {"$Blev01ter", CodeLine::Kind::Known, 'b'},
      {"$NDoor13", CodeLine::Kind::Known, 'n'}, {"$A", CodeLine::Kind::Known, 'a'},
      {"$zmap.pcx", CodeLine::Kind::Known, 'z'}, {"$D1 x 0 3 8 8 300 190", CodeLine::Kind::Known, 'd'},
      {"$D2", CodeLine::Kind::Known, 'd'},      {"$", CodeLine::Kind::Unrecognised, 0},
      {"$Q", CodeLine::Kind::Unrecognised, 0},  {"$$", CodeLine::Kind::Unrecognised, 0},
      {" $C1", CodeLine::Kind::PlainText, 0},   {"Hello $C1", CodeLine::Kind::PlainText, 0},
      {"", CodeLine::Kind::PlainText, 0},
  };
  for (const auto& c : cases) {
    const CodeLine line = RecognizeCode(c.line);
    EXPECT_EQ(line.kind, c.kind) << c.line;
    // The code pointer is read for known kinds only; the 0 in the other rows is not compared.
    if (c.kind == CodeLine::Kind::Known) {
      EXPECT_EQ(line.code->letter, c.letter) << c.line;
    }
  }
}

TEST(Codes, GameOfEachCode) {
  // Dereferences the code unchecked, so pass it only letters that are recognised.
  const auto game = [](char letter) { return RecognizeCode(std::string("$") + letter).code->game; };
  EXPECT_EQ(game('B'), CodeGame::Descent1);
  EXPECT_EQ(game('N'), CodeGame::Descent1);
  EXPECT_EQ(game('A'), CodeGame::Descent2);
  EXPECT_EQ(game('Z'), CodeGame::Descent2);
  EXPECT_EQ(game('D'), CodeGame::Descent2);
  for (char both : {'C', 'F', 'T', 'S', 'P', 'R'}) EXPECT_EQ(game(both), CodeGame::Both) << both;

  EXPECT_TRUE(IsOtherGameCode(*RecognizeCode("$B").code, 2));
  EXPECT_FALSE(IsOtherGameCode(*RecognizeCode("$B").code, 1));
  EXPECT_TRUE(IsOtherGameCode(*RecognizeCode("$A").code, 1));
  EXPECT_FALSE(IsOtherGameCode(*RecognizeCode("$C").code, 1));
}

TEST(Codes, ColourCountPerGame) {
  EXPECT_EQ(ColorCount(1), 2);
  EXPECT_EQ(ColorCount(2), 8);
}

TEST(ColorOptionOfCode, ValidNumbersSelectTheirOption) {
  struct Case {
    std::int16_t mode;
    const char* code;
    std::optional<int> option;
  };
  // The option is the number less one, and the subtraction comes before the rounding, with halves
  // going to the even number: 2.5 gives 1.5, then 2, whereas rounding first would end at 1.
  const Case cases[] = {
      {1, "$C1", 0},  {1, "$C2", 1},  {1, "$c2", 1},  {1, "$C3", std::nullopt},
      {1, "$C0", std::nullopt}, {1, "$Cx", std::nullopt}, {1, "$C", std::nullopt},
      {2, "$C8", 7},  {2, "$C9", std::nullopt}, {2, "$C0", std::nullopt},
      {2, "$C2.5", 2} /* 1.5 rounds to 2 */, {2, "$C1.5", 0} /* 0.5 rounds to 0 */,
      {2, "$C -3", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ColorOptionOfCode(c.mode, c.code), c.option) << c.mode << c.code;
}

TEST(Robots, TablesAndIdentifiers) {
  EXPECT_EQ(RobotCount, 24);
  EXPECT_EQ(RobotIdentifier(1, 0), "0");
  EXPECT_EQ(RobotIdentifier(1, 23), "23");
  EXPECT_EQ(RobotIdentifier(2, 0), "A");
  EXPECT_EQ(RobotIdentifier(2, 20), "U");
  EXPECT_EQ(RobotIdentifier(2, 21), "W") << "V is never written";
  EXPECT_EQ(RobotIdentifier(2, 23), "Y");
}

TEST(RobotPositionOfCode, ReadsTheIdentifierOfAnExistingCode) {
  struct Case {
    std::int16_t mode;
    const char* code;
    std::optional<int> position;
    bool failure;
  };
  // An empty position is not always a failure: "$R-1" in game 1 and "$RZ" in game 2 select nothing
  // yet report none. In game 2, V shares position 20 with U, and W follows at 21.
  const Case cases[] = {
      {1, "$R12", 12, false}, {1, "$R0", 0, false},   {1, "$R", 0, false},
      {1, "$R23", 23, false}, {1, "$R99", std::nullopt, true}, {1, "$R24", std::nullopt, true},
      {1, "$R-1", std::nullopt, false}, {1, "$R-2", std::nullopt, true},
      {1, "$R99999", std::nullopt, true}, {1, "$R11.5", 12, false},
      {2, "$RW", 21, false},  {2, "$Rw", 21, false},  {2, "$RV", 20, false},
      {2, "$RU", 20, false},  {2, "$RA", 0, false},   {2, "$RY", 23, false},
      {2, "$RZ", std::nullopt, false}, {2, "$R5", std::nullopt, false},
      {2, "$R", std::nullopt, true},   {2, "", std::nullopt, true},
  };
  for (const auto& c : cases) {
    const RobotSelection selection = RobotPositionOfCode(c.mode, c.code);
    EXPECT_EQ(selection.position, c.position) << c.mode << c.code;
    EXPECT_EQ(selection.failure, c.failure) << c.mode << c.code;
  }
}

}  // namespace
}  // namespace quillon::core
