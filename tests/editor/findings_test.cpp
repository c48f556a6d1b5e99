// The findings on the in-memory window: what a check counts and marks, from
// the briefing as the next store leaves it, and where a jump goes.
#include "editor/findings.h"

#include <string>
#include <vector>

#include "editor_fixture.h"
#include "gamedata_writers.h"

namespace quillon::editor {
namespace {

// Descent 1. Page 1: "$C9" on line 3 (two findings); page 2: "$T" on line 2;
// scene 2: "$T" on line 1.
constexpr std::string_view Briefing =
    "$S1\r\n$C1\r\nScene one, page one\r\n$C9\r\n$P\r\nScene one, page two\r\n$T\r\n$S2\r\n$T\r\n";

class FindingsTest : public EditorTest {
 protected:
  services::MemoryCaption count;
  Findings findings{h.editor, count};
};

TEST_F(FindingsTest, CountsTheWholeBriefingAndMarksTheCurrentPage) {
  OpenText(Briefing);
  EXPECT_TRUE(h.Txt_Edit.MarkedLines().empty()) << "nothing before a check";
  findings.Check();
  EXPECT_EQ(count.Text(), "4 found");
  EXPECT_EQ(findings.All().size(), 4u);
  EXPECT_EQ(h.Txt_Edit.MarkedLines(), std::vector<int>{3});
  EXPECT_EQ(findings.OfCurrentPage().size(), 2u) << "both findings of line 3";
}

TEST_F(FindingsTest, ChecksThePageBoxAsItIsTyped) {
  OpenText(Briefing);
  h.Txt_Edit.SetSelection(0, 0);
  h.Txt_Edit.Type("x\\\r\n");
  // The typing reached the briefing as it was made; the check changes
  // nothing of it.
  const std::string typed = h.document.BriefingText();
  EXPECT_NE(typed.find("x\\\r\n"), std::string::npos) << "the typing is in the briefing";
  findings.Check();
  EXPECT_EQ(count.Text(), "5 found") << "the line join typed counts";
  EXPECT_EQ(h.Txt_Edit.MarkedLines(), (std::vector<int>{1, 4}));
  EXPECT_EQ(h.document.BriefingText(), typed) << "the check stored nothing";
}

// The window checks on another thread: findings of a briefing that has
// changed since the check began are dropped, and the next pause checks again.
TEST_F(FindingsTest, FindingsOfATextChangedMeanwhileAreDropped) {
  OpenText(Briefing);
  findings.Check();
  ASSERT_EQ(count.Text(), "4 found");
  const Findings::Request request = findings.Prepare();
  const std::string checked = *request.text;
  h.Txt_Edit.SetSelection(0, 0);
  h.Txt_Edit.Type("x");
  EXPECT_EQ(*request.text, checked) << "the snapshot is the text as it was";
  EXPECT_FALSE(findings.Current());
  EXPECT_FALSE(findings.Take(request, {})) << "stale";
  EXPECT_EQ(count.Text(), "4 found") << "the findings shown stay";
  const Findings::Request fresh = findings.Prepare();
  EXPECT_TRUE(findings.Take(fresh, Findings::Run(fresh)));
  EXPECT_TRUE(findings.Current());
}

// A Descent 1 mission's briefing that the Descent 2 game plays is checked by
// Descent 1's rules (no "$Z" is looked for) with that game's difference: its
// "$R" drops the line after its own, so the unknown "$Q" there (the page's
// line 2) is never read. The mission file beside the briefing's HOG says
// which game's mission it is.
TEST_F(FindingsTest, ADescent1MissionPlayedByDescent2IsCheckedAsThatGameReadsIt) {
  struct Case {
    const char* what;
    const char* missionFile;  // beside mine.hog; empty: none
    std::int16_t mode;        // the game chosen
    bool hog;                 // mine.hog beside the briefing
    bool unknownCode;         // "$Q" found
    bool textBeforePicture;   // Descent 2's rules: "A" is shown before any "$Z"
  };
  const Case cases[] = {
      {"a .msn played by Descent 2", "mine.msn", 2, true, false, false},
      {"a .msn in capitals", "MINE.MSN", 2, true, false, false},
      {"a .msn played by Descent 1", "mine.msn", 1, true, true, false},
      {"a .mn2 played by Descent 2", "mine.mn2", 2, true, true, true},
      {"no mission file", "", 2, true, true, true},
      {"a .msn without its HOG", "mine.msn", 2, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    quillon::testing::TempDir folder;
    if (c.hog) quillon::testing::WriteFile(folder / "mine.hog", quillon::testing::HogBytes({{"mine.txb", ""}}));
    if (*c.missionFile != '\0') quillon::testing::WriteFile(folder / c.missionFile, "name = Mine\nnum_levels = 1\na.rdl\n");
    const std::string path = folder / "mine.txb";
    quillon::testing::WriteFile(path, core::EncodeBriefing("$S1\r\n$R4\r\n$Q\r\nA\r\n"));
    h.files.ScriptPath(path);
    h.editor.Open();
    ASSERT_EQ(h.editor.file.CurrentFileName(), path);
    h.shared.EditMode = c.mode;
    findings.Check();
    const auto found = [&](core::CheckRule rule) {
      return std::any_of(findings.All().begin(), findings.All().end(),
                         [&](const core::Finding& f) { return f.rule == rule; });
    };
    EXPECT_EQ(found(core::CheckRule::UnknownCode), c.unknownCode);
    EXPECT_EQ(found(core::CheckRule::TextBeforePicture), c.textBeforePicture);
  }
}

struct JumpCase {
  std::size_t finding;
  int scene, page;  // the entries selected afterwards
  int caret;        // the caret's position in the page box
};
const JumpCase JumpCases[] = {
    {0, 0, 0, 26},  // scene 1, page 1, line 3
    {2, 0, 1, 21},  // scene 1, page 2, line 2
    {3, 1, 0, 0},   // scene 2, page 1, line 1
};

TEST_F(FindingsTest, AJumpSelectsSceneAndPageAndPutsTheCaretOnTheLine) {
  for (const JumpCase& c : JumpCases) {
    HeadlessEditor fresh;
    OpenTextIn(fresh, Briefing);
    services::MemoryCaption shown;
    Findings found(fresh.editor, shown);
    found.Check();
    ASSERT_GT(found.All().size(), c.finding);
    const int focus = fresh.Txt_Edit.FocusCount();
    EXPECT_TRUE(found.Jump(found.All()[c.finding])) << c.finding;
    EXPECT_EQ(fresh.Cmb_Scene.Selected(), c.scene) << c.finding;
    EXPECT_EQ(fresh.Cmb_Page.Selected(), c.page) << c.finding;
    EXPECT_EQ(fresh.Txt_Edit.SelStart(), c.caret) << c.finding;
    EXPECT_EQ(fresh.Txt_Edit.SelLength(), 0) << c.finding;
    EXPECT_EQ(fresh.Txt_Edit.FocusCount(), focus + 1) << c.finding;
  }
}

TEST_F(FindingsTest, AJumpStoresThePageItLeaves) {
  OpenText(Briefing);
  h.Txt_Edit.SetSelection(0, 0);
  h.Txt_Edit.Type("Edited ");
  findings.Check();
  ASSERT_TRUE(findings.Jump(findings.All()[2]));
  EXPECT_NE(h.document.SceneText().find("Edited $C1"), std::string::npos);
}

// The check is of the bytes Save would write: a last code line without a
// line break is checked with the line break Save writes before the end
// marker, not with the marker run on behind it ("$T 45$S").
TEST_F(FindingsTest, ChecksTheBytesSaveWouldWrite) {
  struct Case {
    std::string_view text;
    std::string_view typed;  // at the end of the page box
    std::string_view count;
  };
  const Case cases[] = {
      {"$S1\r\nHello\r\n$T 45", "", "0 found"},
      {"$S1\r\nHello\r\n$T 4", "5", "0 found"},
      {"$S1\r\nHello\r\n$T", "", "1 found"},
      // The marker goes after the last scene, not after the current one.
      {"$S1\r\nOne\r\n$S2\r\n$T", "", "1 found"},
      // Typed at the end of scene 1's page box, "x" takes the next "$S" off
      // the start of its line.
      {"$S1\r\nOne\r\n$S2\r\n$T", "x", "2 found"},
  };
  for (const Case& c : cases) {
    HeadlessEditor fresh;
    OpenTextIn(fresh, c.text);
    fresh.Txt_Edit.SetSelection(static_cast<int>(fresh.Txt_Edit.Text().size()), 0);
    fresh.Txt_Edit.Type(c.typed);
    services::MemoryCaption shown;
    Findings found(fresh.editor, shown);
    found.Check();
    EXPECT_EQ(shown.Text(), c.count) << c.text << " + " << c.typed;
  }
}

}  // namespace
}  // namespace quillon::editor
