// Mission files as the games read them: tables of small synthetic files, each
// with what the reader returns and the mistakes it notes.
#include "core/mission.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/hog.h"

namespace quillon::core {
namespace {

using M = MissionMark;

// A search path and a mission folder made of names, matched in any case.
struct Files {
  // Names the game can open by search. The first entry that matches wins, so a case's order
  // matters where two entries differ in case alone.
  std::vector<std::string> inPath;
  // Names lying in the mission folder itself. The reader learns just whether one is there, which
  // is how a briefing that is present but cannot be opened gets FileLooseBesideMission rather than
  // a plain NoBriefing.
  std::vector<std::string> beside;

  // Both functions hold a pointer to this Files object, so it must stay alive and in place for as
  // long as the returned lookup is used.
  MissionLookup Lookup() const {
    return {[this](std::string_view name) -> std::optional<std::string> {
              for (const std::string& file : inPath) {
                // The stored spelling is returned, not the one asked for. That is why a mission
                // mine.mn2 with MINE.TXB in the path reports its briefing as MINE.TXB.
                if (FoldGameName(file) == FoldGameName(name)) return file;
              }
              return std::nullopt;
            },
            [this](std::string_view name) {
              for (const std::string& file : beside) {
                if (FoldGameName(file) == FoldGameName(name)) return true;
              }
              return false;
            }};
  }
};

// Level files for the lists below, so that only the marks a case is about
// show.
const std::vector<std::string> Levels{"a.rl2", "b.rl2", "c.rl2", "s.rl2", "a.rdl", "b.rdl", "c.rdl", "s.rdl"};

// Reduces the notes to mark and line, ordered by line. Notes with no line of their own carry 0 and
// come first. The sort is stable, so marks on one line stay in the order the reader noted them,
// and the expected lists depend on that order.
std::vector<std::pair<M, int>> MarksOf(const Mission& mission) {
  std::vector<std::pair<M, int>> marks;
  for (const MissionNote& note : mission.notes) marks.emplace_back(note.mark, note.line);
  std::stable_sort(marks.begin(), marks.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
  return marks;
}

// Reads a mission with the Levels files added to the case's own search path, so LevelMissing shows
// just for names outside that set. The copy lives until ReadMission returns, which the lookup
// pointing into it needs.
Mission Read(std::string_view path, std::string_view bytes, const Files& files = {}) {
  Files all = files;
  all.inPath.insert(all.inPath.end(), Levels.begin(), Levels.end());
  return ReadMission(path, bytes, all.Lookup());
}

// The format follows the third character after the first dot: a 2 there means Descent 2, anything
// else here, or no extension, means Descent 1. The opened name is then rebuilt from the stem with
// a lower-case extension, so my.xx2.msn opens my.mn2 and MINE.MN2 opens MINE.mn2.
TEST(MissionFileName, StemFormatAndTheFileTheGameOpens) {
  struct Case {
    const char* name;
    const char* stem;
    MissionFormat format;
    const char* opened;
  };
  const Case cases[] = {
      {"mine.msn", "mine", MissionFormat::Descent1, "mine.msn"},
      {"mine.mn2", "mine", MissionFormat::Descent2, "mine.mn2"},
      {"MINE.MN2", "MINE", MissionFormat::Descent2, "MINE.mn2"},
      {"my.set.mn2", "my", MissionFormat::Descent1, "my.msn"},  // the third character after the first dot is t
      {"my.xx2.msn", "my", MissionFormat::Descent2, "my.mn2"},
      {"noext", "noext", MissionFormat::Descent1, "noext.msn"},
  };
  for (const Case& c : cases) {
    const MissionFileName name = ReadMissionFileName(c.name);
    EXPECT_EQ(name.stem, c.stem) << c.name;
    EXPECT_EQ(name.format, c.format) << c.name;
    EXPECT_EQ(name.opened, c.opened) << c.name;
  }
}

TEST(MissionListing, NameKeyOnLineOneTypeOnLineTwo) {
  struct Case {
    const char* file;
    std::string bytes;
    bool listed;
    // Kept even when the mission is not listed: an xname line in a .msn file gives XName with
    // listed false.
    MissionNameKey key;
    std::string name;
    // Empty when the name is over 25 characters. The full name is still kept in the field above.
    std::string inGame;
    bool anarchy;
    // Compared as a whole list, so a mark too many fails a case just as a missing one does.
    std::vector<std::pair<M, int>> marks;
  };
  // One valid level, so that the load pass adds no marks to those of the first two lines.
  const std::string tail = "num_levels=1\na.rl2\n";
  const std::string d1tail = "num_levels=1\na.rdl\n";
  // One character past the longest name that still shows in the game. The table also holds a name
  // of 25, which passes unmarked.
  const std::string name26(26, 'n');
  const std::string name73(73, 'l');
  const Case cases[] = {
      {"m.mn2", "name = Plain\n" + tail, true, MissionNameKey::Name, "Plain", "Plain", false, {}},
      {"m.mn2", "NAME=Upper;comment\n" + tail, true, MissionNameKey::Name, "Upper", "Upper", false, {}},
      {"m.mn2", "Names are prefixes = Long key\n" + tail, true, MissionNameKey::Name, "Long key", "Long key", false, {}},
      {"m.mn2", "xname = Enhanced\n" + tail, true, MissionNameKey::XName, "Enhanced", "Enhanced", false,
       {{M::EnhancedWithoutHam, 1}}},
      {"m.mn2", "zname = Super\n" + tail, true, MissionNameKey::ZName, "Super", "Super", false,
       {{M::EnhancedWithoutHam, 1}}},
      {"m.mn2", "!name = Bang\n" + tail, true, MissionNameKey::BangName, "Bang", "Bang", false,
       {{M::ExtensibleFails, 1}}},
      {"m.msn", "xname = Enhanced\n" + d1tail, false, MissionNameKey::XName, "", "", false,
       {{M::NotListedEnhancedInMsn, 1}}},
      {"m.mn2", "; comment\nname = Late\n" + tail, false, MissionNameKey::None, "", "", false,
       {{M::NotListedNoName, 1}}},
      {"m.mn2", "\nname = Late\n" + tail, false, MissionNameKey::None, "", "", false, {{M::NotListedNoName, 1}}},
      {"m.mn2", "\xEF\xBB\xBFname = Bom\n" + tail, false, MissionNameKey::None, "", "", false,
       {{M::NotListedNoName, 1}}},
      {"m.mn2", " name = Indented\n" + tail, false, MissionNameKey::None, "", "", false, {{M::NotListedNoName, 1}}},
      {"m.mn2", "name =   \n" + tail, false, MissionNameKey::Name, "", "", false, {{M::NotListedEmptyName, 1}}},
      {"m.mn2", "name\n" + tail, false, MissionNameKey::Name, "", "", false, {{M::NotListedEmptyName, 1}}},
      {"m.mn2", "name = Blank ;x\n" + tail, true, MissionNameKey::Name, "Blank ", "Blank ", false,
       {{M::NameTrailingBlanks, 1}}},
      {"m.mn2", "name = " + name26 + "\n" + tail, true, MissionNameKey::Name, name26, "", false,
       {{M::NameTooLongInGame, 1}}},
      {"m.mn2", "name = " + std::string(25, 'k') + "\n" + tail, true, MissionNameKey::Name, std::string(25, 'k'),
       std::string(25, 'k'), false, {}},
      // The listing reads line 1 into a short buffer: the rest of a long line
      // is its line 2.
      {"m.mn2", "name=" + name73 + "type=anarchy\n" + tail, true, MissionNameKey::Name, name73, "", true,
       {{M::NameTooLongInGame, 1}, {M::AnarchyOnly, 2}}},
      {"m.mn2", "name = A\ntype = Anarchy only\n" + tail, true, MissionNameKey::Name, "A", "A", true,
       {{M::AnarchyOnly, 2}}},
      {"m.mn2", "name = A\ntype = normal\n" + tail, true, MissionNameKey::Name, "A", "A", false, {}},
      {"m.mn2", "name = A\n\ntype = anarchy\n" + tail, true, MissionNameKey::Name, "A", "A", false,
       {{M::UnusedKey, 3}}},
      {"m.mn2", "name = CR only\rtype=anarchy\r" + std::string("num_levels=1\ra.rl2"), true, MissionNameKey::Name,
       "CR only", "CR only", true, {{M::AnarchyOnly, 2}}},
      {"m.mn2", std::string("name = Nul\0type=anarchy\0num_levels=1\0a.rl2", 42), true, MissionNameKey::Name, "Nul",
       "Nul", true, {{M::AnarchyOnly, 2}}},
  };
  for (const Case& c : cases) {
    // The briefing m.txb is in the path to keep NoBriefing out of the expected marks.
    const Mission mission = Read(c.file, c.bytes, {{"m.txb"}, {}});
    EXPECT_EQ(mission.listed, c.listed) << c.bytes;
    EXPECT_EQ(mission.nameKey, c.key) << c.bytes;
    EXPECT_EQ(mission.name, c.name) << c.bytes;
    EXPECT_EQ(mission.inGameName, c.inGame) << c.bytes;
    EXPECT_EQ(mission.anarchyOnly, c.anarchy) << c.bytes;
    EXPECT_EQ(MarksOf(mission), c.marks) << c.bytes;
  }
}

TEST(MissionListing, LongPathsAndSecondDotsAsTheGameTakesThem) {
  const std::string tail = "name = A\nnum_levels=1\na.rdl\n";
  // Appended to, not a literal + a string: GCC 12 at -O3 takes that insert
  // for an overlapping copy of impossible length (a false -Wrestrict).
  std::string deep = "/";
  // The whole path is 1 + 120 + 12 = 133 characters, which is too long to be listed. The 107
  // characters of the last path in this test still fit.
  deep += std::string(120, 'd') + "/mission.msn";
  const Mission far = Read(deep, tail);
  EXPECT_FALSE(far.listed);
  EXPECT_TRUE(far.Has(M::PathTooLong));
  // The folder is dropped before the name is split at its first dot, so the format comes from
  // "set" and not from the closing mn2.
  const Mission dots = Read("/m/my.set.mn2", tail);
  EXPECT_EQ(dots.stem, "my");
  EXPECT_EQ(dots.format, MissionFormat::Descent1);
  // Stops the test if the note is missing, since front() of an empty list is undefined.
  ASSERT_TRUE(dots.Has(M::TwoDots));
  // The subject is the file the game would open in place of the one on disk. TwoDots has to be the
  // first note for this to hold.
  EXPECT_EQ(dots.notes.front().subject, "my.msn");
  EXPECT_FALSE(Read("/m/" + std::string(100, 'p') + ".msn", tail).Has(M::PathTooLong));
}

TEST(MissionLists, LevelAndSecretListsAndHowTheyEnd) {
  struct Case {
    std::string body;  // after a name line
    std::vector<std::string> levels;
    // Each is a file and the number of the level it hangs on, counted from 1. A base of 0, or one
    // above the count of levels read so far, is refused with SecretBadBase, and the secret lines
    // after it are not read.
    std::vector<SecretLevel> secrets;
    // False when no level was read. A list that ends early still loads with the levels it has.
    bool loads;
    std::vector<std::pair<M, int>> marks;
  };
  const Case cases[] = {
      {"num_levels = 2\na.rl2\nb.rl2\n", {"a.rl2", "b.rl2"}, {}, true, {}},
      {"NUM_LEVELS=2\r\na.rl2 ; first\r\nb.rl2\tsecond", {"a.rl2", "b.rl2"}, {}, true, {}},
      {"num_levels=+2 ;two\na.rl2\nb.rl2\n", {"a.rl2", "b.rl2"}, {}, true, {}},
      {"num_levels=3\na.rl2\n\nb.rl2\n", {"a.rl2"}, {}, true, {{M::ListEndedEarly, 4}, {M::LinesAfterList, 5}}},
      {"num_levels=3\na.rl2\n  b.rl2\nc.rl2\n", {"a.rl2"}, {}, true, {{M::ListEndedEarly, 4}, {M::LinesAfterList, 5}}},
      {"num_levels=2\na.rl2\nthirteens.rl2\nb.rl2\n", {"a.rl2"}, {}, true,
       {{M::ListEndedEarly, 4}, {M::LinesAfterList, 5}}},
      {"num_levels=5\na.rl2\nb.rl2\n", {"a.rl2", "b.rl2"}, {}, true, {{M::ListEndedEarly, 2}}},
      // A count larger than the list swallows the key after it.
      {"num_levels=3\na.rl2\nb.rl2\nending=x\n", {"a.rl2", "b.rl2", "ending=x"}, {}, true,
       {{M::ListLineLooksLikeKey, 5}, {M::LevelMissing, 5}}},
      // ... and ends at one of 13 characters or more, using it up.
      {"num_levels=3\na.rl2\nb.rl2\nnum_secrets=1\ns.rl2,1\n", {"a.rl2", "b.rl2"}, {}, true,
       {{M::ListEndedEarly, 5}, {M::IgnoredLine, 6}}},
      {"num_levels=2\na.rl2\n;note\nb.rl2\n", {"a.rl2", ";note"}, {}, true,
       {{M::ListLineLooksLikeKey, 4}, {M::LevelMissing, 4}, {M::LinesAfterList, 5}}},
      {"num_levels=1\na.rl2\nb.rl2\n", {"a.rl2"}, {}, true, {{M::LinesAfterList, 4}}},
      {"num_levels = 12x\na.rl2\n", {}, {}, false, {{M::NoLevels, 0}, {M::LevelCountIgnored, 2}, {M::LinesAfterList, 3}}},
      {"num_levels = ten\n", {}, {}, false, {{M::NoLevels, 0}, {M::LevelCountIgnored, 2}}},
      {"num_levels = 128\n", {}, {}, false, {{M::NoLevels, 0}, {M::LevelCountIgnored, 2}}},
      {"num_levels = -1\n", {}, {}, false, {{M::NoLevels, 0}, {M::LevelCountIgnored, 2}}},
      {"num_levels 2\n", {}, {}, false, {{M::NoLevels, 0}, {M::LevelCountIgnored, 2}}},
      {"num_levels = 0\n", {}, {}, false, {{M::NoLevels, 0}}},
      {"num_levels = ;none\n", {}, {}, false, {{M::NoLevels, 0}}},
      // The last list wins.
      {"num_levels=1\na.rl2\nnum_levels=1\nb.rl2\n", {"b.rl2"}, {}, true, {}},
      {"num_levels=2\na.rl2\nb.rl2\nnum_secrets=2\ns.rl2,1\nc.rl2, 2 ; second\n", {"a.rl2", "b.rl2"},
       {{"s.rl2", 1}, {"c.rl2", 2}}, true, {}},
      {"num_levels=2\na.rl2\nb.rl2\nnum_secrets=2\ns.rl2 ,1\n", {"a.rl2", "b.rl2"}, {{"s.rl2", 1}}, true,
       {{M::ListEndedEarly, 5}}},
      {"num_levels=1\na.rl2\nnum_secrets=2\ns.rl2\nc.rl2,1\n", {"a.rl2"}, {}, true,
       {{M::SecretWithoutComma, 5}, {M::IgnoredLine, 6}}},
      {"num_levels=1\na.rl2\nnum_secrets=2\ns.rl2,0\nc.rl2,1\n", {"a.rl2"}, {}, true,
       {{M::SecretBadBase, 5}, {M::IgnoredLine, 6}}},
      {"num_levels=1\na.rl2\nnum_secrets=1\ns.rl2,2\n", {"a.rl2"}, {}, true, {{M::SecretBadBase, 5}}},
      {"num_levels=1\na.rl2\nnum_secrets=1\n,1\n", {"a.rl2"}, {}, true, {{M::SecretBadName, 5}}},
      {"num_secrets=1\ns.rl2,1\nnum_levels=1\na.rl2\n", {"a.rl2"}, {}, true,
       {{M::SecretsBeforeLevels, 2}, {M::SecretBadBase, 3}}},
      {"num_levels=1\na.rl2\nnum_secrets=x\n", {"a.rl2"}, {}, true, {{M::SecretCountIgnored, 4}}},
      // A later list leaves the secret level's base behind.
      {"num_levels=2\na.rl2\nb.rl2\nnum_secrets=1\ns.rl2,2\nnum_levels=1\na.rl2\n", {"a.rl2"}, {{"s.rl2", 2}}, true,
       {{M::SecretBaseGone, 6}}},
      {"num_levels=1\nmissing.rl2\n", {"missing.rl2"}, {}, true, {{M::LevelMissing, 3}}},
      // Keys the parser does not have, indented keys and a misspelling.
      {"hog = m.hog\nd2x-music = x\n briefing = a\nbreifing = a\nnum_levels=1\na.rl2\n", {"a.rl2"}, {}, true,
       {{M::UnusedKey, 2}, {M::IgnoredLine, 3}, {M::IgnoredLine, 4}, {M::IgnoredLine, 5}}},
  };
  for (const Case& c : cases) {
    const Mission mission = Read("m.mn2", "name = M\n" + c.body, {{"m.txb"}, {}});
    EXPECT_EQ(mission.levels, c.levels) << c.body;
    EXPECT_EQ(mission.secrets, c.secrets) << c.body;
    EXPECT_EQ(mission.loads, c.loads) << c.body;
    EXPECT_EQ(MarksOf(mission), c.marks) << c.body;
  }
}

TEST(MissionLists, LimitsOfCountsAndLines) {
  // 127 is the largest count taken; the table above shows 128 being ignored.
  std::string full = "name = M\nnum_levels=127\n";
  for (int n = 0; n < 127; ++n) full += "a.rl2\n";
  EXPECT_EQ(Read("m.mn2", full).levels.size(), 127u);
  // A name of 12 characters is a level; a line longer than the load pass's
  // buffer is split, its rest read as the next line.
  const Mission twelve = Read("m.mn2", "name = M\nnum_levels=1\n" + std::string(12, 'x') + "\n");
  // One character more and the name would end the list instead, as thirteens.rl2 does in the table
  // above.
  EXPECT_EQ(twelve.levels, std::vector<std::string>{std::string(12, 'x')});
  // The comment fills the buffer exactly, so the split falls right before num_levels and the key
  // starts a line of its own.
  const std::string longLine = std::string(MaxMissionLineLength, ';') + "num_levels=1\na.rl2\n";
  const Mission split = Read("m.mn2", "name = M\n" + longLine);
  EXPECT_EQ(split.levels, std::vector<std::string>{"a.rl2"});
  // With one semicolon fewer the first part also takes the n. The next line then begins
  // "um_levels", which is no key, and no level list is read.
  EXPECT_EQ(Read("m.mn2", "name = M\n" + std::string(MaxMissionLineLength - 1, ';') + "num_levels=1\na.rl2\n")
                .levels,
            std::vector<std::string>{});
  // The declared secret count is kept apart from the secrets read.
  const Mission secrets = Read("m.mn2", "name = M\nnum_levels=1\na.rl2\nnum_secrets=3\ns.rl2,1\n");
  EXPECT_EQ(secrets.declaredSecrets, 3u);
  EXPECT_EQ(secrets.secrets.size(), 1u);
}

// Names are tried as .tex before .txb, and cut to 8 characters: longmission looks for longmiss,
// and ninechars for ninechar. A value of 13 characters is ignored and leaves the file found from
// the stem. A value ends at a blank, but a semicolon is part of it, so "foo;x" does not find
// foo.txb.
TEST(MissionBriefing, TheFilesTheGameWillUse) {
  struct Case {
    const char* file;
    std::string body;
    Files files;
    // Empty when nothing is found. A briefing key whose file is missing does not fall back to the
    // file named after the mission.
    const char* briefing;
    const char* ending;
    std::vector<std::pair<M, int>> marks;
  };
  const std::string levels = "num_levels=1\na.rl2\n";
  const Case cases[] = {
      {"mine.mn2", levels, {{"MINE.TXB"}, {}}, "MINE.TXB", "MINE.TXB", {}},
      {"mine.mn2", levels, {{"mine.tex", "mine.txb"}, {}}, "mine.tex", "mine.tex", {}},
      {"mine.mn2", levels, {}, "", "", {{M::NoBriefing, 0}}},
      {"mine.mn2", levels, {{"mine.txt"}, {}}, "", "", {{M::NoBriefing, 0}, {M::FileIsTxt, 0}}},
      {"mine.mn2", levels, {{}, {"mine.txb"}}, "", "", {{M::NoBriefing, 0}, {M::FileLooseBesideMission, 0}}},
      {"longmission.mn2", levels, {{"longmiss.txb", "longmission.txb"}, {}}, "longmiss.txb", "longmiss.txb",
       {{M::StemOverEight, 0}}},
      {"mine.mn2", "briefing = other\nending = fin\n" + levels, {{"mine.txb", "other.txb", "fin.txb"}, {}},
       "other.txb", "fin.txb", {}},
      {"mine.mn2", "Briefings=other\nendingfile=fin\n" + levels, {{"other.txb", "fin.txb"}, {}}, "other.txb",
       "fin.txb", {}},
      {"mine.mn2", "briefing = other\n" + levels, {{"mine.txb", "other.txb"}, {}}, "other.txb", "mine.txb",
       {{M::EndingFromStem, 2}}},
      {"mine.mn2", "briefing = other.txb\n" + levels, {{"mine.txb", "other.txb"}, {}}, "", "mine.txb",
       {{M::FileValueCut, 2}, {M::FileValueHasExtension, 2}, {M::EndingFromStem, 2}}},
      {"mine.mn2", "briefing = b.txb\nending = mine\n" + levels, {{"mine.txb", "b.txb"}, {}}, "", "mine.txb",
       {{M::FileValueHasExtension, 2}}},
      {"mine.mn2", "briefing = foo;x\nending=mine\n" + levels, {{"mine.txb", "foo.txb"}, {}}, "", "mine.txb",
       {{M::FileValueNotFound, 2}}},
      {"mine.mn2", "briefing = nothere\nending=mine\n" + levels, {{"mine.txb", "nothere.txt"}, {}}, "", "mine.txb",
       {{M::FileValueNotFound, 2}, {M::FileIsTxt, 2}}},
      {"mine.mn2", "briefing = ninechars\nending=mine\n" + levels, {{"mine.txb", "ninechar.txb"}, {}},
       "ninechar.txb", "mine.txb", {{M::FileValueCut, 2}}},
      {"mine.mn2", "briefing = thirteenchars\nending=mine\n" + levels, {{"mine.txb"}, {}}, "mine.txb", "mine.txb",
       {{M::FileValueIgnored, 2}}},
      {"mine.mn2", "briefing = two words\nending=mine\n" + levels, {{"mine.txb", "two.txb"}, {}}, "two.txb",
       "mine.txb", {}},
      {"mine.mn2", "briefing =\nending=mine\n" + levels, {{"mine.txb"}, {}}, "mine.txb", "mine.txb",
       {{M::IgnoredLine, 2}}},
      // The last line wins, even one that finds nothing.
      {"mine.mn2", "briefing = one\nbriefing = two\nending=mine\n" + levels, {{"one.txb", "two.txb"}, {}},
       "two.txb", "", {{M::FileValueNotFound, 4}}},
  };
  for (const Case& c : cases) {
    // No briefing file is added here, unlike in the tests above, because which files exist is what
    // each case is about.
    const Mission mission = Read(c.file, "name = M\n" + c.body, c.files);
    EXPECT_EQ(mission.briefing, c.briefing) << c.body;
    EXPECT_EQ(mission.ending, c.ending) << c.body;
    EXPECT_EQ(MarksOf(mission), c.marks) << c.file << ": " << c.body;
  }
}

TEST(MissionBuiltIns, KnownNamesGiveTheGamesCampaigns) {
  struct Case {
    const char* name;
    MissionFormat format;
    std::size_t levels;
    const char* first;
    const char* last;
    std::vector<SecretLevel> secrets;
    const char* briefing;
    const char* ending;
  };
  const Case cases[] = {
      {"Descent: First Strike", MissionFormat::Descent1, 27, "level01.rdl", "level27.rdl",
       {{"levels1.rdl", 10}, {"levels2.rdl", 21}, {"levels3.rdl", 24}}, "briefing.txb", "endreg.txb"},
      {"Destination Saturn", MissionFormat::Descent1, 15, "level01.rdl", "saturn15.rdl", {{"levels1.rdl", 10}},
       "briefsat.txb", "endsat.txb"},
      {"Descent Demo", MissionFormat::Descent1, 7, "level01.sdl", "level07.sdl", {}, "briefing.txb", "ending.txb"},
      {"D2 Destination:Quartzon", MissionFormat::Descent2, 8, "d2leva-1.rl2", "d2levb-4.rl2",
       {{"d2leva-s.rl2", 1}, {"d2levb-s.rl2", 5}}, "brief2o.txb", "end2oem.txb"},
      {"Descent 2 Demo", MissionFormat::Descent2, 3, "d2leva-1.sl2", "d2leva-3.sl2", {}, "brief2.txb",
       "ending2.txb"},
  };
  // Ties the table to the list of names, so a campaign added there needs a row here.
  ASSERT_EQ(BuiltInMissionNames().size(), std::size(cases));
  for (const Case& c : cases) {
    const auto mission = BuiltInMission(c.name);
    ASSERT_TRUE(mission) << c.name;
    EXPECT_EQ(mission->format, c.format) << c.name;
    // Has to stop the test on a wrong count, as front() and back() below need at least one level.
    ASSERT_EQ(mission->levels.size(), c.levels) << c.name;
    EXPECT_EQ(mission->levels.front(), c.first) << c.name;
    EXPECT_EQ(mission->levels.back(), c.last) << c.name;
    EXPECT_EQ(mission->secrets, c.secrets) << c.name;
    EXPECT_EQ(mission->briefing, c.briefing) << c.name;
    EXPECT_EQ(mission->ending, c.ending) << c.name;
  }
  // Built-in names are matched with their case, unlike file names.
  EXPECT_FALSE(BuiltInMission("descent: first strike"));
  // Descent 2's full campaign is its d2.mn2: robot.txb, and an ending only
  // when the file names one.
  const Mission d2 = Read("d2.mn2", "name = Descent 2: Counterstrike!\nnum_levels=1\na.rl2\n", {{"d2.txb"}, {}});
  EXPECT_EQ(d2.builtIn, BuiltInCampaign::D2Full);
  // Neither the stem nor the path decides this: d2.txb is in the path and robot.txb is not.
  EXPECT_EQ(d2.briefing, "robot.txb");
  EXPECT_EQ(d2.ending, "");
}

// Leaves out the file, which the tests check apart where it matters. Level and secret numbers
// count from 1, the ending has level 0, and a scene of 0 stands for a place where nothing plays.
std::vector<std::tuple<PlayedAt, int, int>> Rows(const std::vector<PlayedScreen>& screens) {
  std::vector<std::tuple<PlayedAt, int, int>> rows;
  for (const PlayedScreen& s : screens) rows.emplace_back(s.at, s.level, s.scene);
  return rows;
}

constexpr auto L = PlayedAt::Level;
constexpr auto S = PlayedAt::Secret;
constexpr auto E = PlayedAt::Ending;

TEST(MissionScreens, Descent2PlaysOneSceneALevelAndTheEndingAfterTheLast) {
  const Files files{{"m.txb", "fin.txb"}, {}};
  // The secret level on base 2 comes right after level 2 and has no scene of its own. The ending
  // shares m.txb with the briefing and takes the scene after the last level's: three levels, so
  // scene 4.
  const Mission plain = Read("m.mn2", "name=M\nnum_levels=3\na.rl2\nb.rl2\nc.rl2\nnum_secrets=1\ns.rl2,2\n", files);
  EXPECT_EQ(Rows(PlayedScreens(plain, false)),
            (std::vector<std::tuple<PlayedAt, int, int>>{{L, 1, 1}, {L, 2, 2}, {S, 1, 0}, {L, 3, 3}, {E, 0, 4}}));
  const auto screens = PlayedScreens(plain, false);
  EXPECT_EQ(screens.front().file, "m.txb");
  EXPECT_EQ(screens.back().file, "m.txb");
  // No file called none exists, so the ending stays empty. Its row is kept all the same, with
  // scene 0.
  const Mission noEnding = Read("m.mn2", "name=M\nbriefing=fin\nending=none\nnum_levels=1\na.rl2\n", files);
  EXPECT_EQ(Rows(PlayedScreens(noEnding, false)),
            (std::vector<std::tuple<PlayedAt, int, int>>{{L, 1, 1}, {E, 0, 0}}));
  EXPECT_EQ(PlayedScreens(noEnding, false).front().file, "fin.txb");
  // The demo has a scene for its first level alone, and its ending starts at scene 1 in a file of
  // its own.
  const auto demo = BuiltInMission("Descent 2 Demo");
  EXPECT_EQ(Rows(PlayedScreens(*demo, false)),
            (std::vector<std::tuple<PlayedAt, int, int>>{{L, 1, 1}, {L, 2, 0}, {L, 3, 0}, {E, 0, 1}}));
  // Without levels there are no rows at all, not even one for the ending.
  EXPECT_TRUE(PlayedScreens(Read("m.mn2", "name=M\n", files), false).empty());
}

TEST(MissionScreens, Descent1PlaysTheTableOfScreens) {
  const Files files{{"m.txb"}, {}};
  std::string body = "name=M\nnum_levels=28\n";
  // 28 levels and, below, 4 secret levels are each one more than the table of screens covers. The
  // surplus ones still get a row, with scene 0.
  for (int n = 0; n < 28; ++n) body += "a.rdl\n";
  body += "num_secrets=4\ns.rdl,1\ns.rdl,1\ns.rdl,6\ns.rdl,6\n";
  const Mission mission = Read("m.msn", body, files);
  EXPECT_TRUE(mission.Has(M::Descent1LevelsBeyondTable));
  EXPECT_TRUE(mission.Has(M::Descent1SecretsBeyondTable));
  const auto rows = Rows(PlayedScreens(mission, false));
  // Level 1 has five screens and level 6 has two, so scene numbers run ahead of level numbers.
  // Secret levels follow the last screen of their base level and take scenes from 38 on, in the
  // order of the list.
  const std::vector<std::tuple<PlayedAt, int, int>> start{
      {L, 1, 1}, {L, 1, 2}, {L, 1, 3}, {L, 1, 4}, {L, 1, 5}, {S, 1, 38}, {S, 2, 39},
      {L, 2, 6}, {L, 3, 7}, {L, 4, 8}, {L, 5, 9}, {L, 6, 10}, {L, 6, 11}, {S, 3, 40}, {S, 4, 0}, {L, 7, 12}};
  // The range below must not run past the end of rows.
  ASSERT_GE(rows.size(), start.size());
  EXPECT_EQ(std::vector(rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(start.size())), start);
  const std::vector<std::tuple<PlayedAt, int, int>> end{{L, 27, 37}, {L, 28, 0}, {E, 0, 1}, {E, 0, 2}, {E, 0, 3}};
  EXPECT_EQ(std::vector(rows.end() - static_cast<std::ptrdiff_t>(end.size()), rows.end()), end);

  // The same mission against the shareware table. Rows 0 to 10 are passed over: five for level 1,
  // two for its secrets and four for levels 2 to 5. Row 11 is the first of level 6, which here
  // plays scene 10 twice, so level 7 gets 11 instead of 12.
  const auto shareware = Rows(PlayedScreens(mission, true));
  EXPECT_EQ(std::vector(shareware.begin() + 11, shareware.begin() + 16),
            (std::vector<std::tuple<PlayedAt, int, int>>{{L, 6, 10}, {L, 6, 10}, {S, 3, 0}, {S, 4, 0}, {L, 7, 11}}));
  EXPECT_EQ(shareware.back(), std::make_tuple(E, 0, 0));  // no ending in the shareware table's set 126

  // An ending named "ending" plays one screen, where the mission above, whose ending is in m.txb,
  // plays three.
  const Mission shortEnding = Read("m.msn", "name=M\nending=ending\nnum_levels=1\na.rdl\n", {{"m.txb", "ending.txb"}, {}});
  EXPECT_TRUE(shortEnding.Has(M::Descent1ShortEnding));
  EXPECT_EQ(Rows(PlayedScreens(shortEnding, false)),
            (std::vector<std::tuple<PlayedAt, int, int>>{{L, 1, 1}, {L, 1, 2}, {L, 1, 3}, {L, 1, 4}, {L, 1, 5}, {E, 0, 1}}));
  // The single level is both the last one and the base of the secret.
  const Mission lastSecret = Read("m.msn", "name=M\nnum_levels=1\na.rdl\nnum_secrets=1\ns.rdl,1\n", files);
  EXPECT_TRUE(lastSecret.Has(M::SecretOnLastLevel));
}

// Takes scene, state and first line of each row; offsets are checked on the view itself.
std::vector<std::tuple<int, MissionRow::State, std::string>> ViewRows(const MissionView& view) {
  std::vector<std::tuple<int, MissionRow::State, std::string>> rows;
  for (const MissionRow& row : view.rows) rows.emplace_back(row.screen.scene, row.state, row.firstLine);
  return rows;
}

TEST(MissionView, RowsWithWhatTheFilesHoldAndTheScenesNothingPlays) {
  using St = MissionRow::State;
  const Files files{{"m.txb"}, {}};
  // The returned function holds its own copy of the text, so it can outlive the argument. It
  // answers for m.txb alone, and any other file counts as unreadable.
  const auto reader = [](std::string text) {
    return [text](const std::string& file) -> std::optional<std::string> {
      if (file != "m.txb") return std::nullopt;
      return text;
    };
  };
  const Mission d2 = Read("m.mn2", "name=M\nnum_levels=2\na.rl2\nb.rl2\n", files);
  // Two levels and the ending ask for scenes 1, 2 and 3. The text leaves out 2, repeats 1, adds 0
  // and 9, and closes with a bare "$S" that has no number and so makes no scene.
  const std::string text =
      "$S0\r\nnever\r\n$S1\r\n$Z brief03.pcx\r\n\r\n  First words\r\n$S3\r\nThe end\r\n$S1\r\nagain\r\n"
      "$S9\r\nlost\r\n$S";
  // Gives the byte offset where a header starts. The first "$S1" is at 12, after "$S0" and "never"
  // with their line ends, so a search from 20 finds the second.
  const auto at = [&](std::string_view header, std::size_t from = 0) {
    return static_cast<std::int32_t>(text.find(header, from));
  };
  const MissionView view = ViewMission(d2, false, reader(text));
  // The first line of scene 1 skips the $Z command and the empty line, and loses its leading
  // blanks.
  EXPECT_EQ(ViewRows(view), (std::vector<std::tuple<int, St, std::string>>{
                                {1, St::Found, "First words"}, {2, St::Missing, ""}, {3, St::Found, "The end"}}));
  EXPECT_EQ(view.rows[0].offset, at("$S1"));
  // Of two scenes with one number the first is played, so the later $S1 is listed here, in file
  // order with 0 and 9.
  EXPECT_EQ(view.unplayed, (std::vector<UnplayedScene>{
                               {"m.txb", 0, 0}, {"m.txb", 1, at("$S1", 20)}, {"m.txb", 9, at("$S9")}}));
  // A file that cannot be read is told apart from a scene missing in a file that can.
  EXPECT_EQ(ViewRows(ViewMission(d2, false, [](const std::string&) { return std::nullopt; })),
            (std::vector<std::tuple<int, St, std::string>>{{1, St::FileUnread, ""}, {2, St::FileUnread, ""},
                                                           {3, St::FileUnread, ""}}));

  // Descent 1: a missing message ends that level's briefing.
  const Mission d1 = Read("m.msn", "name=M\nnum_levels=2\na.rdl\nb.rdl\n", files);
  // Level 1 wants scenes 1 to 5. Scene 2 is missing, so 3, 4 and 5 are CutShort, even 4, which the
  // text does not hold either. Level 2 and the ending each start afresh: scene 6 is found, and the
  // ending plays 1 and is cut at 2 again.
  const MissionView cut = ViewMission(d1, false, reader("$S1\r\none\r\n$S3\r\nthree\r\n$S5\r\nfive\r\n$S6\r\nsix\r\n"));
  EXPECT_EQ(ViewRows(cut), (std::vector<std::tuple<int, St, std::string>>{
                               {1, St::Found, "one"}, {2, St::Missing, ""}, {3, St::CutShort, "three"},
                               {4, St::CutShort, ""}, {5, St::CutShort, "five"}, {6, St::Found, "six"},
                               {1, St::Found, "one"}, {2, St::Missing, ""}, {3, St::CutShort, "three"}}));
  // Scenes 3 and 5 are cut short but still belong to a row, so they do not count as unplayed.
  EXPECT_TRUE(cut.unplayed.empty());
}

}  // namespace
}  // namespace quillon::core
