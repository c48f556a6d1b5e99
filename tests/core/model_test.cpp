/*
 * Checks how a text is cut into scenes at "$S" markers and a scene into pages at "$P" markers, and
 * how stray "$S" markers are stripped. Positions in these tests count from 1, a range's end is one
 * past its last character, and 0 stands for "no such place". Most tests compare literal texts with
 * literal results. The prebuilt scene index is instead held against a plain scan and against the
 * scene list on generated texts, and single-page lookup is also held against the list of all
 * pages.
 */
#include "core/model.h"

#include <gtest/gtest.h>

#include <iterator>
#include <optional>
#include <string>

#include "core/text.h"

namespace quillon::core {
namespace {

using namespace std::string_view_literals;

// The flag is expected when something other than blanks and line breaks follows a removed marker:
// "$S\r\n" at the end gives false, "$Sx" gives true.
struct StripCase {
  const char* before;
  const char* after;
  bool warned;
};

// A "$S" stays only when a digit from 1 to 9 follows it, so "$S0" and "$S05" lose their marker but
// keep their digits. With nothing but blanks and line breaks behind it, the marker goes together
// with that tail; otherwise just its two characters go.
TEST(StripEndMarker, RemovesMarkersAndLosesNoCharacter) {
  const StripCase cases[] = {
      {"", "", false},
      {"$S1\r\nA\r\n", "$S1\r\nA\r\n", false},
      {"$S1\r\nA\r\n$S", "$S1\r\nA\r\n", false},
      {"$S1\r\nA\r\n$s", "$S1\r\nA\r\n", false},
      {"$S1\r\nA\r\n$S\r\n", "$S1\r\nA\r\n", false},
      {"$S1\r\nA\r\n$S  \r\n \r\n", "$S1\r\nA\r\n", false},
      {"$S1\r\nA\r\n$Sx", "$S1\r\nA\r\nx", true},
      {"$S1\r\nA\r\n$S\r\nB\r\n", "$S1\r\nA\r\n\r\nB\r\n", true},
      {"$S1\r\nHello $Sworld\r\n", "$S1\r\nHello world\r\n", true},
      {"$S1\r\n$S0\r\n", "$S1\r\n0\r\n", true},
      {"$S05\r\nA\r\n", "05\r\nA\r\n", true},
      {"$S$S1\r\nA\r\n", "$S1\r\nA\r\n", true},
      {"$S1\r\n$S2\r\n$S9 x\r\n", "$S1\r\n$S2\r\n$S9 x\r\n", false},
      {"$S1\r\nA\r\n$S\tB", "$S1\r\nA\r\n\tB", true},
  };
  for (const auto& c : cases) {
    std::string text = c.before;
    EXPECT_EQ(StripEndMarkerFrom(text), c.warned) << c.before;
    EXPECT_EQ(text, c.after) << c.before;
    // The ranges it tells of, taken out of the text as it was, leave the same.
    std::string again = c.before;
    // The second call runs on a fresh copy, because the first has already changed its text. Its
    // flag must not depend on whether ranges are asked for.
    std::vector<TextRange> removed;
    EXPECT_EQ(StripEndMarkerFrom(again, &removed), c.warned) << c.before;
    std::string kept;
    std::size_t at = 0;
    for (const TextRange& r : removed) {
      // Start is one-based and "at" zero-based, hence the minus 1. The ranges have to come in
      // ascending order without overlap, or this unsigned length would wrap around.
      kept.append(c.before + at, static_cast<std::size_t>(r.start - 1) - at);
      at = static_cast<std::size_t>(r.end - 1);
    }
    kept += c.before + at;
    EXPECT_EQ(kept, c.after) << c.before;
  }
}

// In "$S1\r\nA\r\n$S\r\n" the last marker begins at character 9 and the text has 12 characters, so
// removing the marker with its line break gives 9 to 13. Later ranges still count in the original
// text: {15, 17} is not shifted by the two characters removed at 6.
TEST(StripEndMarker, TellsWhichRangesOfTheTextAsItWasAreGone) {
  struct RangeCase {
    const char* before;
    std::vector<std::pair<std::int32_t, std::int32_t>> removed;
  };
  const RangeCase cases[] = {
      {"$S1\r\nA\r\n", {}},
      {"$S1\r\nA\r\n$S\r\n", {{9, 13}}},
      {"$S1\r\nHello $Sworld\r\n", {{12, 14}}},
      {"$S$S1\r\nA\r\n", {{1, 3}}},
      {"$S1\r\n$S 5\r\nB\r\n$S", {{6, 8}, {15, 17}}},
      {"$S1\r\nA$$SS", {{7, 11}}},  // the second marker: the "$" before the first and the last "S"
  };
  for (const auto& c : cases) {
    std::string text = c.before;
    std::vector<TextRange> removed;
    StripEndMarkerFrom(text, &removed);
    std::vector<std::pair<std::int32_t, std::int32_t>> found;
    for (const TextRange& r : removed) found.emplace_back(r.start, r.end);
    EXPECT_EQ(found, c.removed) << c.before;
  }
}

// "$Z" in either letter case gives mode 2 wherever it stands, even inside a sentence; without it,
// and for an empty text, the mode is 1.
TEST(EditModeOf, DescentTwoWhenThePictureCodeOccurs) {
  EXPECT_EQ(EditModeOf("$S1\r\n$Zmap.pcx\r\n"), 2);
  EXPECT_EQ(EditModeOf("$S1\r\nsee $zhere\r\n"), 2) << "any case, anywhere";
  EXPECT_EQ(EditModeOf("$S1\r\n$A\r\n"), 1) << "only $Z decides";
  EXPECT_EQ(EditModeOf(""), 1);
}

// A label runs from behind the marker to the CR, so a comment after the number belongs to it. An
// empty label ends the listing, which is why "$S3" is missing although its own line is complete.
TEST(SceneLabels, RestOfEachMarkerLineInTextOrder) {
  EXPECT_EQ(SceneLabels("$S1\r\na\r\n$S12\r\nb\r\n$s5 with comment\r\nc\r\n"),
            (std::vector<std::string>{"1", "12", "5 with comment"}));
  EXPECT_EQ(SceneLabels("$S1\r\na\r\n$S2"), (std::vector<std::string>{"1"}))
      << "a last marker line without CR is not listed";
  EXPECT_EQ(SceneLabels("$S1\r\n$S\r\n$S3\r\n"), (std::vector<std::string>{"1"}))
      << "listing stops at a marker with nothing after it";
  EXPECT_TRUE(SceneLabels("no scenes\r\n").empty());
}

// Passing the two extra arguments adds the closing empty line even when both are empty; the call
// with the label alone gives just the scene line.
TEST(NewSceneText, TheSceneLineAndForDescent2ThePairAndAnEmptyLine) {
  EXPECT_EQ(NewSceneText("1"), "$S1\r\n");
  EXPECT_EQ(NewSceneText("  7 boss"), "$S7 boss\r\n") << "leading blanks go, the rest stays";
  EXPECT_EQ(NewSceneText("5", "$D1 map.pcx 0 3 8 8 300 190\r\n", "$Zmap.pcx\r\n"),
            "$S5\r\n$D1 map.pcx 0 3 8 8 300 190\r\n$Zmap.pcx\r\n\r\n");
  EXPECT_EQ(NewSceneText("5", "", ""), "$S5\r\n\r\n") << "the picture dialog cancelled";
}

// The place where listing stopped acts as an extra entry behind the real ones: with two entries,
// index 2 maps to the bare "$S" and back. Markers beyond it, such as "$S7", belong to no entry and
// give -1.
TEST(ListScenes, EachEntryWithItsMarkerAndWhereTheListingStopped) {
  const std::string text = "intro\r\n$S1\r\na\r\n$s5 x\r\nb\r\n$S\r\n$S7\r\n";
  const SceneList list = ListScenes(text);
  ASSERT_EQ(list.entries.size(), 2u);
  EXPECT_EQ(list.entries[0].label, "1");
  EXPECT_EQ(list.entries[0].marker, FindMarker(text, "$S1"));
  EXPECT_EQ(list.entries[1].label, "5 x");
  EXPECT_EQ(list.entries[1].marker, FindMarker(text, "$s5"));
  EXPECT_EQ(list.stoppedAt, FindMarker(text, "$S\r")) << "a marker with nothing after it";
  EXPECT_EQ(SceneEntryAt(text, list.entries[1].marker), 1);
  EXPECT_EQ(SceneEntryAt(text, list.stoppedAt), 2) << "one past the last entry";
  EXPECT_EQ(SceneEntryAt(text, FindMarker(text, "$S7")), -1);
  EXPECT_EQ(SceneMarkerOfEntry(text, 0), list.entries[0].marker);
  EXPECT_EQ(SceneMarkerOfEntry(text, 2), list.stoppedAt);
  EXPECT_EQ(SceneMarkerOfEntry(text, 3), 0);
  // "$S1\r\na\r\n" fills characters 1 to 8, so the unfinished marker is at 9. A listing that
  // reaches the end of the text reports 0 instead.
  EXPECT_EQ(ListScenes("$S1\r\na\r\n$S2").stoppedAt, 9) << "a last line without CR";
  EXPECT_EQ(ListScenes("$S1\r\na\r\n").stoppedAt, 0);
}

// Looking for scene 1 first meets "$S1" inside "$S12"; the digit behind it rules that place out,
// and the search has to go on to the later line rather than give up.
TEST(FindScene, ExaminesEveryOccurrenceOfTheKey) {
  const std::string text = "$S12\r\ntwelve\r\n$S1\r\none\r\n$S5 comment\r\nfive\r\n";
  const auto one = FindScene(text, 1);
  ASSERT_TRUE(one);
  EXPECT_EQ(Slice(text, one->start, one->end), "$S1\r\none\r\n");
  const auto twelve = FindScene(text, 12);
  ASSERT_TRUE(twelve);
  EXPECT_EQ(Slice(text, twelve->start, twelve->end), "$S12\r\ntwelve\r\n");
  const auto five = FindScene(text, 5);
  ASSERT_TRUE(five) << "a blank follows the key";
  EXPECT_EQ(Slice(text, five->start, five->end), "$S5 comment\r\nfive\r\n");
  EXPECT_FALSE(FindScene(text, 2));
  EXPECT_FALSE(FindScene("$S1", 1)) << "nothing follows the key";
  const std::string lower = "$S1\r\none\r\n$s2\r\ntwo\r\n";
  const auto two = FindScene(lower, 2);
  ASSERT_TRUE(two) << "the marker in any letter case, as the list shows it";
  EXPECT_EQ(Slice(lower, two->start, two->end), "$s2\r\ntwo\r\n");
}

// The scene of a level as the rule reads, walked afresh for each question:
// every occurrence of "$S" and the level, the first one followed by a CR or a
// blank, up to the next "$S".
std::optional<TextRange> SceneOfLevelByScanning(std::string_view text, std::int16_t level) {
  // A negative level keeps its sign in the key, so -5 looks for "$S-5".
  const std::string key = "$S" + std::to_string(level);
  for (std::int32_t p = FindMarker(text, key); p > 0; p = FindMarker(text, key, p + 1)) {
    // p - 1 is the zero-based start of the key, so adding the key's length gives the character
    // behind it. For "$S1" found at 1 in "$S12" that is index 3, the "2", and the place is passed
    // over.
    const std::size_t after = static_cast<std::size_t>(p) - 1 + key.size();
    if (after < text.size() && (text[after] == '\r' || text[after] == ' ')) {
      const std::int32_t next = FindMarker(text, "$S", p + 1);
      // Without a further marker the scene runs to the end of the text, and one-based that end is
      // size + 1.
      return TextRange{p, next > 0 ? next : static_cast<std::int32_t>(text.size()) + 1};
    }
  }
  return std::nullopt;
}

// One index answers every level for a text, and each answer must equal that of a fresh scan.
// Joined pieces make cases no single piece holds, such as level 21 from "2" and "1", or -32768
// from "-" and "32768".
TEST(SceneIndex, AnswersAsWalkingTheTextForEachQuestionDoes) {
  // Texts made of the pieces that make and break "$S" lines.
  const std::string_view pieces[] = {"$S", "$s", "1", "2", "12", "0", "-", "-5", "32767", "32768", " ", "\r\n",
                                     "\r", "x", "$S1\r\n", "$S12 boss\r\n", "$P\r\n", "$$"};
  // The fixed seed makes every run produce the same texts, so a failure can be repeated; the trace
  // shows the text at fault.
  std::uint32_t seed = 20;
  const auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
  const std::int16_t levels[] = {-32768, -5, -1, 0, 1, 2, 5, 12, 21, 32767};
  for (int round = 0; round < 2000; ++round) {
    std::string text;
    const std::uint32_t length = next() % 40;
    // The low bits of such a generator repeat after very few steps, so they are shifted out before
    // the remainder picks a piece.
    for (std::uint32_t i = 0; i < length; ++i) text += pieces[(next() >> 8) % std::size(pieces)];
    SCOPED_TRACE(text);
    const SceneIndex index(text);
    for (const std::int16_t level : levels) {
      const auto found = index.FindScene(level);
      const auto scanned = SceneOfLevelByScanning(text, level);
      ASSERT_EQ(found.has_value(), scanned.has_value()) << level;
      if (found) {
        EXPECT_EQ(found->start, scanned->start) << level;
        EXPECT_EQ(found->end, scanned->end) << level;
      }
    }
    const SceneList list = ListScenes(text);
    for (std::size_t e = 0; e < list.entries.size(); ++e) {
      EXPECT_EQ(index.SceneEntryAt(list.entries[e].marker), static_cast<int>(e));
      EXPECT_EQ(index.SceneMarkerOfEntry(static_cast<int>(e)), list.entries[e].marker);
    }
    // When the listing stopped nowhere, stoppedAt is 0, and asking for the entry at 0 must give
    // -1.
    EXPECT_EQ(index.SceneEntryAt(list.stoppedAt),
              list.stoppedAt > 0 ? static_cast<int>(list.entries.size()) : -1);
  }
}

// Page 1 begins after the scene's first line and leaves that line out, while later pages include
// their own "$P". Two markers therefore make three pages. If the first line itself holds a "$P",
// or has no line break, page 1 is empty: it lies at the marker, or at 6, one past the five
// characters of "$S1 a".
TEST(FindPage, RangesOfPages) {
  const std::string scene = "$S1\r\nHello\r\n$P\r\nWorld\r\n$P\r\n";
  EXPECT_EQ(CountPagesOf(scene), 3);
  const auto slice = [&](int n) {
    const TextRange r = FindPage(scene, n);
    return std::string(Slice(scene, r.start, r.end));
  };
  EXPECT_EQ(slice(1), "Hello\r\n");
  EXPECT_EQ(slice(2), "$P\r\nWorld\r\n");
  EXPECT_EQ(slice(3), "$P\r\n");

  const std::string headerMarker = "$S1 intro $P\r\nText\r\n";
  const TextRange first = FindPage(headerMarker, 1);
  EXPECT_EQ(first.start, first.end) << "page 1 is empty";
  EXPECT_EQ(first.end, FindMarker(headerMarker, "$P")) << "at its end";

  const std::string noLineBreak = "$S1 a";
  const TextRange only = FindPage(noLineBreak, 1);
  EXPECT_EQ(only.start, only.end);
  EXPECT_EQ(only.end, 6);
}

// Every page of a scene in one walk, as FindPage and CountPagesOf see them.
TEST(PagesOf, EveryPageOfTheSceneInOneWalk) {
  struct Case {
    std::string_view scene;
    std::vector<std::string_view> pages;  // the text of each
  };
  // A "$P" splits wherever it stands, also in mid-line and in lower case. Adjacent markers each
  // make a page, so "$P$p$P" directly after the first line gives four pages, the first one empty.
  const Case cases[] = {
      {"$S1\r\nHello\r\n$P\r\nWorld\r\n$P\r\n", {"Hello\r\n", "$P\r\nWorld\r\n", "$P\r\n"}},
      {"$S1\r\nOnly\r\n", {"Only\r\n"}},
      {"$S1 intro $P\r\nText\r\n", {"", "$P\r\nText\r\n"}},
      {"$S1 a", {""}},
      {"$S1\r\n$P$p$P", {"", "$P", "$p", "$P"}},
      {"$S1\r\nA$PB\r\n$P comment\r\nC", {"A", "$PB\r\n", "$P comment\r\nC"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scene);
    const std::vector<TextRange> ranges = PagesOf(c.scene);
    std::vector<std::string_view> texts;
    for (const TextRange& range : ranges) texts.push_back(Slice(c.scene, range.start, range.end));
    EXPECT_EQ(texts, c.pages);
    EXPECT_EQ(CountPagesOf(c.scene), static_cast<int>(ranges.size()));
    for (std::size_t n = 1; n <= ranges.size(); ++n) {
      EXPECT_EQ(FindPage(c.scene, static_cast<int>(n)).start, ranges[n - 1].start);
      EXPECT_EQ(FindPage(c.scene, static_cast<int>(n)).end, ranges[n - 1].end);
    }
    // An end of 0 can mean "no such page" because even an empty page has a position of at least 1.
    EXPECT_EQ(FindPage(c.scene, 0).end, 0) << "no page 0";
    EXPECT_EQ(FindPage(c.scene, static_cast<int>(ranges.size()) + 1).end, 0) << "no page after the last";
  }
}

}  // namespace
}  // namespace quillon::core
