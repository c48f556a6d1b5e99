// The briefing checker: each rule on small texts, where its findings stand,
// and the check command on the fixture briefings of fixtures/check.
#include "core/check.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "words/findings.h"
#include "core/model.h"
#include "core/text.h"
#include "gamedata_writers.h"
#include "test_support.h"

namespace quillon::core {
namespace {

using R = CheckRule;

// Each line followed by CR LF.
std::string Lines(std::initializer_list<std::string_view> lines) {
  std::string text;
  for (std::string_view line : lines) (text += line) += "\r\n";
  return text;
}

// What CheckBriefing reports, without the positions.
struct Where {
  CheckRule rule;
  std::string scene;
  int page;
  int line;
  bool operator==(const Where&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Where& where) {
  return out << "scene " << where.scene << ", page " << where.page << ", line " << where.line << ": "
             << words::MessageOf(where.rule);
}

// A finding told by the label of its entry, as it stands in `briefing`.
Where WhereOf(const Finding& f, std::string_view briefing) {
  return {f.rule, std::string(SceneOf(f, briefing)), f.page, f.line};
}

// The briefing a file's findings stand in: the file, its end marker stripped.
std::string BriefingOf(std::string file) {
  StripEndMarkerFrom(file);
  return file;
}

std::vector<Where> Found(std::string_view text, std::int16_t mode) {
  std::vector<Where> found;
  for (const Finding& f : CheckBriefing(text, mode)) found.push_back(WhereOf(f, text));
  return found;
}

struct Case {
  const char* name;
  std::string text;
  std::int16_t mode;
  std::vector<Where> expected;
};

void ExpectFindings(const std::vector<Case>& cases) {
  for (const Case& c : cases) EXPECT_EQ(Found(c.text, c.mode), c.expected) << c.name;
}

const std::string D2Pair = "$D1 descent.pcx 0 3 8 8 300 190\r\n$Zdescent.pcx\r\n";

// A fixed-width font as the game's font file may give it: every character
// from ' ' to '~' 10 pixels wide, a line advance of 8.
GameFont TenWide() {
  GameFont font;
  font.width = 10;
  font.height = 6;
  font.firstChar = ' ';
  font.lastChar = '~';
  return font;
}

// `count` lines of `width` copies of `c`.
std::string Block(int count, int width, char c = 'a') {
  std::string text;
  for (int i = 0; i < count; ++i) text += std::string(static_cast<std::size_t>(width), c) + "\r\n";
  return text;
}

TEST(CheckBriefing, CodesOfTheOtherGame) {
  // Descent 2 reads every code of Descent 1 ("$R" its own way); Descent 1
  // knows "$Z" and "$A" as codes that do nothing, and "$D", "$U" and "$:" not
  // at all: either way the rest of the line is printed.
  ExpectFindings({
      {"Descent 1 codes in Descent 2, which knows them", "$S1\r\n" + D2Pair + Lines({"$Blev01ter", "$NDoor13"}),
       2, {}},
      {"but not in lower case", "$S1\r\n" + D2Pair + Lines({"$nDoor07"}), 2, {{R::LowerCaseCode, "1", 1, 3}}},
      {"Descent 2 codes in Descent 1",
       Lines({"$S1", "$A", "$D1 descent.pcx 0 3 8 8 300 190", "$Zdescent.pcx", "$U1", "$:Rebirth.x"}), 1,
       {{R::Descent2Code, "1", 1, 2}, {R::Descent2Code, "1", 1, 3}, {R::Descent2Code, "1", 1, 4},
        {R::Descent2Code, "1", 1, 5}}},
      {"codes of both games", Lines({"$S1", "$C1", "$F", "$T 45", "$R1", "$P", "$C2"}), 1, {}},
      {"codes later in a line are read as codes too", Lines({"$S1", "Say $A to me", " $NDoor13", "x $U1"}), 1,
       {{R::Descent2Code, "1", 1, 3}}},
      {"a code of its own game", Lines({"$S1", "$Blev01ter", "$NDoor13"}), 1, {}},
  });
}

TEST(CheckBriefing, ColourNumbersRobotsAndTabsOfTheGame) {
  // The original games have 2 colours in Descent 1 and 8 in Descent 2; the
  // port reads "$C" as 1 to 7 in both and clamps the rest.
  ExpectFindings({
      {"Descent 1 has two colours", Lines({"$S1", "$C1", "$C2", "$c2", "$C3", "$C0", "$Cx", "$C"}), 1,
       {{R::LowerCaseCode, "1", 1, 3}, {R::ColorNumber, "1", 1, 4}, {R::ColorNumber, "1", 1, 5},
        {R::PortColorNumber, "1", 1, 5}, {R::ColorNumber, "1", 1, 6}, {R::PortColorNumber, "1", 1, 6},
        {R::ColorNumber, "1", 1, 7}, {R::PortColorNumber, "1", 1, 7}}},
      {"Descent 2 has eight, the port seven", "$S1\r\n" + D2Pair + Lines({"$C7", "$C8", "$C9", "$C3"}), 2,
       {{R::PortColorNumber, "1", 1, 4}, {R::ColorNumber, "1", 1, 5}, {R::PortColorNumber, "1", 1, 5}}},
      {"Descent 1 robots 0 to 23", Lines({"$S1", "$R0", "$R23", "$R24", "$R-1", "$R", "$R12"}), 1,
       {{R::RobotIdentifier, "1", 1, 3}, {R::RobotIdentifier, "1", 1, 4}}},
      {"Descent 2 letters without V",
       "$S1\r\n" + D2Pair + Lines({"$RA", "$RU", "$RV", "$RW", "$Rw", "$RY", "$RZ", "$R5", "$R"}), 2,
       {{R::RobotIdentifier, "1", 1, 5}, {R::RobotIdentifier, "1", 1, 9}, {R::RobotIdentifier, "1", 1, 10},
        {R::RobotIdentifier, "1", 1, 11}}},
      {"tab lengths", Lines({"$S1", "$T 45", "$T-5", "$T 4.5", "$T12", "$T", "$T ", "$T abc", "$t x1"}), 1,
       {{R::RestOfLineDropped, "1", 1, 3}, {R::TabWithoutNumber, "1", 1, 5}, {R::TabWithoutNumber, "1", 1, 6},
        {R::TabWithoutNumber, "1", 1, 7}, {R::LowerCaseCode, "1", 1, 8}}},
  });
}

TEST(CheckBriefing, TextAfterACodesNumberIsDroppedByTheGame) {
  // The game reads the digits of "$C", "$T", Descent 1's "$R" and "$U", then
  // eats the rest of the line; "$P" and "$F" eat theirs whole.
  ExpectFindings({
      {"after the number", Lines({"$S1", "$C2Mission Briefing", "$T30 stop", "$R4 robot", "$C3", "Text"}), 1,
       {{R::RestOfLineDropped, "1", 1, 1}, {R::RestOfLineDropped, "1", 1, 2}, {R::RestOfLineDropped, "1", 1, 3},
        {R::ColorNumber, "1", 1, 4}}},
      // A marker line holding more than "$P" shows as its page's line 1.
      {"page and cursor lines", Lines({"$S1", "Text", "$F on", "$P next", "More"}), 1,
       {{R::RestOfLineDropped, "1", 1, 2}, {R::RestOfLineDropped, "1", 2, 1}}},
      {"Descent 2's box", "$S1\r\n" + D2Pair + Lines({"$D1 descent.pcx 0 3 8 8 300 190", "$U1 first box", "Text"}), 2,
       {{R::RestOfLineDropped, "1", 1, 4}}},
      // Blanks are nothing lost; a code without digits, or whose number came
      // from the next line, has its own findings; Descent 2's "$R" prints
      // what follows its letter.
      {"nothing dropped", "$S1\r\n" + D2Pair + Lines({"$C2  ", "$T 30\t", "$RAtext", "$P", "Text"}), 2, {}},
      {"no digits", Lines({"$S1", "$Cx", "Text"}), 1,
       {{R::ColorNumber, "1", 1, 1}, {R::PortColorNumber, "1", 1, 1}}},
      {"the next line's number", Lines({"$S1", "$C", "3 eaten", "Text"}), 1,
       {{R::NumberFromNextLine, "1", 1, 1}, {R::ColorNumber, "1", 1, 1}}},
  });
}

TEST(CheckBriefing, BackgroundPicturesAndTheBoxes) {
  // "$D" and "$Z" do separate things in Descent 2: the box, the picture.
  // What counts is that a scene has both before it shows any text.
  ExpectFindings({
      {"the pair as the dialog writes it", "$S1\r\n" + D2Pair + "\r\nText\r\n", 2, {}},
      {"$D and $Z apart", Lines({"$S1", "$D1 map.pcx 0 3 8 8 300 190", "$C2", "$Zmap.pcx", "Text"}), 2, {}},
      {"$D and $Z in lower case are no codes", Lines({"$S1", "$d2 map.pcx 0 3 8 8 300 190", "$zmap.pcx"}), 2,
       {{R::LowerCaseCode, "1", 1, 1}, {R::TextBeforePicture, "1", 1, 1}, {R::DefaultBox, "1", 1, 1},
        {R::LowerCaseCode, "1", 1, 2}}},
      {"the pair split by a page break", Lines({"$S1", "$D1 map.pcx 0 3 8 8 300 190", "$P", "$Zmap.pcx"}), 2,
       {}},
      {"$Z before $D", Lines({"$S1", "$Zmap.pcx", "$D1 map.pcx 0 3 8 8 300 190", "Text"}), 2, {}},
      {"text before the first $Z, reported once",
       Lines({"$S1", "$C2", "", "Hello", "again", "$D1 map.pcx 0 3 8 8 300 190", "$Zmap.pcx", "after",
              "$D1 stars.pcx 0 3 8 8 300 190", "$Zstars.pcx"}),
       2, {{R::TextBeforePicture, "1", 1, 3}, {R::DefaultBox, "1", 1, 3}}},
      {"text on page 1 before a $Z on page 2",
       Lines({"$S1", "Hello", "$P", "$D1 map.pcx 0 3 8 8 300 190", "$Zmap.pcx"}), 2,
       {{R::TextBeforePicture, "1", 1, 1}, {R::DefaultBox, "1", 1, 1}}},
      {"blanks are shown characters, empty lines are not",
       Lines({"$S1", "", "   ", "$D1 map.pcx 0 3 8 8 300 190", "$Zmap.pcx"}), 2,
       {{R::TextBeforePicture, "1", 1, 2}, {R::DefaultBox, "1", 1, 2}}},
      {"only Descent 2 falls back", Lines({"$S1", "Hello", "$D1 map.pcx 0 3 8 8 300 190", "$Zmap.pcx"}), 1,
       {{R::Descent2Code, "1", 1, 2}, {R::Descent2Code, "1", 1, 3}}},
      {"a scene without $Z, then one with it",
       Lines({"$S1", "Hello", "$S2", "Text", "$D1 map.pcx 0 3 8 8 300 190", "$Zmap.pcx"}), 2,
       {{R::TextBeforePicture, "1", 1, 1}, {R::DefaultBox, "1", 1, 1}, {R::TextBeforePicture, "2", 1, 1},
        {R::DefaultBox, "2", 1, 1}}},
      {"a box, then the default box's text", Lines({"$S1", "$Zmap.pcx", "Hello", "$D1 map.pcx 0 3 8 8 300 190"}), 2,
       {{R::DefaultBox, "1", 1, 2}}},
      {"$U selects a box", Lines({"$S1", "$Zmap.pcx", "$U0", "Hello"}), 2, {}},
  });
}

TEST(CheckBriefing, BoxLinesAsTheGameReadsThem) {
  ExpectFindings({
      {"as the dialog writes it", "$S1\r\n" + D2Pair, 2, {}},
      {"any one character between the numbers", Lines({"$S1", "$D1 a.pcx 0,3,8,8,300,190", "$Za.pcx"}), 2, {}},
      {"no blank after the slot: the name loses its first character",
       Lines({"$S1", "$D1,a.pcx 0 3 8 8 300 190", "$Za.pcx"}), 2, {{R::BoxLineShape, "1", 1, 1}}},
      {"blanks before the name",
       Lines({"$S1", "$D1   a.pcx 0 3 8 8 300 190", "$Za.pcx"}), 2, {{R::BoxLineShape, "1", 1, 1}}},
      {"a number missing", Lines({"$S1", "$D1 a.pcx 0 3 8 8 300", "$Za.pcx"}), 2,
       {{R::BoxLineShape, "1", 1, 1}}},
      {"a field that is no number", Lines({"$S1", "$D1 a.pcx 0 3 8 x 300 190", "$Za.pcx"}), 2,
       {{R::BoxLineShape, "1", 1, 1}}},
      {"no slot", Lines({"$S1", "$D a.pcx 0 3 8 8 300 190", "$Za.pcx"}), 2, {{R::BoxLineShape, "1", 1, 1}}},
      {"slots 0 to 59", Lines({"$S1", "$D59 a.pcx 0 3 8 8 300 190", "$D60 a.pcx 0 3 8 8 300 190", "$U60",
                               "$U-1", "$Za.pcx"}),
       2, {{R::BoxSlot, "1", 1, 2}, {R::BoxSlot, "1", 1, 3}, {R::BoxSlot, "1", 1, 4}}},
      {"$U of a slot no $D before it defines",
       Lines({"$S1", "$Za.pcx", "$U2", "$D2 a.pcx 0 3 8 8 300 190", "$U2", "$U0"}), 2,
       {{R::UndefinedSlot, "1", 1, 2}}},
      {"slots do not carry over to the next scene",
       Lines({"$S1", "$Za.pcx", "$D2 a.pcx 0 3 8 8 300 190", "$S2", "$Za.pcx", "$U2"}), 2,
       {{R::UndefinedSlot, "2", 1, 2}}},
      {"a $D picture name of 12 characters, then 13",
       Lines({"$S1", "$Za.pcx", "$D1 abcdefghijkl 0 3 8 8 300 190", "$D1 abcdefghijklm 0 3 8 8 300 190"}), 2,
       {{R::MarginPictureNameLength, "1", 1, 3}}},
      {"Descent 1 does not read $D at all", Lines({"$S1", "$D1   a.pcx 0 3 8", "$U99"}), 1,
       {{R::Descent2Code, "1", 1, 1}, {R::Descent2Code, "1", 1, 2}}},
  });
}

TEST(CheckBriefing, NamesTooLongOrOfTheWrongShape) {
  const std::string name27(27, 'n');
  const std::string pair = "$D1 " + std::string(12, 'p') + " 0 3 8 8 300 190\r\n$Zabcdefgh.pcx\r\n";
  const std::string longPair = "$D1 " + std::string(13, 'p') + " 0 3 8 8 300 190\r\n$Zabcdefgh.pcx\r\n";
  ExpectFindings({
      {"27 characters fit", Lines({"$S1", "$B" + name27, "$N" + name27}), 1, {}},
      {"28 do not", Lines({"$S1", "$B" + name27 + "x", "$N" + name27 + "x"}), 1,
       {{R::BitmapNameLength, "1", 1, 1}, {R::TextureNameLength, "1", 1, 2}}},
      {"the name after leading blanks, up to a blank",
       Lines({"$S1", "$B  " + name27 + " x", "$N " + name27}), 1, {}},
      {"a $D picture name of 12 fits", "$S1\r\n" + pair, 2, {}},
      {"13 does not", "$S1\r\n" + longPair, 2, {{R::MarginPictureNameLength, "1", 1, 1}}},
      {"the name is what follows the one character after the slot",
       Lines({"$S1", "$D1   descent.pcx 0 3 8 8 300 190", "$Zdescent.pcx", "$D1 abcdefghijklm",
              "$Zdescent.pcx"}),
       2, {{R::BoxLineShape, "1", 1, 1}, {R::BoxLineShape, "1", 1, 3}, {R::ReadsPastEnd, "1", 1, 3}}},
  });
  // Descent 2 loads a "$Z" name with a full stop, at most 8 characters before
  // it and 13 in all; it takes the whole rest of the line, blanks too.
  struct Shape {
    const char* name;
    bool fits;
  };
  const Shape shapes[] = {
      {"descent.pcx", true},    {"a.p", true},           {"abcdefgh.pcx", true}, {"abcdefgh.pcxx", true},
      {"abcdefghi.pcx", false}, {"abcdefgh.pcxxx", false}, {"descent", false},   {".pcx", true},
      {"descent.", true},       {"a.b.c", true},         {"", false},            {"descent .pcx", false},
      {" descent.pcx", false},  {"descent.pcx ", false},
  };
  for (const Shape& s : shapes) {
    const std::string text = Lines({"$S1", "$D1 a.pcx 0 3 8 8 300 190", std::string("$Z") + s.name});
    const std::vector<Where> expected =
        s.fits ? std::vector<Where>{} : std::vector<Where>{{R::PictureName, "1", 1, 2}};
    EXPECT_EQ(Found(text, 2), expected) << s.name;
    EXPECT_EQ(Found(text, 1).size(), 2u) << s.name << ": in Descent 1 only as codes of the other game";
  }
}

// Only the findings of `rule`.
std::vector<Where> FoundOf(CheckRule rule, std::string_view text, std::int16_t mode,
                           const CheckOptions& options = {}) {
  std::vector<Where> found;
  for (const Finding& f : CheckBriefing(text, mode, options)) {
    if (f.rule == rule) found.push_back(WhereOf(f, text));
  }
  return found;
}

TEST(CheckBriefing, PagesOfMoreThan2048ShownCharacters) {
  // The game counts the characters it stores on a game page: every printed
  // one, blanks and "$$" too, not codes, comments, line breaks or tabs. A
  // page that long cannot fit its box: it gets there by printing over itself
  // from the box's top (which keeps the count), so the box's findings come
  // with it; only this rule's are compared here. Descent 2's box of the
  // pair, lines of 30 characters of 10 pixels that fit it.
  const GameFont ten = TenWide();
  const CheckOptions exact{&ten};
  const std::string head = "$S1\r\n" + D2Pair;
  const std::string full = Block(68, 30) + std::string(8, 'b') + "\r\n";  // 2048
  const auto page = [&](std::string_view rest) { return head + full + std::string(rest); };
  const struct {
    const char* name;
    std::string text;
    std::vector<Where> expected;
  } cases[] = {
      {"2048 characters fit, line breaks and codes aside", page("$C2\r\n$T 45\r\n;comment\r\n\t\r\n"), {}},
      {"the 2049th is reported on its line, once", page("$C2\r\nc\r\nmore\r\n"), {{R::PageLength, "1", 1, 73}}},
      {"blanks are shown characters", page(" \r\n"), {{R::PageLength, "1", 1, 72}}},
      {"$$ shows one", page("$$\r\n"), {{R::PageLength, "1", 1, 72}}},
      {"every page counts afresh", head + full + "$P\r\n" + full + "$P\r\n" + full + "x\r\n",
       {{R::PageLength, "1", 3, 70}}},
      {"a page the game ends at the box's bottom starts afresh",
       head + Block(23, 30) + std::string(2100, 'w') + "\r\n", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(FoundOf(R::PageLength, c.text, 2, exact), c.expected) << c.name;
}
TEST(CheckBriefing, SceneMarkersThatDoNotStartALine) {
  ExpectFindings({
      {"mid-line: reported on the scene it starts",
       Lines({"$S1", "The reward is $S2 million", "$S3", "Three"}), 1,
       {{R::SceneInsideLine, "2 million", 1, 0}}},
      {"text before the first scene", "Intro $S1\r\nOne\r\n", 1, {{R::SceneInsideLine, "1", 1, 0}}},
      {"a second one on the scene's own line, which only the editor takes for a scene",
       Lines({"$S1 see $S2", "One", "$S2", "Two"}), 1, {{R::SceneInsideLine, "1 see $S2", 1, 0}}},
      {"\"$$S\", which the game prints", Lines({"$S1", "Price: $$S2", "y"}), 1, {{R::SceneInsideLine, "2", 1, 0}}},
      {"lower case is no scene for the game", Lines({"$S1", "x $s2", "y"}), 1, {{R::LowerCaseScene, "2", 1, 0}}},
      {"every scene starting a line", Lines({"$S1", "One", "$S2", "Two"}), 1, {}},
      {"an end marker inside a line ends the game's scene there",
       "$S1\r\nHello $Sworld\r\n", 1, {{R::SceneInsideLine, "1", 1, 1}}},
      // The game's search meets "$S9" in a comment, but while it shows a scene
      // it skips the comment: the editor's scene ends there, the game's goes
      // on. A ";" the game prints is no comment, and its "$S" ends both.
      {"in a comment", Lines({"$S1", "One", ";$S9 note", "Two", "$S2", "x"}), 1,
       {{R::SceneInsideLine, "9 note", 1, 0}, {R::SceneInComment, "9 note", 1, 0}}},
      {"in a comment after text", Lines({"$S1", "One", "\t;see $S9", "Two", "$S2", "x"}), 1,
       {{R::CommentHidden, "1", 1, 2}, {R::SceneInsideLine, "9", 1, 0}, {R::SceneInComment, "9", 1, 0}}},
      {"after a printed ;", Lines({"$S1", ";$S9", "$S2", "x"}), 1,
       {{R::CommentPrinted, "1", 1, 1}, {R::SceneInsideLine, "9", 1, 0}}},
  });
}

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

TEST(CheckBriefing, DescentOneSceneNumbersWithAGap) {
  ExpectFindings({
      {"1, 2, 4, 5: four and five are never played",
       Lines({"$S1", "a", "$S2", "b", "$S4", "c", "$S5", "d"}), 1,
       {{R::SceneNumberGap, "4", 1, 0}, {R::SceneNumberGap, "5", 1, 0}}},
      {"no scene 1", Lines({"$S2", "a", "$S3", "b"}), 1,
       {{R::SceneNumberGap, "2", 1, 0}, {R::SceneNumberGap, "3", 1, 0}}},
      {"in any text order", Lines({"$S3", "c", "$S1", "a", "$S2", "b"}), 1, {}},
      {"a level's own scene after a gap in 1, 2, 3, ...: level 7 plays scene 12",
       Lines({"$S1 intro", "a", "$S2", "b", "$S12", "c"}), 1, {}},
      {"a repeated number leaves no gap", Lines({"$S1", "a", "$S1", "b", "$S2", "c"}), 1,
       {{R::DuplicateScene, "1", 1, 0}}},
      {"a last scene line the list does not show fills no gap", Lines({"$S1", "a", "$S3", "c"}) + "$S2", 1,
       {{R::SceneNumberGap, "3", 1, 0}, {R::CodeLineWithoutLineBreak, "2", 1, 0}}},
      {"Descent 2 finds scenes by level: levels 2 to 4 show none", "$S1\r\n" + D2Pair + "$S5\r\n" + D2Pair, 2,
       {{R::MissingLevelScene, "5", 1, 0}}},
  });
}

TEST(CheckBriefing, ACodeLineEndingTheTextWithoutALineBreak) {
  ExpectFindings({
      {"a code line", "$S1\r\nHello\r\n$F", 1, {{R::CodeLineWithoutLineBreak, "1", 1, 2}}},
      {"an unknown code drops its two characters, and the end marker ends the scene",
       "$S1\r\nHello\r\n$Q", 1, {{R::UnknownCode, "1", 1, 2}}},
      {"a comment line", "$S1\r\nHello\r\n;note", 1, {{R::CodeLineWithoutLineBreak, "1", 1, 2}}},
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
       {{R::ColorNumber, "1", 1, 2}, {R::PortColorNumber, "1", 1, 2}, {R::ColorNumber, "1", 2, 2},
        {R::PortColorNumber, "1", 2, 2}, {R::RestOfLineDropped, "1", 3, 1}, {R::ColorNumber, "1", 3, 2},
        {R::PortColorNumber, "1", 3, 2}, {R::ColorNumber, "2", 1, 1}, {R::PortColorNumber, "2", 1, 1}}},
      {"a hidden page marker is line 0 of its page", Lines({"$S1", "one", "$p", "two"}), 1,
       {{R::LowerCasePage, "1", 2, 0}}},
      {"a line's findings in the order of the rules", Lines({"$S1", "$B" + std::string(28, '\x93')}), 2,
       {{R::BitmapNameLength, "1", 1, 1}, {R::DeletedCharacter, "1", 1, 1}}},
      {"also for the rules over a whole scene", "$S1\r\n\x93Hello\r\n" + D2Pair, 2,
       {{R::TextBeforePicture, "1", 1, 1}, {R::DefaultBox, "1", 1, 1}, {R::DeletedCharacter, "1", 1, 1}}},
  });
}

TEST(CheckBriefing, OnlyScenesTheEditorLoadsHaveTheirPagesChecked) {
  ExpectFindings({
      {"text before the first scene is never shown", Lines({"$C9", "$S1", "$C2"}), 1, {}},
      {"a second scene of the same level never loads",
       Lines({"$S1", "$C9", "$S2", "two", "$S1", "$C9"}), 1,
       {{R::ColorNumber, "1", 1, 1}, {R::PortColorNumber, "1", 1, 1}, {R::DuplicateScene, "1", 1, 0}}},
      {"a level beyond 16 bits loads nothing", Lines({"$S1", "x", "$S40000", "$C9"}), 1,
       {{R::SceneNotInTable, "40000", 1, 0}}},
      // The game reads "$S1a" as scene 1, and plays it: what it finds there
      // stands on that entry's "$S" line, whose pages the editor does not show.
      {"a number followed by letters loads another scene",
       Lines({"$S1a", "$C9", "$S1", "$C3"}), 1,
       {{R::PortColorNumber, "1a", 1, 0}, {R::DuplicateScene, "1", 1, 0}, {R::ColorNumber, "1", 1, 1}}},
      {"a scene's own line is checked all the same", Lines({"$S1", "x", "$S1 \x8F", "$C9"}), 1,
       {{R::DuplicateScene, "1 \x8F", 1, 0}, {R::LineBreakCharacter, "1 \x8F", 1, 0}}},
  });
}

TEST(CheckBriefing, LowerCaseMarkersTheEditorListsAndTheGameDoesNot) {
  // The editor takes "$s" and "$p" for markers in any case; the games know
  // "$S" and "$P" only. Each case: what the editor lists (the scene list,
  // and the pages of the scene of level `level`), and what the check says.
  struct MarkerCase {
    const char* name;
    std::string text;
    std::vector<std::string> labels;
    std::int16_t level;
    int pages;
    std::vector<Where> expected;
  };
  const MarkerCase cases[] = {
      {"$s2 is a scene in the editor, text of scene 1 in the game", Lines({"$S1", "One", "$s2", "Two"}),
       {"1", "2"}, 2, 1, {{R::LowerCaseScene, "2", 1, 0}}},
      {"$S2 is a scene in both", Lines({"$S1", "One", "$S2", "Two"}), {"1", "2"}, 2, 1, {}},
      {"$p is a page break in the editor, two vanished characters in the game",
       Lines({"$S1", "One", "$p", "Two"}), {"1"}, 1, 2, {{R::LowerCasePage, "1", 2, 0}}},
      {"$P is one in both", Lines({"$S1", "One", "$P", "Two"}), {"1"}, 1, 2, {}},
      {"$p inside a line", Lines({"$S1", "One $p two"}), {"1"}, 1, 2, {{R::LowerCasePage, "1", 2, 1}}},
      {"$s1 first: the game has no scene 1 at all", Lines({"$s1", "One", "$S2", "Two"}), {"1", "2"}, 1, 1,
       {{R::LowerCaseScene, "1", 1, 0}, {R::SceneNumberGap, "2", 1, 0}}},
  };
  for (const MarkerCase& c : cases) {
    EXPECT_EQ(SceneLabels(c.text), c.labels) << c.name;
    const auto scene = FindScene(c.text, c.level);
    ASSERT_TRUE(scene) << c.name;
    EXPECT_EQ(CountPagesOf(Slice(c.text, scene->start, scene->end)), c.pages) << c.name;
    EXPECT_EQ(Found(c.text, 1), c.expected) << c.name;
  }
}

TEST(CheckBriefing, UnknownCodesAndTheirLetters) {
  // "$" and a character the game does not act on: both vanish, the rest of
  // the line is read on. "$" at a line's end takes the line break with it.
  ExpectFindings({
      {"a letter no code has", Lines({"$S1", "$Xtext", "Fine $$ and $;"}), 1, {{R::UnknownCode, "1", 1, 1}}},
      {"digits and blanks", Lines({"$S1", "Cost: $5", "$ x"}), 1,
       {{R::UnknownCode, "1", 1, 1}, {R::UnknownCode, "1", 1, 2}}},
      {"a code letter in lower case", Lines({"$S1", "$c2", "$f", "a $r3", "$o door"}), 1,
       {{R::LowerCaseCode, "1", 1, 1}, {R::LowerCaseCode, "1", 1, 2}, {R::LowerCaseCode, "1", 1, 3},
        {R::LowerCaseCode, "1", 1, 4}}},
      {"$ at the end of a line", Lines({"$S1", "one$", "two"}), 1, {{R::DollarAtLineEnd, "1", 1, 1}}},
      {"Descent 2 codes are unknown to Descent 1 only", "$S1\r\n" + D2Pair + Lines({"$U1", "$:F:"}), 2, {}},
      {"inside a comment nothing is read", Lines({"$S1", "One", ";$X $c"}), 1, {}},
  });
}

TEST(CheckBriefing, NumberCodesWithoutDigitsOnTheirLine) {
  // The game reads a number after blanks and line breaks: a bare code takes
  // the next line's number and that line with it.
  ExpectFindings({
      {"$C takes the next line", Lines({"$S1", "$C", "2 eaten", "Text"}), 1,
       {{R::NumberFromNextLine, "1", 1, 1}, {R::ColorNumber, "1", 1, 1}}},
      {"$T too", Lines({"$S1", "$T", "45", "Text"}), 1,
       {{R::NumberFromNextLine, "1", 1, 1}, {R::TabWithoutNumber, "1", 1, 1}}},
      {"Descent 1's $R", Lines({"$S1", "$R", " 3 robots", "Text"}), 1, {{R::NumberFromNextLine, "1", 1, 1}}},
      {"$U", "$S1\r\n" + D2Pair + Lines({"$U", "1", "Text"}), 2, {{R::NumberFromNextLine, "1", 1, 3}}},
      {"a next line without digits stays", Lines({"$S1", "$C", "Text"}), 1,
       {{R::ColorNumber, "1", 1, 1}, {R::PortColorNumber, "1", 1, 1}}},
      {"the number on the code's line", Lines({"$S1", "$C2", "3 stays", "$T 5", "6"}), 1, {}},
      {"Descent 2's $R reads a letter", "$S1\r\n" + D2Pair + Lines({"$RA", "3"}), 2, {}},
  });
}

TEST(CheckBriefing, CommentsAndBackslashes) {
  // ";" starts a comment right after a line break or a code's line only;
  // a tab or an unknown code before it keeps that. "\" is never drawn, and
  // at a line's end it takes the line break away.
  ExpectFindings({
      {"comment lines", Lines({"$S1", "Text", ";note", "$C2", ";note"}), 1, {}},
      {"on the scene's first line it is printed", Lines({"$S1", ";note", "Text"}), 1,
       {{R::CommentPrinted, "1", 1, 1}}},
      {"after blanks it is printed", Lines({"$S1", "Text", "  ;note"}), 1, {{R::CommentPrinted, "1", 1, 2}}},
      {"on a later page's first line it is a comment", Lines({"$S1", "Text", "$P", ";note"}), 1, {}},
      {"after a tab it hides the line", Lines({"$S1", "Text", "\t;note", "\tx;y"}), 1,
       {{R::CommentHidden, "1", 1, 2}}},
      {"after an unknown code too", Lines({"$S1", "Text", "$X;note"}), 1,
       {{R::UnknownCode, "1", 1, 2}, {R::CommentHidden, "1", 1, 2}}},
      {"a line joined by \\ starting with ;", Lines({"$S1", "Text\\", ";note", "Text"}), 1,
       {{R::LineJoin, "1", 1, 1}}},
      {"\\ inside a line", Lines({"$S1", "C:\\DESCENT", "a\\b\\c"}), 1,
       {{R::HiddenBackslash, "1", 1, 1}, {R::HiddenBackslash, "1", 1, 2}}},
      {"\\ on a code's line is eaten with it", Lines({"$S1", "$C2 \\", ";x\\"}), 1,
       {{R::RestOfLineDropped, "1", 1, 1}}},
      {"\\ then a blank joins nothing", Lines({"$S1", "a\\ ", "b"}), 1, {{R::HiddenBackslash, "1", 1, 1}}},
  });
}

TEST(CheckBriefing, PagesPastTheBottomOfTheBox) {
  // Descent 1's scene 1 has the box (13, 140, 290, 59): the line advance is
  // 8, so the 8th line break passes the bottom. The pair's Descent 2 box
  // (8, 8, 300, 190) takes 23 line breaks, its default box 23 as well (its
  // first page starting 8 above it). Exact with the fallback font too: line
  // counts do not depend on widths.
  ExpectFindings({
      {"seven lines fit", "$S1\r\n" + Block(7, 5), 1, {}},
      {"the eighth line break reloads and overprints", "$S1\r\n" + Block(9, 5), 1,
       {{R::BottomOverprint, "1", 1, 8}}},
      {"codes and comments are no line breaks", "$S1\r\n" + Block(7, 5) + Lines({"$C2", ";x", "$F", "$F"}), 1,
       {}},
      {"\\ joins, $Z line breaks move nothing", "$S1\r\n" + D2Pair + Block(22, 5) + Lines({"a\\", "b", "$Zx.pcx"}), 2,
       {{R::LineJoin, "1", 1, 25}}},
      {"the 24th line break in Descent 2's box", "$S1\r\n" + D2Pair + Block(24, 5), 2,
       {{R::BottomOverprint, "1", 1, 26}}},
      {"every time it passes again", "$S1\r\n" + Block(17, 5), 1,
       {{R::BottomOverprint, "1", 1, 8}, {R::BottomOverprint, "1", 1, 16}}},
      {"each page starts at the top", "$S1\r\n" + Block(7, 5) + "$P\r\n" + Block(7, 5), 1, {}},
      {"in the default box the reload finds no picture: the briefing closes",
       "$S1\r\n$Zx.pcx\r\n" + Block(24, 5), 2,
       {{R::DefaultBox, "1", 1, 2}, {R::BottomOverprint, "1", 1, 25}, {R::ReloadFails, "1", 1, 25}}},
      {"a spinning robot shown at the reload", Lines({"$S1", "$R3"}) + Block(8, 5), 1,
       {{R::BottomOverprint, "1", 1, 9}, {R::RobotCrashRisk, "1", 1, 9}}},
      {"or at a picture after it", Lines({"$S1", "$R3", "Text", "$Bmoon01", "$P", "$Bmoon01"}), 1,
       {{R::RobotCrashRisk, "1", 1, 3}}},
  });
}

TEST(CheckBriefing, LinesWiderThanTheBox) {
  // With the game's font the widths are exact: 10 pixels a character here.
  // The pair's box starts at x 8 and is 300 wide: the 31st character takes
  // the pen past its right edge. Without the game's font the fallback font
  // measures, and the finding says it is approximate.
  const GameFont ten = TenWide();
  const CheckOptions exact{&ten};
  const std::string head = "$S1\r\n" + D2Pair;
  const struct {
    const char* name;
    std::string text;
    const CheckOptions& options;
    std::vector<Where> expected;
  } cases[] = {
      {"30 characters fit", head + Block(1, 30), exact, {}},
      {"31 do not", head + Block(1, 31), exact, {{R::LineTooWide, "1", 1, 3}}},
      {"one finding for a line broken twice", head + Block(1, 70), exact, {{R::LineTooWide, "1", 1, 3}}},
      {"a tab jumps to its stop", head + Lines({"$T 250", "\t123456"}), exact, {{R::LineTooWide, "1", 1, 4}}},
      {"codes take no width", head + Lines({"$C2", "a$Xb$$" + std::string(25, 'c')}), exact,
       {{R::UnknownCode, "1", 1, 4}}},
      {"broken below the bottom, the page ends", head + Block(23, 5) + Block(1, 31), exact,
       {{R::LineTooWide, "1", 1, 26}, {R::PageEndsAtBottom, "1", 1, 26}}},
      {"the fallback font: approximate", head + Block(1, 100), {}, {{R::LineTooWideApproximate, "1", 1, 3}}},
      {"short lines fit by either", head + Block(2, 20), {}, {}},
      {"and its page end", head + Block(23, 5) + Block(1, 100), {},
       {{R::LineTooWideApproximate, "1", 1, 26}, {R::PageEndsAtBottomApproximate, "1", 1, 26}}},
  };
  for (const auto& c : cases) {
    std::vector<Where> found;
    for (const Finding& f : CheckBriefing(c.text, 2, c.options)) found.push_back(WhereOf(f, c.text));
    EXPECT_EQ(found, c.expected) << c.name;
  }
}

TEST(CheckBriefing, ScenesTheGamePlays) {
  // Descent 1 plays its table's messages level by level and stops at the
  // first one missing; Descent 2 plays scene n at level n. The game's scene
  // search reads a header's number as the game reads numbers.
  ExpectFindings({
      {"Descent 1: level 1 plays 1 to 5", Lines({"$S1", "a", "$S2", "b", "$S3", "c", "$S4", "d", "$S5", "e"}), 1,
       {}},
      {"a gap in level 1's messages", Lines({"$S1", "a", "$S3", "c", "$S6", "f"}), 1,
       {{R::SceneNumberGap, "3", 1, 0}}},
      {"level 6 plays 10 and 11: 11 without 10 is never shown", Lines({"$S1", "a", "$S11", "k"}), 1,
       {{R::SceneNumberGap, "11", 1, 0}}},
      {"level 7 plays 12 alone", Lines({"$S1", "a", "$S12", "l"}), 1, {}},
      {"secret levels play 38 to 40", Lines({"$S1", "a", "$S40", "x", "$S41", "y"}), 1,
       {{R::SceneNotInTable, "41", 1, 0}}},
      // "$S01" is scene 1 for the game, and an end marker for the editor,
      // which keeps "01" as a line of the scene before.
      {"only the first of a number plays", Lines({"$S1", "a", "$S01", "b", "$S1 again", "c"}), 1,
       {{R::DuplicateScene, "1", 1, 2}, {R::DuplicateScene, "1 again", 1, 0}}},
      {"Descent 2: every level its scene", "$S1\r\n" + D2Pair + "$S2\r\n" + D2Pair + "$S3\r\n" + D2Pair, 2, {}},
      {"Descent 2: level 1 missing", "$S2\r\n" + D2Pair + "$S3\r\n" + D2Pair, 2,
       {{R::MissingLevelScene, "2", 1, 0}}},
      {"Descent 2: a duplicate", "$S1\r\n" + D2Pair + "$S1\r\n" + D2Pair, 2, {{R::DuplicateScene, "1", 1, 0}}},
  });
}

TEST(CheckFile, ScenesThatNoSFollows) {
  // The game ends a scene at a "$S" it processes and reads on past the end
  // of the file without one: looked at in the file as read, before the
  // editor strips its end marker (Save always writes one).
  struct FileCase {
    const char* name;
    std::string file;
    std::vector<Where> expected;
  };
  const FileCase cases[] = {
      {"the end marker", "$S1\r\nOne\r\n$S", {}},
      {"a next scene", "$S1\r\nOne\r\n$S2\r\nTwo\r\n$S", {}},
      {"no end marker", "$S1\r\nOne\r\n", {{R::SceneOverrun, "1", 1, 0}}},
      {"the last scene without one", "$S1\r\nOne\r\n$S2\r\nTwo\r\n", {{R::SceneOverrun, "2", 1, 0}}},
      {"the marker in a comment", "$S1\r\nOne\r\n;$S\r\n", {{R::SceneOverrun, "1", 1, 0}}},
      {"the marker eaten by a code's line", "$S1\r\nOne\r\n$C2 $S\r\n",
       {{R::SceneOverrun, "1", 1, 0}, {R::RestOfLineDropped, "1", 1, 2}}},
      {"the marker in lower case", "$S1\r\nOne\r\n$s", {{R::SceneOverrun, "1", 1, 0}}},
      {"\"$$S\"", "$S1\r\nOne $$S\r\n", {{R::SceneOverrun, "1", 1, 0}}},
      {"a scene no level plays is not read", "$S1\r\nOne\r\n$S41\r\nx\r\n", {{R::SceneNotInTable, "41", 1, 0}}},
  };
  for (const FileCase& c : cases) {
    std::vector<Where> found;
    for (const Finding& f : CheckFile(c.file, 1)) found.push_back(WhereOf(f, BriefingOf(c.file)));
    EXPECT_EQ(found, c.expected) << c.name;
  }
}

TEST(CheckFile, PlacesInTheFileAreFoundInTheBriefing) {
  // What the editor strips as end markers is gone from the briefing; a
  // finding in the text after one stands where that text shows.
  struct FileCase {
    const char* name;
    std::string file;
    std::vector<Where> expected;
    std::vector<std::int32_t> positions;
  };
  const FileCase cases[] = {
      {"text after an end marker mid-file is in no scene of the game", "$S1\r\nOne\r\n$S\r\n$Q\r\n$S", {}, {}},
      {"a scene whose $S the editor strips shows in the scene before", "$S1\r\nOne\r\n$S 2\r\n$Q\r\n$S",
       {{R::UnknownCode, "1", 1, 3}}, {15}},
      {"an end marker in a line of text", "$S1\r\nOne $Sx\r\n$S", {{R::SceneInsideLine, "1", 1, 1}}, {6}},
      {"and back: the editor's marker and a printed comment after a stripped $S",
       "$S1\r\nA\r\n$S 2\r\n ;c\r\n$p\r\nB\r\n$S",
       {{R::CommentPrinted, "1", 1, 3}, {R::LowerCasePage, "1", 2, 0}}, {13, 18}},
  };
  for (const FileCase& c : cases) {
    std::vector<Where> found;
    std::vector<std::int32_t> positions;
    for (const Finding& f : CheckFile(c.file, 1)) {
      found.push_back(WhereOf(f, BriefingOf(c.file)));
      positions.push_back(f.position);
    }
    EXPECT_EQ(found, c.expected) << c.name;
    EXPECT_EQ(positions, c.positions) << c.name;
  }
}

TEST(CheckBriefing, FindingsTellTheirEntryAsTheSceneListShowsIt) {
  // A finding holds where its entry's label stands, not a copy: the label is
  // read from the briefing it was found in, as the list shows it.
  std::string many = "$S1\r\n";
  for (int i = 0; i < 2000; ++i) many += "$S1";
  const struct {
    const char* name;
    std::string text;
    std::string label;
  } cases[] = {
      {"a label holding an end marker the editor would strip on reading", "$S1 x$Sy\r\n$x\r\n", "1 x$Sy"},
      {"a last line of scene markers", many, many.substr(7)},
  };
  for (const auto& c : cases) {
    const auto findings = CheckBriefing(c.text, 1);
    ASSERT_FALSE(findings.empty()) << c.name;
    EXPECT_EQ(SceneOf(findings.back(), c.text), c.label) << c.name;
    EXPECT_LE(sizeof(Finding), 8 * sizeof(std::int32_t)) << c.name << ": a finding holds no text";
  }
}

TEST(CheckRules, EachRuleHasOneEntryAndAMessageOfItsOwn) {
  std::set<std::string_view> messages;
  for (const CheckRuleEntry& entry : CheckRules) {
    EXPECT_EQ(&EntryOf(entry.rule), &entry) << words::MessageOf(entry.rule);
    EXPECT_TRUE(messages.insert(words::MessageOf(entry.rule)).second) << words::MessageOf(entry.rule);
  }
  EXPECT_EQ(words::CheckMessages.size(), CheckRules.size()) << "one message for each rule";
}

TEST(FindingText, NamesSceneEntryPageAndLine) {
  const std::string briefing = "$S5 reactor\r\nOne\r\n";
  EXPECT_EQ(words::FindingText({CheckRule::TabWithoutNumber, {3, 12}, 2, 3, 40}, briefing),
            "scene 5 reactor, page 2, line 3: tab length without a number");
}

// ---- The command ------------------------------------------------------------

using quillon::testing::TempDir;
using quillon::testing::WriteFile;

using CliRun = quillon::testing::ProgramRun;

CliRun Cli(std::vector<std::string> args) { return quillon::testing::RunProgram(QUILLON_CLI, std::move(args)); }

std::string Fixture(std::string_view name) {
  return std::string(QUILLON_CHECK_FIXTURES) + "/" + std::string(name);
}

std::string Line(std::string_view location, CheckRule rule) {
  return std::string(location) + ": " + std::string(words::MessageOf(rule)) + "\n";
}

// A game folder whose small font is fixed-width, 10 pixels a character.
void WriteGameFolder(const std::string& folder) {
  quillon::testing::FontSpec font;
  font.width = 10;
  font.height = 6;
  font.first = ' ';
  font.last = '~';
  font.glyphs.assign(font.last - font.first + 1, std::vector<std::string>(6, std::string(10, '#')));
  WriteFile(folder + "/font3-1.fnt", quillon::testing::PsfnBytes(font));
}

TEST(CheckCommand, EachFixtureShowsExactlyItsFinding) {
  // Each fixture holds one thing the games misread. Some bring a finding or
  // two along that the same thing causes: a page of 2049 characters can
  // only be reached by printing over the page from the top of its box; a
  // "$S2" inside a line is the game's scene 2, so the real one comes second;
  // a line broken below the box's bottom is a line too wide.
  struct Found {
    const char* location;
    CheckRule rule;
  };
  struct FixtureCase {
    const char* file;
    CheckRule rule;              // the rule the fixture is for
    std::vector<Found> findings;  // all it shows, in order
    bool gameFont = false;       // checked with --game-data
  };
  const FixtureCase cases[] = {
      {"lower_case_scene.txb", R::LowerCaseScene, {{"scene 2, page 1, line 0", R::LowerCaseScene}}},
      {"lower_case_page.txb", R::LowerCasePage, {{"scene 1, page 2, line 0", R::LowerCasePage}}},
      {"lower_case_code.txb", R::LowerCaseCode, {{"scene 1, page 1, line 1", R::LowerCaseCode}}},
      {"unknown_code.txb", R::UnknownCode, {{"scene 1, page 1, line 1", R::UnknownCode}}},
      {"dollar_at_line_end.txb", R::DollarAtLineEnd, {{"scene 1, page 1, line 1", R::DollarAtLineEnd}}},
      {"descent2_code.txb", R::Descent2Code, {{"scene 1, page 1, line 1", R::Descent2Code}}},
      {"number_from_next_line.txb", R::NumberFromNextLine,
       {{"scene 1, page 1, line 1", R::NumberFromNextLine}}},
      {"colour_number.txb", R::ColorNumber, {{"scene 1, page 1, line 2", R::ColorNumber}}},
      {"port_colour_number.txb", R::PortColorNumber, {{"scene 1, page 1, line 3", R::PortColorNumber}}},
      {"robot_identifier.txb", R::RobotIdentifier, {{"scene 1, page 1, line 4", R::RobotIdentifier}}},
      {"tab_without_number.txb", R::TabWithoutNumber, {{"scene 1, page 1, line 1", R::TabWithoutNumber}}},
      {"rest_of_line_dropped.txb", R::RestOfLineDropped, {{"scene 1, page 1, line 1", R::RestOfLineDropped}}},
      {"comment_printed.txb", R::CommentPrinted, {{"scene 1, page 1, line 1", R::CommentPrinted}}},
      {"comment_hidden.txb", R::CommentHidden, {{"scene 1, page 1, line 2", R::CommentHidden}}},
      {"line_join.txb", R::LineJoin, {{"scene 1, page 1, line 1", R::LineJoin}}},
      {"hidden_backslash.txb", R::HiddenBackslash, {{"scene 1, page 1, line 1", R::HiddenBackslash}}},
      {"text_before_picture.txb", R::TextBeforePicture, {{"scene 1, page 1, line 2", R::TextBeforePicture}}},
      {"picture_name.txb", R::PictureName, {{"scene 1, page 1, line 2", R::PictureName}}},
      {"default_box.txb", R::DefaultBox, {{"scene 1, page 1, line 2", R::DefaultBox}}},
      {"box_line_shape.txb", R::BoxLineShape, {{"scene 1, page 1, line 1", R::BoxLineShape}}},
      {"box_slot.txb", R::BoxSlot, {{"scene 1, page 1, line 1", R::BoxSlot}}},
      {"undefined_slot.txb", R::UndefinedSlot, {{"scene 1, page 1, line 3", R::UndefinedSlot}}},
      {"margin_picture_name.txb", R::MarginPictureNameLength,
       {{"scene 1, page 1, line 1", R::MarginPictureNameLength}}},
      {"bitmap_name.txb", R::BitmapNameLength, {{"scene 1, page 1, line 1", R::BitmapNameLength}}},
      {"texture_name.txb", R::TextureNameLength, {{"scene 1, page 1, line 1", R::TextureNameLength}}},
      {"line_too_wide.txb", R::LineTooWide, {{"scene 1, page 1, line 3", R::LineTooWide}}, true},
      {"line_too_wide_approximate.txb", R::LineTooWideApproximate,
       {{"scene 1, page 1, line 3", R::LineTooWideApproximate}}},
      {"page_ends_at_bottom.txb", R::PageEndsAtBottom,
       {{"scene 1, page 1, line 26", R::LineTooWide}, {"scene 1, page 1, line 26", R::PageEndsAtBottom}}, true},
      {"page_ends_at_bottom_approximate.txb", R::PageEndsAtBottomApproximate,
       {{"scene 1, page 1, line 26", R::LineTooWideApproximate},
        {"scene 1, page 1, line 26", R::PageEndsAtBottomApproximate}}},
      {"bottom_overprint.txb", R::BottomOverprint, {{"scene 1, page 1, line 8", R::BottomOverprint}}},
      {"reload_fails.txb", R::ReloadFails,
       {{"scene 1, page 1, line 2", R::DefaultBox}, {"scene 1, page 1, line 25", R::BottomOverprint},
        {"scene 1, page 1, line 25", R::ReloadFails}}},
      {"robot_crash_risk.txb", R::RobotCrashRisk, {{"scene 1, page 1, line 3", R::RobotCrashRisk}}},
      {"page_length.txb", R::PageLength,
       {{"scene 1, page 1, line 10", R::BottomOverprint}, {"scene 1, page 1, line 19", R::BottomOverprint},
        {"scene 1, page 1, line 28", R::BottomOverprint}, {"scene 1, page 1, line 37", R::BottomOverprint},
        {"scene 1, page 1, line 45", R::BottomOverprint}, {"scene 1, page 1, line 46", R::PageLength}}},
      {"scene_inside_line.txb", R::SceneInsideLine,
       {{"scene 2 million credits., page 1, line 0", R::SceneInsideLine},
        {"scene 2, page 1, line 0", R::DuplicateScene}}},
      {"scene_in_comment.txb", R::SceneInComment,
       {{"scene 9 note, page 1, line 0", R::SceneInsideLine}, {"scene 9 note, page 1, line 0", R::SceneInComment}}},
      {"duplicate_scene.txb", R::DuplicateScene, {{"scene 1, page 1, line 0", R::DuplicateScene}}},
      {"scene_number_gap.txb", R::SceneNumberGap, {{"scene 4, page 1, line 0", R::SceneNumberGap}}},
      {"scene_not_in_table.txb", R::SceneNotInTable, {{"scene 41, page 1, line 0", R::SceneNotInTable}}},
      {"missing_level_scene.txb", R::MissingLevelScene, {{"scene 3, page 1, line 0", R::MissingLevelScene}}},
      {"scene_overrun.txb", R::SceneOverrun, {{"scene 1, page 1, line 0", R::SceneOverrun}}},
      {"line_break_character.txt", R::LineBreakCharacter, {{"scene 1, page 1, line 1", R::LineBreakCharacter}}},
      {"deleted_character.txb", R::DeletedCharacter, {{"scene 1, page 1, line 4", R::DeletedCharacter}}},
      {"reads_past_end.txb", R::ReadsPastEnd,
       {{"scene 1, page 1, line 2", R::BoxLineShape}, {"scene 1, page 1, line 2", R::ReadsPastEnd}}},
      {"code_line_without_line_break.txb", R::CodeLineWithoutLineBreak,
       {{"scene 1, page 1, line 2", R::CodeLineWithoutLineBreak}}},
  };
  TempDir game;
  WriteGameFolder(game.path().string());
  std::set<CheckRule> shown;
  for (const FixtureCase& c : cases) {
    std::vector<std::string> args{"check", Fixture(c.file)};
    if (c.gameFont) args.insert(args.end(), {"--game-data", game.path().string()});
    const CliRun run = Cli(args);
    std::string expected;
    bool holdsItsRule = false;
    for (const Found& f : c.findings) {
      expected += Line(f.location, f.rule);
      holdsItsRule = holdsItsRule || f.rule == c.rule;
    }
    expected += c.findings.size() == 1 ? "1 finding\n" : std::to_string(c.findings.size()) + " findings\n";
    EXPECT_TRUE(holdsItsRule) << c.file;
    EXPECT_EQ(run.status, 1) << c.file;
    EXPECT_EQ(run.out, expected) << c.file;
    EXPECT_EQ(run.err, "") << c.file;
    shown.insert(c.rule);
  }
  for (const CheckRuleEntry& entry : CheckRules) {
    EXPECT_TRUE(shown.count(entry.rule)) << "no fixture shows: " << words::MessageOf(entry.rule);
  }
}

TEST(CheckCommand, BriefingsAsTheEditorWritesThemHaveNoFinding) {
  // But for the one place where the port differs from the original game:
  // Descent 2's eighth colour, which the editor offers and the port clamps.
  const struct {
    const char* file;
    std::string out;
  } cases[] = {
      {"clean_descent1.txb", "0 findings\n"},
      {"clean_descent2.txb", Line("scene 2, page 1, line 4", R::PortColorNumber) + "1 finding\n"},
  };
  for (const auto& c : cases) {
    const CliRun run = Cli({"check", Fixture(c.file)});
    EXPECT_EQ(run.status, c.out == "0 findings\n" ? 0 : 1) << c.file;
    EXPECT_EQ(run.out, c.out) << c.file;
    EXPECT_EQ(run.err, "") << c.file;
  }
}

TEST(CheckCommand, ModeOptionNamesTheGame) {
  // The Descent 1 briefing read as Descent 2: its text before any "$Z" and
  // "$D", and $R12, whose identifier Descent 2 reads as the letter "1".
  const CliRun run = Cli({"check", Fixture("clean_descent1.txb"), "--mode", "D2"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, Line("scene 1, page 1, line 4", R::TextBeforePicture) +
                         Line("scene 1, page 1, line 4", R::DefaultBox) +
                         Line("scene 1, page 1, line 5", R::RobotIdentifier) +
                         Line("scene 2, page 1, line 2", R::TextBeforePicture) +
                         Line("scene 2, page 1, line 2", R::DefaultBox) + "5 findings\n");
  const CliRun asDescent1 = Cli({"check", Fixture("clean_descent1.txb"), "--mode", "D2", "--mode", "D1"});
  EXPECT_EQ(asDescent1.status, 0) << "the last --mode counts";
  EXPECT_EQ(asDescent1.out, "0 findings\n");
}

TEST(CheckCommand, SeveralFilesEachUnderItsName) {
  TempDir dir;
  const std::string missing = dir / "missing.txb";
  const CliRun run = Cli({"check", Fixture("clean_descent1.txb"), Fixture("colour_number.txb"), missing,
                          Fixture("reload_fails.txb")});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, Fixture("clean_descent1.txb") + ":\n  0 findings\n" +  //
                         Fixture("colour_number.txb") + ":\n  " + Line("scene 1, page 1, line 2", R::ColorNumber) +
                         "  1 finding\n" +  //
                         missing + ":\n  not read\n" +  //
                         Fixture("reload_fails.txb") + ":\n  " + Line("scene 1, page 1, line 2", R::DefaultBox) +
                         "  " + Line("scene 1, page 1, line 25", R::BottomOverprint) + "  " +
                         Line("scene 1, page 1, line 25", R::ReloadFails) + "  3 findings\n" +
                         "4 files: 4 findings in 2 files, 1 file not read\n");
  EXPECT_EQ(run.err, missing + ": Error #2, No such file or directory\n");

  const CliRun clean = Cli({"check", Fixture("clean_descent1.txb"), Fixture("clean_descent1.txb")});
  EXPECT_EQ(clean.status, 0);
  EXPECT_EQ(clean.out, Fixture("clean_descent1.txb") + ":\n  0 findings\n" + Fixture("clean_descent1.txb") +
                           ":\n  0 findings\n2 files: 0 findings in 0 files\n");
  // Each file's game is its own unless --mode names one.
  const CliRun modes = Cli({"check", Fixture("clean_descent1.txb"), Fixture("default_box.txb")});
  EXPECT_EQ(modes.out, Fixture("clean_descent1.txb") + ":\n  0 findings\n" + Fixture("default_box.txb") + ":\n  " +
                           Line("scene 1, page 1, line 2", R::DefaultBox) + "  1 finding\n" +
                           "2 files: 1 finding in 1 file\n");
}

TEST(CheckCommand, JsonLinesForScripts) {
  const CliRun run = Cli({"check", Fixture("reload_fails.txb"), Fixture("clean_descent1.txb"), "--format", "json"});
  EXPECT_EQ(run.status, 1);
  const std::string file = Fixture("reload_fails.txb");
  const auto json = [&](int line, CheckRule rule) {
    return "{\"file\":\"" + file + "\",\"scene\":\"1\",\"page\":1,\"line\":" + std::to_string(line) +
           ",\"rule\":\"" + std::string(EntryOf(rule).id) + "\",\"message\":\"" +
           std::string(words::MessageOf(rule)) + "\"}\n";
  };
  EXPECT_EQ(run.out, json(2, R::DefaultBox) + json(25, R::BottomOverprint) + json(25, R::ReloadFails));
  EXPECT_EQ(run.err, "");
  const CliRun clean = Cli({"check", Fixture("clean_descent1.txb"), "--format", "json"});
  EXPECT_EQ(clean.status, 0);
  EXPECT_EQ(clean.out, "");
  EXPECT_EQ(Cli({"check", Fixture("clean_descent1.txb"), "--format", "text"}).out, "0 findings\n");
}

// Far more output than one write takes, each line naming a long label: every
// line comes out whole and in order, in both forms, and the count after them.
TEST(CheckCommand, ManyFindingsOnALongLabelComeOutWhole) {
  TempDir dir;
  const std::string label = "1 " + std::string(2000, 'L');
  constexpr int Pages = 300;
  std::string text = "$S" + label + "\r\n$x\r\n";
  for (int page = 2; page <= Pages; ++page) text += "$P\r\n$x\r\n";
  text += "$S";
  const std::string path = dir / "long.txt";
  WriteFile(path, text);
  const std::string message(words::MessageOf(R::UnknownCode));
  std::string escaped;
  for (const char c : message) {
    if (c == '"') escaped += '\\';
    escaped += c;
  }
  std::string expectedText, expectedJson;
  for (int page = 1; page <= Pages; ++page) {
    expectedText += "scene " + label + ", page " + std::to_string(page) + ", line 1: " + message + "\n";
    expectedJson += "{\"file\":\"" + path + "\",\"scene\":\"" + label + "\",\"page\":" + std::to_string(page) +
                    ",\"line\":1,\"rule\":\"unknown-code\",\"message\":\"" + escaped + "\"}\n";
  }
  expectedText += "300 findings\n";
  EXPECT_EQ(Cli({"check", path, "--mode", "D1"}).out, expectedText);
  EXPECT_EQ(Cli({"check", path, "--mode", "D1", "--format", "json"}).out, expectedJson);
}

TEST(CheckCommand, JsonStringsOfAnyBytes) {
  // File names and scene labels are bytes: valid UTF-8 stays as it is, any
  // other byte is written as \u00XX, its Latin-1 reading; quotes,
  // backslashes and control characters are escaped.
  TempDir dir;
  const struct {
    std::string name;   // the file's name in the folder
    std::string label;  // the scene's label
    std::string file;   // as the JSON writes the name
    std::string scene;  // as it writes the label
  } cases[] = {
      {"plain.txt", "1", "plain.txt", "1"},
      {"caf\xc3\xa9.txt", "1 caf\xc3\xa9", "caf\xc3\xa9.txt", "1 caf\xc3\xa9"},
      {"caf\xe9.txt", "1 caf\xe9", "caf\\u00e9.txt", "1 caf\\u00e9"},
      {"q\"b\\s.txt", "1 \"x\"\\", "q\\\"b\\\\s.txt", "1 \\\"x\\\"\\\\"},
      {"tab\tnl\n.txt", "1 \x01", "tab\\u0009nl\\u000a.txt", "1 \\u0001"},
      {"cut\xe2\x82.txt", "1 \xed\xa0\x80", "cut\\u00e2\\u0082.txt", "1 \\u00ed\\u00a0\\u0080"},
  };
  for (const auto& c : cases) {
    WriteFile(dir / c.name, "$S" + c.label + "\r\n$Q\r\n$S");
    const CliRun run = Cli({"check", dir / c.name, "--format", "json"});
    const std::string file = dir.path().string() + "/" + c.file;
    EXPECT_EQ(run.out, "{\"file\":\"" + file + "\",\"scene\":\"" + c.scene +
                           "\",\"page\":1,\"line\":1,\"rule\":\"unknown-code\",\"message\":\"\\\"$\\\" and a "
                           "character that is no code of the game: the game drops both\"}\n")
        << c.file;
  }
}

TEST(CheckCommand, GameDataMeasuresWithTheGamesFont) {
  TempDir game;
  WriteGameFolder(game.path().string());
  TempDir empty;
  const std::string wide = Fixture("line_too_wide.txb");
  const std::string longer = Fixture("line_too_wide_approximate.txb");
  const struct {
    std::vector<std::string> args;
    std::string out;
    std::string err;
  } cases[] = {
      // 43 characters of 10 pixels pass the box's 300; the fallback font's
      // narrower glyphs do not.
      {{"check", wide, "--game-data", game.path().string()}, Line("scene 1, page 1, line 3", R::LineTooWide) + "1 finding\n", ""},
      {{"check", wide}, "0 findings\n", ""},
      {{"check", longer, "--game-data", game.path().string()}, Line("scene 1, page 1, line 3", R::LineTooWide) + "1 finding\n",
       ""},
      {{"check", longer}, Line("scene 1, page 1, line 3", R::LineTooWideApproximate) + "1 finding\n", ""},
      {{"check", longer, "--game-data", empty.path().string()},
       Line("scene 1, page 1, line 3", R::LineTooWideApproximate) + "1 finding\n",
       "no font of the game in " + empty.path().string() + ": line widths are measured with the fallback font\n"},
  };
  for (const auto& c : cases) {
    const CliRun run = Cli(c.args);
    EXPECT_EQ(run.out, c.out) << c.args.back();
    EXPECT_EQ(run.err, c.err) << c.args.back();
  }
}

TEST(CheckCommand, APlainFileIsReadAsItsBytesAre) {
  // Descent 1 draws the CR of each CR LF of a plain file: 30 characters fill
  // the 300-wide box of scene 5 with the 10-pixel font, and the CR passes its
  // edge; "\" before it joins nothing. A file of LF line ends holds no CR.
  // Descent 2 deletes them all: 25 characters fill its 257-wide box. Scenes
  // 1 to 4 come first, as Descent 1 plays them before 5.
  TempDir dir, game;
  WriteGameFolder(game.path().string());
  const std::string full(30, 'x');
  const struct {
    const char* name;
    std::string bytes;
    const char* mode;
    std::string out;
  } cases[] = {
      {"CR LF, Descent 1", "$S1\r\n$S2\r\n$S3\r\n$S4\r\n$S5\r\n" + full + "\r\nA\\\r\nB\r\n$S", "D1",
       Line("scene 5, page 1, line 1", R::LineTooWide) + Line("scene 5, page 1, line 2", R::HiddenBackslash) +
           "2 findings\n"},
      {"LF, Descent 1", "$S1\n$S2\n$S3\n$S4\n$S5\n" + full + "\nA\\\nB\n$S", "D1",
       Line("scene 5, page 1, line 2", R::LineJoin) + "1 finding\n"},
      {"CR LF, Descent 2", "$S1\r\n$Zp.pcx\r\n$U0\r\n" + std::string(25, 'x') + "\r\n$S", "D2", "0 findings\n"},
  };
  for (const auto& c : cases) {
    WriteFile(dir / "b.tex", c.bytes);
    const CliRun run =
        Cli({"check", dir / "b.tex", "--plain", "--mode", c.mode, "--game-data", game.path().string()});
    EXPECT_EQ(run.out, c.out) << c.name;
  }
}

TEST(CheckCommand, GameDataTellsTheSharewareTable) {
  // The shareware Descent 1 plays its own table of screens, known by the
  // size of its descent.hog: message 11 at level 7, nothing beyond; the full
  // game plays message 12 at level 7.
  TempDir dir;
  WriteFile(dir / "briefing.txt", "$S1\r\nOne\r\n$S12\r\nTwelve\r\n$S");
  const struct {
    const char* name;
    std::uintmax_t hogSize;
    std::string out;
  } cases[] = {
      {"shareware", 2339773, Line("scene 12, page 1, line 0", R::SceneNotInTable) + "1 finding\n"},
      {"shareware, the other release", 2365676, Line("scene 12, page 1, line 0", R::SceneNotInTable) + "1 finding\n"},
      {"full", 2339774, "0 findings\n"},
  };
  for (const auto& c : cases) {
    TempDir game;
    WriteGameFolder(game.path().string());
    WriteFile(game / "descent.hog", "DHF");
    std::filesystem::resize_file(game / "descent.hog", c.hogSize);
    const CliRun run = Cli({"check", dir / "briefing.txt", "--game-data", game.path().string()});
    EXPECT_EQ(run.out, c.out) << c.name;
  }
  EXPECT_EQ(Cli({"check", dir / "briefing.txt"}).out, "0 findings\n") << "the full table without game data";
}

TEST(CheckCommand, ReadersFailuresAndUsageErrors) {
  TempDir dir;
  WriteFile(dir / "no_scene.txt", "Just text\r\n");
  struct Failing {
    std::vector<std::string> args;
    const char* err;
  };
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
  const std::vector<std::string> wrong[] = {
      {"check"},
      {"check", Fixture("clean_descent1.txb"), "--mode", "D3"},
      {"check", Fixture("clean_descent1.txb"), "--mode", "d1"},
      {"check", Fixture("clean_descent1.txb"), "--mode"},
      {"check", dir / "briefing.brief"},
      {"check", Fixture("clean_descent1.txb"), "--fast"},
      {"check", Fixture("clean_descent1.txb"), "--format", "xml"},
      {"check", Fixture("clean_descent1.txb"), "--game-data"},
      {"check", Fixture("clean_descent1.txb"), dir / "briefing.brief"},  // any file's extension, before reading
  };
  for (const auto& args : wrong) {
    const CliRun run = Cli(args);
    EXPECT_EQ(run.status, 2) << args.back();
    EXPECT_NE(run.err.find("Usage: quillon-cli"), std::string::npos) << args.back();
    EXPECT_EQ(run.out, "") << args.back();
  }
}

}  // namespace
}  // namespace quillon::core
