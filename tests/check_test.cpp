// The briefing checker: each rule on small texts, where its findings stand,
// and the check command on the fixture briefings of fixtures/check.
#include "core/check.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "core/model.h"
#include "test_support.h"

namespace quillon::core {
namespace {

using R = CheckRule;

// Each line followed by CR LF.
std::string Lines(std::initializer_list<std::string_view> lines) {
  std::string text;
  // The last line gets its CR LF too, so a text built by Lines() alone cannot raise
  // CodeLineWithoutLineBreak; the cases for that rule write their text out or append to it.
  for (std::string_view line : lines) (text += line) += "\r\n";
  return text;
}

// What CheckBriefing reports, without the positions.
struct Where {
  CheckRule rule;
  // What follows "$S" to the end of the line, not just the number: "$S1 see $S2" gives "1 see
  // $S2".
  std::string scene;
  int page;
  // Counts from 1 on each page; 0 stands for the scene's own "$S" line.
  int line;
  // Compares member by member, which lets EXPECT_EQ compare whole vectors. The order of the
  // findings therefore counts as well.
  bool operator==(const Where&) const = default;
};

// GoogleTest finds this operator when a comparison fails and prints readable findings instead of
// raw bytes.
std::ostream& operator<<(std::ostream& out, const Where& where) {
  return out << "scene " << where.scene << ", page " << where.page << ", line " << where.line << ": "
             << EntryOf(where.rule).message;
}

// Keeps the order in which CheckBriefing returns its findings and drops their position in the
// text, so the cases below need not count bytes.
std::vector<Where> Found(std::string_view text, std::int16_t mode) {
  std::vector<Where> found;
  for (const Finding& f : CheckBriefing(text, mode)) found.push_back({f.rule, f.scene, f.page, f.line});
  return found;
}

// One text with the findings it must give, in order. A mode of 1 is Descent 1 and 2 is Descent 2;
// the name appears only in the failure message.
struct Case {
  const char* name;
  std::string text;
  std::int16_t mode;
  std::vector<Where> expected;
};

// Uses EXPECT, so a failing case does not keep the later ones from running.
void ExpectFindings(const std::vector<Case>& cases) {
  for (const Case& c : cases) EXPECT_EQ(Found(c.text, c.mode), c.expected) << c.name;
}

const std::string D2Pair = "$D1 descent.pcx 0 3 8 8 300 190\r\n$Zdescent.pcx\r\n";

// $B and $N belong to Descent 1, $A, $D and $Z to Descent 2, in either case of the letter where
// tried. A code counts only as the first thing on its line: a single blank before "$NDoor13" makes
// it text.
TEST(CheckBriefing, CodesOfTheOtherGameAsEditCodeWarnsOfThem) {
  ExpectFindings({
      {"Descent 1 codes in Descent 2", "$S1\r\n" + D2Pair + Lines({"$Blev01ter", "$NDoor13", "$nDoor07"}), 2,
       {{R::Descent1Code, "1", 1, 3}, {R::Descent1Code, "1", 1, 4}, {R::Descent1Code, "1", 1, 5}}},
      {"Descent 2 codes in Descent 1",
       Lines({"$S1", "$A", "$D1 descent.pcx 0 3 8 8 300 190", "$Zdescent.pcx"}), 1,
       {{R::Descent2Code, "1", 1, 1}, {R::Descent2Code, "1", 1, 2}, {R::Descent2Code, "1", 1, 3}}},
      {"codes of both games", Lines({"$S1", "$C1", "$F", "$T 45", "$R1", "$P", "$C2"}), 1, {}},
      {"a code later in a line is text", Lines({"$S1", "Say $A to me", " $NDoor13"}), 2, {}},
      {"a code of its own game", Lines({"$S1", "$Blev01ter", "$NDoor13"}), 1, {}},
  });
}

TEST(CheckBriefing, ColourNumbersRobotsAndTabsOfTheGame) {
  ExpectFindings({
      {"Descent 1 has two colours", Lines({"$S1", "$C1", "$C2", "$c2", "$C3", "$C0", "$Cx", "$C"}), 1,
       {{R::ColorNumber, "1", 1, 4}, {R::ColorNumber, "1", 1, 5}, {R::ColorNumber, "1", 1, 6},
        {R::ColorNumber, "1", 1, 7}}},
      {"Descent 2 has eight", "$S1\r\n" + D2Pair + Lines({"$C8", "$C9", "$C3"}), 2,
       {{R::ColorNumber, "1", 1, 4}}},
      {"Descent 1 robots 0 to 23", Lines({"$S1", "$R0", "$R23", "$R24", "$R-1", "$R", "$R12"}), 1,
       {{R::RobotIdentifier, "1", 1, 3}, {R::RobotIdentifier, "1", 1, 4}}},
      {"Descent 2 letters without V",
       "$S1\r\n" + D2Pair + Lines({"$RA", "$RU", "$RV", "$RW", "$Rw", "$RY", "$RZ", "$R5", "$R"}), 2,
       {{R::RobotIdentifier, "1", 1, 5}, {R::RobotIdentifier, "1", 1, 9}, {R::RobotIdentifier, "1", 1, 10},
        {R::RobotIdentifier, "1", 1, 11}}},
      {"tab lengths", Lines({"$S1", "$T 45", "$T-5", "$T 4.5", "$T12", "$T", "$T ", "$T abc", "$t x1"}), 1,
       {{R::TabWithoutNumber, "1", 1, 5}, {R::TabWithoutNumber, "1", 1, 6}, {R::TabWithoutNumber, "1", 1, 7},
        {R::TabWithoutNumber, "1", 1, 8}}},
  });
}

// A $D line needs a $Z line directly below it on the same page; another code between them, a page
// break or the reverse order makes both halves count as alone. TextBeforePicture looks at the
// scene as a whole: it stands on the first line with visible text before the scene's first $Z,
// even on an earlier page, and a scene without a $Z does not raise it.
TEST(CheckBriefing, BackgroundPairsAndTheSceneItsPictureShows) {
  ExpectFindings({
      {"the pair as the dialog writes it", "$S1\r\n" + D2Pair + "\r\nText\r\n", 2, {}},
      {"$D alone, $Z alone", Lines({"$S1", "$D1 map.pcx 0 3 8 8 300 190", "$C2", "$Zmap.pcx"}), 2,
       {{R::MarginWithoutPicture, "1", 1, 1}, {R::PictureWithoutMargin, "1", 1, 3}}},
      {"any code letter D, any case", Lines({"$S1", "$d2 map.pcx 0 3 8 8 300 190", "$zmap.pcx"}), 2, {}},
      {"the pair split by a page break",
       Lines({"$S1", "$D1 map.pcx 0 3 8 8 300 190", "$P", "$Zmap.pcx"}), 2,
       {{R::MarginWithoutPicture, "1", 1, 1}, {R::PictureWithoutMargin, "1", 2, 1}}},
      {"$Z in the reverse order", Lines({"$S1", "$Zmap.pcx", "$D1 map.pcx 0 3 8 8 300 190"}), 2,
       {{R::PictureWithoutMargin, "1", 1, 1}, {R::MarginWithoutPicture, "1", 1, 2}}},
      {"text before the first $Z, reported once",
       Lines({"$S1", "$C2", "", "Hello", "again", "$D1 map.pcx 0 3 8 8 300 190", "$Zmap.pcx", "after",
              "$D1 stars.pcx 0 3 8 8 300 190", "$Zstars.pcx"}),
       2,
       {{R::TextBeforePicture, "1", 1, 3}}},
      {"text on page 1 before a $Z on page 2",
       Lines({"$S1", "Hello", "$P", "$D1 map.pcx 0 3 8 8 300 190", "$Zmap.pcx"}), 2,
       {{R::TextBeforePicture, "1", 1, 1}}},
      {"blanks and empty lines show nothing",
       Lines({"$S1", "", "   ", "$D1 map.pcx 0 3 8 8 300 190", "$Zmap.pcx"}), 2, {}},
      {"only Descent 2 falls back", Lines({"$S1", "Hello", "$D1 map.pcx 0 3 8 8 300 190", "$Zmap.pcx"}), 1,
       {{R::Descent2Code, "1", 1, 2}, {R::Descent2Code, "1", 1, 3}}},
      {"a scene without $Z, then one with it",
       Lines({"$S1", "Hello", "$S2", "Text", "$D1 map.pcx 0 3 8 8 300 190", "$Zmap.pcx"}), 2,
       {{R::TextBeforePicture, "2", 1, 1}}},
  });
}

TEST(CheckBriefing, NamesTooLongOrOfTheWrongShape) {
  const std::string name27(27, 'n');
  // The two lines name different pictures on purpose of the length check, and no finding is
  // expected for that: the pair rule looks at the codes and not at whether the names agree.
  const std::string pair = "$D1 " + std::string(12, 'p') + " 0 3 8 8 300 190\r\n$Zabcdefgh.pcx\r\n";
  const std::string longPair = "$D1 " + std::string(13, 'p') + " 0 3 8 8 300 190\r\n$Zabcdefgh.pcx\r\n";
  ExpectFindings({
      {"27 characters fit", Lines({"$S1", "$B" + name27, "$N" + name27}), 1, {}},
      {"28 do not", Lines({"$S1", "$B" + name27 + "x", "$N" + name27 + "x"}), 1,
       {{R::BitmapNameLength, "1", 1, 1}, {R::TextureNameLength, "1", 1, 2}}},
      {"a $D picture name of 12 fits", "$S1\r\n" + pair, 2, {}},
      {"13 does not", "$S1\r\n" + longPair, 2, {{R::MarginPictureNameLength, "1", 1, 1}}},
      {"the name is the field after the code",
       Lines({"$S1", "$D1   descent.pcx 0 3 8 8 300 190", "$Zdescent.pcx", "$D1 abcdefghijklm",
              "$Zdescent.pcx"}),
       2,
       {{R::MarginPictureNameLength, "1", 1, 3}}},
  });
  // A picture name fits with one dot, one to eight characters before it and one to four after it.
  // So "abcdefgh.pcxx" passes, while "abcdefghi.pcx" has nine before the dot and "a.b.c" has a
  // second dot.
  struct Shape {
    const char* name;
    bool fits;
  };
  const Shape shapes[] = {
      {"descent.pcx", true}, {"a.p", true},          {"abcdefgh.pcx", true}, {"abcdefgh.pcxx", true},
      {"abcdefghi.pcx", false}, {"abcdefgh.pcxxx", false}, {"descent", false},  {".pcx", false},
      {"descent.", false},   {"a.b.c", false},       {"", false},
  };
  for (const Shape& s : shapes) {
    const std::string text = Lines({"$S1", "$D1 a.pcx 0 3 8 8 300 190", std::string("$Z") + s.name});
    const std::vector<Where> expected =
        s.fits ? std::vector<Where>{} : std::vector<Where>{{R::PictureName, "1", 1, 2}};
    EXPECT_EQ(Found(text, 2), expected) << s.name;
    // One finding for $D and one for $Z, for good and bad names alike: the shape of the name is
    // not judged in Descent 1.
    EXPECT_EQ(Found(text, 1).size(), 2u) << s.name << ": in Descent 1 only as codes of the other game";
  }
}

TEST(CheckBriefing, PagesOfMoreThan2048ShownCharacters) {
  // 2000 + 48 = 2048 characters on two lines, exactly the limit. The CR LF pairs do not count; if
  // they did, the first case below would already fail.
  const std::string full = std::string(2000, 'a') + "\r\n" + std::string(48, 'b') + "\r\n";
  ExpectFindings({
      {"2048 characters fit, line breaks and codes aside",
       "$S1\r\n$C1\r\n" + full + "$C2\r\n$T 45\r\n", 1, {}},
      {"the 2049th is reported on its line, once",
       "$S1\r\n$C1\r\n" + full + "$C2\r\nc\r\nmore\r\n", 1, {{R::PageLength, "1", 1, 5}}},
      {"every page counts afresh", "$S1\r\n" + full + "$P\r\n" + full + "$P\r\n" + full + "x\r\n", 1,
       {{R::PageLength, "1", 3, 3}}},
      {"blanks are shown characters", "$S1\r\n" + full + " \r\n", 1, {{R::PageLength, "1", 1, 3}}},
  });
}

// A "$S" starts a scene even in the middle of a line, and the finding goes to the scene it starts:
// "The reward is $S2 million" opens a scene called "2 million". A second marker on a scene's own
// line opens none; it stays part of that scene's name and is reported there.
TEST(CheckBriefing, SceneMarkersThatDoNotStartALine) {
  ExpectFindings({
      {"mid-line: reported on the scene it starts",
       Lines({"$S1", "The reward is $S2 million", "$S3", "Three"}), 1,
       {{R::SceneInsideLine, "2 million", 1, 0}}},
      {"text before the first scene", "Intro $S1\r\nOne\r\n", 1, {{R::SceneInsideLine, "1", 1, 0}}},
      {"a second one on the scene's own line", Lines({"$S1 see $S2", "One", "$S2", "Two"}), 1,
       {{R::SceneInsideLine, "1 see $S2", 1, 0}}},
      {"lower case, in either game", Lines({"$S1", "x $s2", "y"}), 2, {{R::SceneInsideLine, "2", 1, 0}}},
      {"every scene starting a line", Lines({"$S1", "One", "$s2", "Two"}), 1, {}},
  });
}

// 0x8F raises LineBreakCharacter and 0x93 DeletedCharacter, each once a line: "\x8F\x93\x8F" gives
// two findings, not three. When adding texts, note that a \x escape takes in every hex digit after
// it, so a letter from a to f right behind one needs a split literal.
TEST(CheckBriefing, CharactersAnEncodedFileCannotCarry) {
  ExpectFindings({
      {"0x8F and 0x93 on page lines", Lines({"$S1", "Caf\x8F", "\x93quoted\x94", "\x8F\x93\x8F"}), 1,
       {{R::LineBreakCharacter, "1", 1, 1}, {R::DeletedCharacter, "1", 1, 2},
        {R::LineBreakCharacter, "1", 1, 3}, {R::DeletedCharacter, "1", 1, 3}}},
      {"in a code line and the scene's own line", Lines({"$S1 \x93", "$Bcaf\x8F"}), 1,
       {{R::DeletedCharacter, "1 \x93", 1, 0}, {R::LineBreakCharacter, "1 \x93", 1, 1}}},
      {"in Descent 2 as well", "$S1\r\n" + D2Pair + "\x93\r\n", 2, {{R::DeletedCharacter, "1", 1, 3}}},
      {"their neighbours are fine", Lines({"$S1", "\x8E\x90\x92\x94"}), 1, {}},
  });
}

// Descent 1 scenes must number 1, 2, 3 and on without a hole, in whatever order they stand; each
// scene above the first missing number is reported on its own line. With 1, 2, 4, 5 the number 3
// is missing, so both 4 and 5 are. In "$S1 intro" the number is 1. The rule does not apply to
// Descent 2.
TEST(CheckBriefing, DescentOneSceneNumbersWithAGap) {
  ExpectFindings({
      {"1, 2, 4, 5: four and five are never played",
       Lines({"$S1", "a", "$S2", "b", "$S4", "c", "$S5", "d"}), 1,
       {{R::SceneNumberGap, "4", 1, 0}, {R::SceneNumberGap, "5", 1, 0}}},
      {"no scene 1", Lines({"$S2", "a", "$S3", "b"}), 1,
       {{R::SceneNumberGap, "2", 1, 0}, {R::SceneNumberGap, "3", 1, 0}}},
      {"in any text order", Lines({"$S3", "c", "$S1", "a", "$S2", "b"}), 1, {}},
      {"numbers read as the scene list reads them", Lines({"$S1 intro", "a", "$S2", "b", "$S12", "c"}), 1,
       {{R::SceneNumberGap, "12", 1, 0}}},
      {"a repeated number leaves no gap", Lines({"$S1", "a", "$S1", "b", "$S2", "c"}), 1, {}},
      {"a last scene line the list does not show fills no gap", Lines({"$S1", "a", "$S3", "c"}) + "$S2", 1,
       {{R::SceneNumberGap, "3", 1, 0}, {R::CodeLineWithoutLineBreak, "2", 1, 0}}},
      {"Descent 2 finds scenes by level", "$S1\r\n" + D2Pair + "$S5\r\n" + D2Pair, 2, {}},
  });
}

// Concerns only the very last line of the text, and only if it starts with a code, known or not.
// CR LF or a lone LF ends it properly, a lone CR does not. "Hello $S2" starts with text, so it
// raises SceneInsideLine alone.
TEST(CheckBriefing, ACodeLineEndingTheTextWithoutALineBreak) {
  ExpectFindings({
      {"a code line", "$S1\r\nHello\r\n$F", 1, {{R::CodeLineWithoutLineBreak, "1", 1, 2}}},
      {"an unrecognised one", "$S1\r\nHello\r\n$Q", 1, {{R::CodeLineWithoutLineBreak, "1", 1, 2}}},
      {"text", "$S1\r\nHello", 1, {}},
      {"a line break", "$S1\r\n$F\r\n", 1, {}},
      {"on page 2", "$S1\r\nHello\r\n$P\r\n$C1", 1, {{R::CodeLineWithoutLineBreak, "1", 2, 1}}},
      {"a scene's own line, which the list does not show", "$S1\r\nHello\r\n$S2", 1,
       {{R::CodeLineWithoutLineBreak, "2", 1, 0}}},
      {"a lone CR is no line break", "$S1\r\n$F\r", 1, {{R::CodeLineWithoutLineBreak, "1", 1, 1}}},
      {"a lone LF is one: the games break the line at its byte, 0x6B, too", "$S1\r\n$F\n", 1, {}},
      {"a scene's own line that starts inside a line of text", "$S1\r\nHello $S2", 1,
       {{R::SceneInsideLine, "2", 1, 0}}},
  });
  // As the reader leaves a saved file: Save's end marker is gone, the code line
  // that it followed keeps its line break; a code line the marker was written
  // right behind keeps none.
  struct Saved {
    const char* file;
    std::vector<Where> expected;
  };
  const Saved saved[] = {
      {"$S1\r\nHello\r\n$F\r\n$S", {}},
      {"$S1\r\nHello\r\n$F\r\n$S\r\n", {}},
      {"$S1\r\nHello\r\n$F$S", {{R::CodeLineWithoutLineBreak, "1", 1, 2}}},
  };
  for (const Saved& c : saved) {
    // A copy, because StripEndMarkerFrom changes the string in place and the failure message still
    // shows the file as it was.
    std::string text = c.file;
    StripEndMarkerFrom(text);
    EXPECT_EQ(Found(text, 1), c.expected) << c.file;
  }
}

TEST(CheckBriefing, LinesCountAsThePageBoxShowsThem) {
  // Page 2's "$P" line is hidden, so its first shown line is line 1; a marker
  // line holding more than "$P" shows, as line 1 of its page.
  ExpectFindings({
      {"lines of later pages",
       Lines({"$S1", "one", "$C9", "$P", "two", "$C9", "$P comment", "$C9", "$S2", "$C9"}), 1,
       {{R::ColorNumber, "1", 1, 2}, {R::ColorNumber, "1", 2, 2}, {R::ColorNumber, "1", 3, 2},
        {R::ColorNumber, "2", 1, 1}}},
      {"a line's findings in the order of the rules", Lines({"$S1", "$B" + std::string(28, '\x93')}), 2,
       {{R::Descent1Code, "1", 1, 1}, {R::BitmapNameLength, "1", 1, 1}, {R::DeletedCharacter, "1", 1, 1}}},
      {"also for the rules over a whole scene", "$S1\r\n\x93Hello\r\n" + D2Pair, 2,
       {{R::TextBeforePicture, "1", 1, 1}, {R::DeletedCharacter, "1", 1, 1}}},
  });
}

// Page rules run only on scenes that the editor can open. The second "$S1" is hidden behind the
// first, and 40000 is above 32767, the largest signed 16-bit number, so the "$C9" in each goes
// unreported. Rules about the scene line itself still run: scene 40000 gets its gap finding and
// "$S1 \x8F" its character finding.
TEST(CheckBriefing, OnlyScenesTheEditorLoadsHaveTheirPagesChecked) {
  ExpectFindings({
      {"text before the first scene is never shown", Lines({"$C9", "$S1", "$C2"}), 1, {}},
      {"a second scene of the same level never loads",
       Lines({"$S1", "$C9", "$S2", "two", "$S1", "$C9"}), 1, {{R::ColorNumber, "1", 1, 1}}},
      {"a level beyond 16 bits loads nothing", Lines({"$S1", "x", "$S40000", "$C9"}), 1,
       {{R::SceneNumberGap, "40000", 1, 0}}},
      {"a number followed by letters loads another scene",
       Lines({"$S1a", "$C9", "$S1", "$C3"}), 1, {{R::ColorNumber, "1", 1, 1}}},
      {"a scene's own line is checked all the same", Lines({"$S1", "x", "$S1 \x8F", "$C9"}), 1,
       {{R::LineBreakCharacter, "1 \x8F", 1, 0}}},
  });
}

TEST(CheckRules, EachRuleHasOneEntryAndAMessageOfItsOwn) {
  std::set<std::string_view> messages;
  for (const CheckRuleEntry& entry : CheckRules) {
    // Compares addresses, not contents: EntryOf must return this very element of the table. With
    // two entries for one rule, one of them would fail here.
    EXPECT_EQ(&EntryOf(entry.rule), &entry) << entry.message;
    // insert() reports false in second when the message was there before. The messages must differ
    // because the printed findings name their rule by the message alone.
    EXPECT_TRUE(messages.insert(entry.message).second) << entry.message;
  }
}

TEST(FindingText, NamesSceneEntryPageAndLine) {
  // The last number, 40, is the position in the text; it does not appear in the printed line.
  EXPECT_EQ(FindingText({CheckRule::TabWithoutNumber, "5 reactor", 2, 3, 40}),
            "scene 5 reactor, page 2, line 3: tab length without a number");
}

// ---- The command ------------------------------------------------------------

using quillon::testing::TempDir;
using quillon::testing::WriteFile;

using CliRun = quillon::testing::ProgramRun;

CliRun Cli(std::vector<std::string> args) { return quillon::testing::RunProgram(QUILLON_CLI, std::move(args)); }

// The name is turned into a std::string because + does not join a string with a string_view.
std::string Fixture(std::string_view name) {
  return std::string(QUILLON_CHECK_FIXTURES) + "/" + std::string(name);
}

std::string Output(std::string_view location, CheckRule rule) {
  return std::string(location) + ": " + std::string(EntryOf(rule).message) + "\n1 finding\n";
}

TEST(CheckCommand, EachFixtureShowsExactlyItsFinding) {
  struct FixtureCase {
    const char* file;
    const char* location;
    CheckRule rule;
  };
  const FixtureCase cases[] = {
      {"descent1_code.txb", "scene 1, page 1, line 4", R::Descent1Code},
      {"descent2_code.txb", "scene 1, page 1, line 1", R::Descent2Code},
      {"colour_number.txb", "scene 1, page 1, line 2", R::ColorNumber},
      {"robot_identifier.txb", "scene 1, page 1, line 4", R::RobotIdentifier},
      {"tab_without_number.txb", "scene 1, page 1, line 1", R::TabWithoutNumber},
      {"margin_without_picture.txb", "scene 1, page 2, line 1", R::MarginWithoutPicture},
      {"picture_without_margin.txb", "scene 1, page 2, line 1", R::PictureWithoutMargin},
      {"text_before_picture.txb", "scene 1, page 1, line 1", R::TextBeforePicture},
      {"picture_name.txb", "scene 1, page 1, line 2", R::PictureName},
      {"bitmap_name.txb", "scene 1, page 1, line 1", R::BitmapNameLength},
      {"texture_name.txb", "scene 1, page 1, line 1", R::TextureNameLength},
      {"margin_picture_name.txb", "scene 1, page 1, line 1", R::MarginPictureNameLength},
      {"page_length.txb", "scene 1, page 1, line 46", R::PageLength},
      {"scene_inside_line.txb", "scene 2 million credits., page 1, line 0", R::SceneInsideLine},
      {"line_break_character.txt", "scene 1, page 1, line 1", R::LineBreakCharacter},
      {"deleted_character.txb", "scene 1, page 1, line 4", R::DeletedCharacter},
      {"scene_number_gap.txb", "scene 4, page 1, line 0", R::SceneNumberGap},
      {"code_line_without_line_break.txb", "scene 1, page 1, line 2", R::CodeLineWithoutLineBreak},
  };
  // Gathers the rules that the fixtures cover. The loop at the end goes through the rule table
  // itself, so a rule added there without a fixture fails this test.
  std::set<CheckRule> shown;
  for (const FixtureCase& c : cases) {
    // No --mode is given, so the command has to work out the game from the briefing. With one
    // fixed game, either descent1_code.txb or descent2_code.txb would give no finding.
    const CliRun run = Cli({"check", Fixture(c.file)});
    // The exit status tells the results apart: 0 for no finding, 1 for findings or a file that
    // cannot be read, 2 for wrong arguments. A briefing with findings still leaves the error
    // output empty.
    EXPECT_EQ(run.status, 1) << c.file;
    EXPECT_EQ(run.out, Output(c.location, c.rule)) << c.file;
    EXPECT_EQ(run.err, "") << c.file;
    shown.insert(c.rule);
  }
  for (const CheckRuleEntry& entry : CheckRules) {
    EXPECT_TRUE(shown.count(entry.rule)) << "no fixture shows: " << entry.message;
  }
}

TEST(CheckCommand, BriefingsAsTheEditorWritesThemHaveNoFinding) {
  for (const char* file : {"clean_descent1.txb", "clean_descent2.txb"}) {
    const CliRun run = Cli({"check", Fixture(file)});
    EXPECT_EQ(run.status, 0) << file;
    EXPECT_EQ(run.out, "0 findings\n") << file;
    EXPECT_EQ(run.err, "") << file;
  }
}

TEST(CheckCommand, ModeOptionNamesTheGame) {
  // The Descent 1 briefing read as Descent 2: its Descent 1 codes, and $R12,
  // whose identifier Descent 2 reads as the letter "1".
  const std::string d1(EntryOf(R::Descent1Code).message);
  const std::string robot(EntryOf(R::RobotIdentifier).message);
  const CliRun run = Cli({"check", Fixture("clean_descent1.txb"), "--mode", "D2"});
  EXPECT_EQ(run.status, 1);
  // Three findings for Descent 1 codes and one for the robot make the four of the last line. They
  // come in the order of the text, by scene, page and line, and not grouped by rule.
  EXPECT_EQ(run.out, "scene 1, page 1, line 1: " + d1 + "\n" +
                         "scene 1, page 1, line 5: " + robot + "\n" +
                         "scene 1, page 2, line 1: " + d1 + "\n" +
                         "scene 2, page 1, line 1: " + d1 + "\n" +
                         "4 findings\n");
  const CliRun asDescent1 = Cli({"check", Fixture("clean_descent1.txb"), "--mode", "D2", "--mode", "D1"});
  EXPECT_EQ(asDescent1.status, 0) << "the last --mode counts";
  EXPECT_EQ(asDescent1.out, "0 findings\n");
}

// Two kinds of failure that a script can tell apart: a file that cannot be read or is no briefing
// gives status 1 and one message, while wrong arguments give status 2 and the usage text. In both
// the normal output stays empty, so an error cannot pass for a report.
TEST(CheckCommand, ReadersFailuresAndUsageErrors) {
  TempDir dir;
  WriteFile(dir / "no_scene.txt", "Just text\r\n");
  struct Failing {
    std::vector<std::string> args;
    const char* err;
  };
  // With --plain the encoded .txb is taken as it stands, without decoding. No scene marker is
  // found in it, which gives the same message as a text without scenes.
  const Failing failing[] = {
      {{"check", dir / "missing.txb"}, "Error #2, No such file or directory\n"},
      {{"check", dir / "no_scene.txt"}, "This does not appear to be a valid briefing file\n"},
      {{"check", Fixture("clean_descent1.txb"), "--plain"},  // the flag wins over the extension
       "This does not appear to be a valid briefing file\n"},
  };
  for (const auto& c : failing) {
    const CliRun run = Cli(c.args);
    EXPECT_EQ(run.status, 1) << c.args[1];
    EXPECT_EQ(run.err, c.err) << c.args[1];
    EXPECT_EQ(run.out, "") << c.args[1];
  }
  // Mode names are case-sensitive, so "d1" is refused like "D3". The file briefing.brief is not
  // created, yet it gives a usage error and not the missing-file message: the extension is judged
  // before the file is opened.
  const std::vector<std::string> wrong[] = {
      {"check"},
      {"check", Fixture("clean_descent1.txb"), Fixture("clean_descent2.txb")},
      {"check", Fixture("clean_descent1.txb"), "--mode", "D3"},
      {"check", Fixture("clean_descent1.txb"), "--mode", "d1"},
      {"check", Fixture("clean_descent1.txb"), "--mode"},
      {"check", dir / "briefing.brief"},
      {"check", Fixture("clean_descent1.txb"), "--fast"},
  };
  for (const auto& args : wrong) {
    const CliRun run = Cli(args);
    // back() and not args[1] names the case, because the first one holds nothing but "check".
    EXPECT_EQ(run.status, 2) << args.back();
    // Looks for the usage line anywhere in the error output, so a message about the particular
    // mistake may stand before it.
    EXPECT_NE(run.err.find("Usage: quillon-cli"), std::string::npos) << args.back();
    EXPECT_EQ(run.out, "") << args.back();
  }
}

}  // namespace
}  // namespace quillon::core
