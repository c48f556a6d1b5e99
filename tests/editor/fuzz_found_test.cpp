// Faults the fuzzers found (fuzz/), each shown by the smallest briefing and
// steps that have it: files saved without the marker that ends the briefing,
// an end marker left in an opened text, lists that no longer follow the
// text, a page box that takes edits no store keeps, a scene added at
// another place than the list shows, and a scene added that never loads.
#include <filesystem>

#include "core/model.h"
#include "editor_fixture.h"

namespace quillon::editor {
namespace {

using Labels = std::vector<std::string>;

class FuzzFoundTest : public EditorTest {
 protected:
  // Saves to a new file in the test's folder; the decoded bytes written.
  std::string SaveAndRead() {
    const std::string path = dir / "saved.txb";
    std::filesystem::remove(path);
    h.files.ScriptPath(path);
    EXPECT_TRUE(h.editor.Save());
    return core::DecodeBriefing(quillon::testing::ReadFile(path));
  }
  // The scene list as the text reads it, the page list as the current
  // scene has pages, the current page selected.
  void ExpectListsFollowTheText() {
    EXPECT_EQ(h.Cmb_Scene.Entries(), core::SceneLabels(h.document.BriefingText()));
    Labels pages;
    for (int n = 1; n <= h.document.CountPages(); ++n) pages.push_back(std::to_string(n));
    EXPECT_EQ(h.Cmb_Page.Entries(), pages);
    EXPECT_EQ(h.Cmb_Page.Selected(), h.document.CurrentPage() - 1);
  }
  // Adds scene "17 boss", whose picture name holds a "$S" too, which ends
  // the scene early, and types on its page; `before` is the briefing ahead
  // of it.
  void AddSceneBehindTheEndMarkerAndType(const std::string& before) {
    h.dialogs.Script(Window::Frm_Scene, [this] { h.shared.CodeResult = "new"; });
    h.dialogs.ScriptPrompt("17 boss");
    ScriptBackground("$D1 $S$S.pcx 0 3 0 0 0 0\r\n", "$Z$S$S.pcx\r\n");
    h.editor.SceneCommand();
    EXPECT_EQ(h.document.SceneText(), "$S17 boss\r\n$D1 ");
    EXPECT_EQ(h.Txt_Edit.Text(), "$D1 ");
    EXPECT_TRUE(h.Txt_Edit.Enabled());
    ExpectListsFollowTheText();
    h.Txt_Edit.Type("typed");
    EXPECT_EQ(Stored(), before + "$S17 boss\r\n$D1 typed$S$S.pcx 0 3 0 0 0 0\r\n$Z$S$S.pcx\r\n\r\n");
  }
};

// Save appends the end marker unless one already ends the briefing. A scene
// marker after the current scene is none: a last "$S" line without a line
// break (not listed, so never current) or a last entry that does not load.
// The line break put before the marker lists that last line as a scene.
TEST_F(FuzzFoundTest, SaveEndsTheBriefingBehindAnyLastSceneLine) {
  struct Case {
    std::string text;
    std::string saved;  // the file's text
    Labels scenes;      // listed after the save
  };
  const Case cases[] = {
      {"$S1\r\nA\r\n$S3", "$S1\r\nA\r\n$S3\r\n$S", {"1", "3"}},
      {"$S1\r\nA\r\n$S2x\r\nB\r\n", "$S1\r\nA\r\n$S2x\r\nB\r\n$S", {"1", "2x"}},
      {"$S1\r\nA\r\n$S40000\r\nB", "$S1\r\nA\r\n$S40000\r\nB\r\n$S", {"1", "40000"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    h.messages.ClearLog();
    OpenText(c.text);
    EXPECT_EQ(SaveAndRead(), c.saved);
    EXPECT_EQ(h.Cmb_Scene.Entries(), c.scenes);
    ExpectListsFollowTheText();
    EXPECT_EQ(h.document.SceneText().substr(0, 4), "$S1\r") << "the scene that loads stays current";
  }
}

// A "$S" pasted behind the last scene with a lone CR or LF after it: the
// file holds it as it stands, an end marker, and Save adds no other. (When
// every CR without its LF was dropped, "$S" CR "1" became the scene marker
// "$S1" in the file, and the end marker had to go after it.)
TEST_F(FuzzFoundTest, AMarkerPastedWithALoneLineEndEndsTheBriefingInTheFile) {
  struct Case {
    std::string pasted;
    std::string saved;
  };
  const Case cases[] = {
      {"$S\r1", "$S1\r\nA\r\n$S2\r\nB$S\r1"},
      {"$S\n1", "$S1\r\nA\r\n$S2\r\nB$S\n1"},
      {"$S1", "$S1\r\nA\r\n$S2\r\nB$S1\r\n$S"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pasted);
    OpenText("$S1\r\nA\r\n$S2\r\nB");
    h.Cmb_Scene.Select(1);
    h.Txt_Edit.SetSelection(static_cast<int>(h.Txt_Edit.Text().size()), 0);
    h.Txt_Edit.UserReplaceSelection(c.pasted);
    h.Cmb_Scene.Select(0);
    ASSERT_EQ(h.document.BriefingText(), "$S1\r\nA\r\n$S2\r\nB" + c.pasted);
    EXPECT_EQ(SaveAndRead(), c.saved);
  }
}

// Removing a marker with data after it leaves what followed; with a "$"
// just before, that can be an end marker again, which must go too.
TEST_F(FuzzFoundTest, NoEndMarkerIsLeftInAnOpenedText) {
  struct Case {
    std::string text;
    std::string stripped;
  };
  const Case cases[] = {
      {"$S1\r\nA$$SSx\r\n", "$S1\r\nAx\r\n"},
      {"$S1\r\nA$$SS\r\n", "$S1\r\nA"},
      {"$S1\r\nA$$$SSSx\r\nB\r\n", "$S1\r\nAx\r\nB\r\n"},
      {"$S1\r\n$$Ss1 two\r\n", "$S1\r\n$s1 two\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::string text = c.text;
    EXPECT_TRUE(core::StripEndMarkerFrom(text));
    EXPECT_EQ(text, c.stripped);
  }
}

// Descent 1's new last scene starts on a line of its own; the line break
// that gives it one completes a last "$S" line, which the list then shows.
TEST_F(FuzzFoundTest, ANewLastSceneListsTheLineItCompletes) {
  OpenText("$S1\r\nA\r\n$S3");
  ASSERT_EQ(h.Cmb_Scene.Entries(), (Labels{"1"}));
  h.dialogs.Script(Window::Frm_Scene, [this] { h.shared.CodeResult = "new"; });
  h.editor.SceneCommand();
  EXPECT_EQ(Stored(), "$S1\r\nA\r\n$S3\r\n$S2\r\n");
  EXPECT_EQ(h.Cmb_Scene.Entries(), (Labels{"1", "3", "2"}));
  EXPECT_EQ(h.document.SceneText(), "$S2\r\n") << "the new scene is current";
  ExpectListsFollowTheText();
}

// A "$P" line in page 1 was pasted there and not yet stored: removing it
// through Edit Code takes no page away from the list.
TEST_F(FuzzFoundTest, RemovingAPastedBreakFromPageOneKeepsThePages) {
  const std::string text = "$S1\r\nOne\r\n$P\r\nTwo\r\n";
  OpenText(text);
  h.Txt_Edit.SetSelection(5, 0);
  h.Txt_Edit.UserReplaceSelection("$P x");
  ASSERT_EQ(h.Txt_Edit.Text(), "One\r\n$P x");
  h.messages.Script({Answer::Yes});
  h.editor.EditCode();
  EXPECT_EQ(h.messages.Log().back().text, "Remove Page Break?");
  EXPECT_EQ(h.Txt_Edit.Text(), "One\r\n");
  EXPECT_EQ(h.Cmb_Page.Entries(), (Labels{"1", "2"}));
  EXPECT_EQ(h.Cmb_Page.Selected(), 0);
  EXPECT_EQ(h.document.CurrentPage(), 1);
  EXPECT_EQ(Stored(), text);
  h.Cmb_Page.Select(1);
  EXPECT_EQ(h.Txt_Edit.Text(), "Two\r\n");
}

// An entry whose level has no "$S" line of its own does not load. Open and
// Delete Scene show the first scene that does; with none, no page is current
// and the page box takes nothing, since no store would keep it.
TEST_F(FuzzFoundTest, TheFirstSceneThatLoadsIsShown) {
  struct Case {
    std::string text;
    bool deleteFirst;  // delete the scene Open shows (the caret then ends the page)
    Labels scenes;
    int selected;
    std::string shown;  // empty: no page current, the page box off
    std::string typed;  // the briefing after typing "typed " at the caret
  };
  const std::string pair = "$Zb.pcx\r\n";
  const Case cases[] = {
      {"$S2x\r\nA\r\n$S3\r\n" + pair + "B\r\n", false, {"2x", "3"}, 1, pair + "B\r\n",
       "$S2x\r\nA\r\n$S3\r\ntyped " + pair + "B\r\n"},
      {"$S1\r\n" + pair + "A\r\n$S2x\r\nB\r\n$S3\r\nC\r\n", true, {"2x", "3"}, 1, "C\r\n",
       "$S2x\r\nB\r\n$S3\r\nC\r\ntyped "},
      {"$S1\r\n" + pair + "A\r\n$S2x\r\nB\r\n", true, {"2x"}, 0, "", "$S2x\r\nB\r\n"},
      {"$S2x\r\nA\r\n", false, {"2x"}, 0, "", "$S2x\r\nA\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    HeadlessEditor fresh;
    OpenTextIn(fresh, c.text);
    if (c.deleteFirst) {
      fresh.dialogs.Script(Window::Frm_Scene, [&] { fresh.shared.CodeResult = "del"; });
      fresh.messages.Script({Answer::Yes});
      fresh.editor.SceneCommand();
    }
    EXPECT_EQ(fresh.Cmb_Scene.Entries(), c.scenes);
    EXPECT_EQ(fresh.Cmb_Scene.Selected(), c.selected);
    const bool shown = !c.shown.empty();
    EXPECT_EQ(fresh.Txt_Edit.Text(), c.shown);
    EXPECT_EQ(fresh.Txt_Edit.Enabled(), shown);
    EXPECT_EQ(fresh.Btn_Edit.Enabled(), shown);
    EXPECT_EQ(fresh.Btn_Insert.Enabled(), shown);
    EXPECT_EQ(fresh.Btn_Page.Enabled(), shown);
    EXPECT_TRUE(fresh.Btn_Scene.Enabled()) << "a scene can still be added";
    EXPECT_EQ(fresh.Cmb_Page.Entries(), shown ? Labels{"1"} : Labels{});
    const auto& log = fresh.messages.Log();
    EXPECT_EQ(!log.empty() && log.back().text == "Error loading scene", !shown) << "reported only with none";
    fresh.Txt_Edit.Type("typed ");
    fresh.model.StorePage();
    fresh.model.StoreScene();
    EXPECT_EQ(fresh.document.BriefingText(), c.typed);
  }
}

// The scene list shows the rest of every "$S" line up to its CR, and stops at
// a "$S" line with nothing after the marker. A pasted one ends the listing;
// deleting the page that holds it lists the scene behind it again.
TEST_F(FuzzFoundTest, TheSceneListFollowsAMarkerThatAnEditTakesAway) {
  OpenText("$S1\r\nOne\r\n$P\r\nJunk\r\n$S2\r\nTwo\r\n");
  h.Cmb_Page.Select(1);
  h.Txt_Edit.SetSelection(0, 0);
  h.Txt_Edit.UserReplaceSelection("$S\r\n");
  h.model.StorePage();
  h.model.StoreScene();
  ASSERT_EQ(h.Cmb_Scene.Entries(), (Labels{"1"}));
  h.dialogs.Script(Window::frm_Page, [this] { h.shared.CodeResult = "delete"; });
  h.editor.PageCommand();
  EXPECT_EQ(Stored(), "$S1\r\nOne\r\n$S2\r\nTwo\r\n");
  EXPECT_EQ(h.Cmb_Scene.Entries(), (Labels{"1", "2"}));
  EXPECT_EQ(h.Cmb_Scene.Selected(), 0);
  ExpectListsFollowTheText();
}

// Page 1 of a scene whose header line holds the first "$P", or that has no
// line break at all, is an empty range on the header line: what is typed
// there joins that line, and the list shows the labels the text now has. A
// header line without its CR runs on into the next scene's line.
TEST_F(FuzzFoundTest, TheSceneListFollowsTheHeaderLineThatPageOneStandsOn) {
  struct Case {
    std::string text;
    std::string typed;
    std::string stored;
    Labels scenes;
  };
  const Case cases[] = {
      {"$S1\r\nA\r\n$S5 $P\r\nB\r\n", "boss ", "$S1\r\nA\r\n$S5 boss $P\r\nB\r\n", {"1", "5 boss $P"}},
      {"$S1\r\nA\r\n$S5 $S6 x\r\nB\r\n", "\r\n", "$S1\r\nA\r\n$S5 \r\n$S6 x\r\nB\r\n", {"1", "5 ", "6 x"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    h.editor.file.Saved(true);
    OpenText(c.text);
    ASSERT_EQ(h.Cmb_Scene.Count(), 2);
    h.Cmb_Scene.Select(1);
    ASSERT_EQ(h.Txt_Edit.Text(), "");
    h.Txt_Edit.Type(c.typed);
    h.Cmb_Scene.Select(0);
    EXPECT_EQ(h.document.BriefingText(), c.stored);
    EXPECT_EQ(h.Cmb_Scene.Entries(), c.scenes);
    EXPECT_EQ(h.Cmb_Scene.Selected(), 0);
    ExpectListsFollowTheText();
  }
}

// A page can hold an end marker (pasted there): the scene list stops at it,
// and once the list follows the text a scene added behind it is not listed.
// The new scene is shown all the same, so that what is typed on its page is
// kept, also when the entry the list falls back on loads a scene of its own.
TEST_F(FuzzFoundTest, ASceneAddedBehindAPastedEndMarkerIsShown) {
  NewBriefing(2);
  h.Txt_Edit.UserReplaceSelection("C$S");
  h.dialogs.Script(Window::frm_Page, [this] { h.shared.CodeResult = "before"; });
  h.editor.PageCommand();
  h.Txt_Edit.UserReplaceSelection("$S");
  AddSceneBehindTheEndMarkerAndType("$S1\r\n$S$P\r\n\r\nC$S\r\n");
}

// "$P" reads as level 0, which finds the "$S0" line behind the end marker.
TEST_F(FuzzFoundTest, ASceneAddedBehindAnEndMarkerIsShownWhenTheEntryBeforeLoads) {
  OpenText("$S1\r\n$Za.pcx\r\nA\r\n");
  h.Txt_Edit.SetSelection(static_cast<int>(h.Txt_Edit.Text().size()), 0);
  const std::string pasted = "$S$P\r\nB\r\n$S\r\n$S0\r\nC\r\n";
  h.Txt_Edit.UserReplaceSelection(pasted);
  AddSceneBehindTheEndMarkerAndType("$S1\r\n$Za.pcx\r\nA\r\n" + pasted);
}

// New Scene in `e`, its level prompt (Descent 2) answered with `typed`: the
// texts of the messages it showed; then the page and scene are stored.
std::vector<std::string> NewSceneMessages(HeadlessEditor& e, const std::string& typed) {
  e.dialogs.Script(Window::Frm_Scene, [&e] { e.shared.CodeResult = "new"; });
  if (!typed.empty()) e.dialogs.ScriptPrompt(typed);
  e.editor.SceneCommand();
  std::vector<std::string> shown;
  for (const auto& message : e.messages.Log()) shown.push_back(message.text);
  e.model.StorePage();
  e.model.StoreScene();
  return shown;
}

// The line break before a new last scene can complete a last "$S" line of
// the very level being added: that scene exists, and no second one of its
// level is added (which would never load).
TEST_F(FuzzFoundTest, ALastLineThatTheNewSceneCompletesCanAlreadyHoldItsLevel) {
  struct Case {
    std::string text;
    std::vector<std::string> messages;
    std::string typed;  // the prompt's answer in Descent 2
  };
  const Case cases[] = {
      {"$S1\r\nA\r\n$s2", {"Generating next scene #2", "Scene already exists"}, ""},
      {"$S1\r\n$Za.pcx\r\nA\r\n$s2", {"Scene already exists"}, "2 boss"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    HeadlessEditor fresh;
    OpenTextIn(fresh, c.text);
    EXPECT_EQ(NewSceneMessages(fresh, c.typed), c.messages);
    EXPECT_EQ(fresh.document.BriefingText(), c.text + "\r\n");
    EXPECT_EQ(fresh.Cmb_Scene.Entries(), core::SceneLabels(fresh.document.BriefingText()));
    EXPECT_EQ(fresh.Cmb_Scene.Selected(), 1);
    EXPECT_EQ(fresh.document.SceneText(), "$s2\r\n") << "the completed scene is shown";
    EXPECT_TRUE(fresh.editor.file.Modified()) << "the line break is a change";
    EXPECT_TRUE(fresh.dialogs.ScriptDone());
  }
}

// A new Descent 2 scene goes right before the "$S" line of the entry at its
// place, also when that entry's level finds a later scene ("12:" reads as
// level 12, whose first loadable line is "$S12 boss").
TEST_F(FuzzFoundTest, ANewSceneGoesWhereTheListPutsIt) {
  const std::string before = "$S1\r\n$Za.pcx\r\nA\r\n";
  const std::string after = "$S12:\r\nX\r\n$S12 boss\r\nB\r\n";
  OpenText(before + after);
  ASSERT_EQ(h.shared.EditMode, 2);
  h.dialogs.Script(Window::Frm_Scene, [this] { h.shared.CodeResult = "new"; });
  h.dialogs.ScriptPrompt("6");
  ScriptBackground("", "");
  h.editor.SceneCommand();
  EXPECT_EQ(Stored(), before + "$S6\r\n\r\n" + after);
  EXPECT_EQ(h.Cmb_Scene.Entries(), (Labels{"1", "6", "12:", "12 boss"}));
  EXPECT_EQ(h.Cmb_Scene.Selected(), 1);
  ExpectListsFollowTheText();
}

// A new scene is one that loads. The list reads a label's level with its
// blanks taken out: typed "3 2x" would make a "$S3 2x" line that its entry
// reads as level 32, which fails to load, and leave no page current while
// the page box took typing that no store keeps. The label is refused, and
// the page that was current stays current: what is typed next is saved.
TEST_F(FuzzFoundTest, ANewSceneIsAlwaysOneThatLoads) {
  for (const char* typed : {"3 2x", "3 2", "3 .5", "4 1 boss"}) {
    SCOPED_TRACE(typed);
    h.editor.file.Saved(true);
    NewBriefing(2);
    h.dialogs.Script(Window::Frm_Scene, [this] { h.shared.CodeResult = "new"; });
    h.dialogs.ScriptPrompt(typed);
    h.messages.ClearLog();
    h.editor.SceneCommand();
    ASSERT_EQ(h.messages.Log().size(), 1u);
    EXPECT_TRUE(h.messages.Log()[0].text.starts_with("The level number must be")) << h.messages.Log()[0].text;
    EXPECT_EQ(h.Cmb_Scene.Entries(), (Labels{"1"}));
    EXPECT_TRUE(h.document.PageIsCurrent());
    EXPECT_TRUE(h.Txt_Edit.Enabled());
    h.Txt_Edit.Type("kept");
    EXPECT_EQ(SaveAndRead(), "$S1\r\n\r\nkept\r\n$S");
    EXPECT_FALSE(h.editor.file.Modified());
    EXPECT_TRUE(h.dialogs.ScriptDone()) << "no background picture asked for";
  }
}

// An end marker pasted into a page stops the scene list before a last "$S"
// line without a line break. Adding a scene of that line's level then finds
// it once the new scene's line break completes it, as every scene of the
// text counts, listed or not: no second scene of the level is written, which
// would never load.
TEST_F(FuzzFoundTest, ALevelBehindAPastedEndMarkerIsNotAddedAgain) {
  struct Case {
    std::string text;
    std::string typed;  // the prompt's answer in Descent 2
    std::vector<std::string> messages;
    std::string stored;  // after the scene command
    std::string current;
  };
  const Case cases[] = {
      {"$S1\r\nA\r\n$S2", "", {"Generating next scene #2", "Scene already exists"}, "$S1\r\nA\r\n$S\r\n$S2\r\n",
       "$S2\r\n"},
      {"$S1\r\n$Za.pcx\r\nA\r\n$S5", "5", {"Scene already exists"}, "$S1\r\n$Za.pcx\r\nA\r\n$S\r\n$S5\r\n",
       "$S5\r\n"},
      {"$S1\r\n$Za.pcx\r\nA\r\n$S5", "5 boss", {"Scene already exists"},
       "$S1\r\n$Za.pcx\r\nA\r\n$S\r\n$S5\r\n", "$S5\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text + " " + c.typed);
    HeadlessEditor fresh;
    OpenTextIn(fresh, c.text);
    fresh.Txt_Edit.SetSelection(static_cast<int>(fresh.Txt_Edit.Text().size()), 0);
    fresh.Txt_Edit.UserReplaceSelection("$S\r\n");
    EXPECT_EQ(NewSceneMessages(fresh, c.typed), c.messages);
    EXPECT_EQ(fresh.document.BriefingText(), c.stored);
    EXPECT_EQ(fresh.document.SceneText(), c.current) << "the scene of that level is shown";
    EXPECT_TRUE(fresh.Txt_Edit.Enabled() && fresh.document.PageIsCurrent());
    EXPECT_TRUE(fresh.dialogs.ScriptDone());
  }
}

// An edit that takes away the marker of the last page makes it part of the
// page before, which is then the current page, as the page list shows.
TEST_F(FuzzFoundTest, ALastPageWithoutItsMarkerIsPartOfThePageBefore) {
  OpenText("$S1\r\nOne\r\n$P x\r\nTwo\r\n");
  h.Cmb_Page.Select(1);
  ASSERT_EQ(h.Txt_Edit.Text(), "$P x\r\nTwo\r\n");
  h.Txt_Edit.SetSelection(0, 1);
  h.Txt_Edit.UserReplaceSelection("");
  h.model.StorePage();
  EXPECT_EQ(h.Cmb_Page.Entries(), (Labels{"1"}));
  EXPECT_EQ(h.document.CurrentPage(), 1);
  ExpectListsFollowTheText();
  h.Txt_Edit.SetSelection(static_cast<int>(h.Txt_Edit.Text().size()), 0);
  h.Txt_Edit.Type("Three\r\n");
  EXPECT_EQ(Stored(), "$S1\r\nOne\r\nP x\r\nTwo\r\nThree\r\n");
}

}  // namespace
}  // namespace quillon::editor
