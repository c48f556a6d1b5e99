// The scene command: deleting the current scene and adding one under the
// numbering rules of each game, with the scene dialog, the questions and the
// level prompt answered by scripted services.
#include <algorithm>
#include <random>

#include "core/model.h"
#include "core/text.h"
#include "editor_fixture.h"

namespace quillon::editor {
namespace {

using Labels = std::vector<std::string>;

constexpr std::string_view LevelRefusal =
    "The level number must be a whole number from 1 to 32767, without a leading 0; a blank and a comment "
    "may follow it, but not one that goes on with the number (3 2x reads as level 32)";
constexpr std::string_view NoNextNumber =
    "The last scene has no level number to count on from, so no next scene can be added";

constexpr std::string_view Margin = "$D1 stars.pcx 0 3 8 8 300 190\r\n";
constexpr std::string_view Picture = "$Zstars.pcx\r\n";

// Three Descent 1 scenes, the second with two pages.
constexpr std::string_view ThreeScenes = "$S1\r\nOne\r\n$S2\r\nTwo\r\n$P\r\nTwo b\r\n$S3\r\nThree\r\n";
// Three Descent 2 scenes (the "$Z" line makes it one).
constexpr std::string_view Descent2Scenes =
    "$S1\r\n$Zmap.pcx\r\nOne\r\n$S5\r\nFive\r\n$P\r\nFive b\r\n$S10\r\nTen\r\n";

class SceneCommandTest : public EditorTest {
 protected:
  // The scene dialog closed with `result`: "new", "del" or "" for Cancel.
  void ScriptScene(std::string result) {
    h.dialogs.Script(Window::Frm_Scene, [this, result] { h.shared.CodeResult = result; });
  }
  void SceneCommand(std::string result) {
    ScriptScene(std::move(result));
    h.editor.SceneCommand();
  }
  // Descent 2: New Scene with `typed` as the level; the background picture
  // dialog then answers with `pair` when one is given (empty strings for Cancel).
  void NewDescent2Scene(std::string typed, std::optional<std::pair<std::string, std::string>> pair) {
    h.dialogs.ScriptPrompt(std::move(typed));
    if (pair) ScriptBackground(pair->first, pair->second);
    SceneCommand("new");
  }
  // Puts the caret somewhere other than the end, so that a move shows.
  void CaretAtStart() { h.Txt_Edit.SetSelection(0, 0); }
  int TextEnd() const { return static_cast<int>(h.Txt_Edit.Text().size()); }
  void ExpectMessage(std::string_view text, std::string_view title, Icon icon) {
    ASSERT_NE(LastMessage(), nullptr);
    EXPECT_EQ(LastMessage()->text, text);
    EXPECT_EQ(LastMessage()->title, title);
    EXPECT_EQ(LastMessage()->buttons, Buttons::Ok);
    EXPECT_EQ(LastMessage()->icon, icon);
  }
};

TEST_F(SceneCommandTest, CancelChangesNothing) {
  OpenText(ThreeScenes);
  h.Txt_Edit.SetSelection(2, 0);
  const int focus = h.Txt_Edit.FocusCount();
  SceneCommand("");
  EXPECT_EQ(Stored(), ThreeScenes);
  EXPECT_EQ(h.Cmb_Scene.Entries(), (Labels{"1", "2", "3"}));
  EXPECT_FALSE(h.editor.file.Modified());
  EXPECT_EQ(h.Txt_Edit.SelStart(), 2) << "the caret stays";
  EXPECT_EQ(h.Txt_Edit.FocusCount(), focus + 1);
  EXPECT_TRUE(h.messages.Log().empty());
}

// Descent 1 plays its levels in sequence: only the last scene may go.
TEST_F(SceneCommandTest, Descent1DeletesOnlyTheLastScene) {
  OpenText(ThreeScenes);
  h.Cmb_Scene.Select(1);
  CaretAtStart();
  int focus = h.Txt_Edit.FocusCount();
  SceneCommand("del");
  ExpectMessage("Descent 1 requires all scenes to be consecutive\rCannot delete this scene", "Delete Error",
                Icon::Information);
  EXPECT_EQ(h.messages.Log().size(), 1u) << "no question follows the refusal";
  EXPECT_EQ(Stored(), ThreeScenes);
  EXPECT_FALSE(h.editor.file.Modified());
  EXPECT_EQ(h.Txt_Edit.SelStart(), 0);
  EXPECT_EQ(h.Txt_Edit.FocusCount(), focus) << "the refusal ends the command at once";

  h.Cmb_Scene.Select(2);
  h.Txt_Edit.Type("unsaved ");
  h.editor.file.Saved(true);
  h.messages.ClearLog();
  h.messages.Script({Answer::Yes});
  focus = h.Txt_Edit.FocusCount();
  SceneCommand("del");
  ASSERT_EQ(h.messages.Log().size(), 1u);
  EXPECT_EQ(h.messages.Log()[0].text, "Are you sure?");
  EXPECT_EQ(h.messages.Log()[0].title, "Delete Scene");
  EXPECT_EQ(h.messages.Log()[0].buttons, Buttons::YesNo);
  EXPECT_EQ(h.messages.Log()[0].icon, Icon::Question);
  EXPECT_EQ(h.document.BriefingText(), "$S1\r\nOne\r\n$S2\r\nTwo\r\n$P\r\nTwo b\r\n");
  EXPECT_EQ(h.Cmb_Scene.Entries(), (Labels{"1", "2"}));
  EXPECT_EQ(h.Cmb_Scene.Selected(), 0);
  EXPECT_EQ(h.Txt_Edit.Text(), "One\r\n") << "the first scene is shown";
  EXPECT_EQ(h.Cmb_Page.Entries(), (Labels{"1"}));
  EXPECT_TRUE(h.editor.file.Modified());
  EXPECT_EQ(h.Txt_Edit.SelStart(), TextEnd());
  EXPECT_EQ(h.Txt_Edit.FocusCount(), focus + 1);
  EXPECT_EQ(h.shared.CodeResult, "del") << "the dialog's answer stays";
  EXPECT_EQ(Stored(), "$S1\r\nOne\r\n$S2\r\nTwo\r\n$P\r\nTwo b\r\n");
}

// No to the question deletes nothing, yet marks the briefing modified; the
// edits in the page box stay there.
TEST_F(SceneCommandTest, DeleteAnsweredNoKeepsTheScene) {
  for (const std::string_view text : {ThreeScenes, Descent2Scenes}) {
    HeadlessEditor fresh;
    const std::string path = dir / "no.txt";
    quillon::testing::WriteFile(path, text);
    fresh.files.ScriptPath(path);
    fresh.editor.Open();
    fresh.Cmb_Scene.Select(2);
    fresh.Txt_Edit.Type("kept ");
    fresh.Txt_Edit.SetSelection(0, 0);
    fresh.editor.file.Saved(true);
    fresh.dialogs.Script(Window::Frm_Scene, [&] { fresh.shared.CodeResult = "del"; });
    fresh.messages.Script({Answer::No});
    fresh.editor.SceneCommand();
    EXPECT_TRUE(fresh.editor.file.Modified());
    EXPECT_EQ(fresh.Cmb_Scene.Selected(), 2);
    EXPECT_EQ(fresh.Txt_Edit.SelStart(), static_cast<int>(fresh.Txt_Edit.Text().size()));
    fresh.model.StorePage();
    fresh.model.StoreScene();
    std::string expected(text);
    expected.insert(expected.rfind("\r\n", expected.size() - 3) + 2, "kept ");
    EXPECT_EQ(fresh.document.BriefingText(), expected);
    EXPECT_TRUE(fresh.messages.ScriptDone() && fresh.dialogs.ScriptDone());
  }
}

// Descent 2 deletes any scene, its whole range from its "$S" line up to the
// next one; edits stored in other scenes stay, those of the deleted page go.
TEST_F(SceneCommandTest, Descent2DeletesAnyScene) {
  OpenText(Descent2Scenes);
  ASSERT_EQ(h.shared.EditMode, 2);
  h.Txt_Edit.SetSelection(static_cast<int>(h.Txt_Edit.Text().size()), 0);
  h.Txt_Edit.Type("edited\r\n");
  h.Cmb_Scene.Select(1);
  h.Cmb_Page.Select(1);
  h.Txt_Edit.Type("lost ");
  h.messages.Script({Answer::Yes});
  SceneCommand("del");
  EXPECT_EQ(h.document.BriefingText(), "$S1\r\n$Zmap.pcx\r\nOne\r\nedited\r\n$S10\r\nTen\r\n");
  EXPECT_EQ(h.Cmb_Scene.Entries(), (Labels{"1", "10"}));
  EXPECT_EQ(h.Cmb_Scene.Selected(), 0);
  EXPECT_EQ(h.Txt_Edit.Text(), "$Zmap.pcx\r\nOne\r\nedited\r\n");
  EXPECT_EQ(Stored(), "$S1\r\n$Zmap.pcx\r\nOne\r\nedited\r\n$S10\r\nTen\r\n");

  h.Cmb_Scene.Select(1);
  h.messages.Script({Answer::Yes});
  SceneCommand("del");
  EXPECT_EQ(Stored(), "$S1\r\n$Zmap.pcx\r\nOne\r\nedited\r\n") << "the last scene";
  h.messages.Script({Answer::Yes});
  SceneCommand("del");
  EXPECT_EQ(Stored(), "") << "the first and only scene";
}

// With the only scene deleted the editor keeps working: an empty page box,
// nothing selected, the page controls off, and New Scene makes a scene again.
TEST_F(SceneCommandTest, DeletingTheOnlySceneLeavesAWorkingEditor) {
  struct Case {
    std::string text;
    std::string left;  // the briefing after the deletion
    std::string added;  // the briefing after New Scene
  };
  const std::string pair = std::string(Margin) + std::string(Picture);
  const Case cases[] = {
      {"$S1\r\nOnly\r\n$P\r\nPage two\r\n", "", "$S1\r\n"},
      {"Notes before the scenes\r\n$S4\r\nOnly\r\n", "Notes before the scenes\r\n",
       "Notes before the scenes\r\n$S1\r\n"},
      {"$S1\r\n$Zmap.pcx\r\nOnly\r\n", "", "$S7\r\n" + pair + "\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    HeadlessEditor fresh;
    OpenTextIn(fresh, c.text);
    fresh.Cmb_Page.Select(fresh.Cmb_Page.Count() - 1);
    fresh.dialogs.Script(Window::Frm_Scene, [&] { fresh.shared.CodeResult = "del"; });
    fresh.messages.Script({Answer::Yes});
    fresh.editor.SceneCommand();
    EXPECT_EQ(fresh.document.BriefingText(), c.left);
    EXPECT_TRUE(fresh.Cmb_Scene.Entries().empty());
    EXPECT_EQ(fresh.Cmb_Scene.Selected(), -1);
    EXPECT_TRUE(fresh.Cmb_Page.Entries().empty());
    EXPECT_EQ(fresh.Cmb_Page.Selected(), -1);
    EXPECT_EQ(fresh.Txt_Edit.Text(), "");
    EXPECT_FALSE(fresh.Txt_Edit.Enabled());
    EXPECT_FALSE(fresh.Cmb_Page.Enabled());
    EXPECT_FALSE(fresh.Btn_Page.Enabled());
    EXPECT_FALSE(fresh.Btn_Insert.Enabled());
    EXPECT_FALSE(fresh.Btn_Edit.Enabled());
    EXPECT_TRUE(fresh.Btn_Scene.Enabled()) << "New Scene must stay possible";
    EXPECT_TRUE(fresh.Btn_Save.Enabled());
    EXPECT_TRUE(fresh.editor.file.Modified());
    fresh.model.StorePage();
    fresh.model.StoreScene();
    EXPECT_EQ(fresh.document.BriefingText(), c.left) << "no later store writes into the removed range";

    fresh.dialogs.Script(Window::Frm_Scene, [&] { fresh.shared.CodeResult = "new"; });
    if (fresh.shared.EditMode == 2) {
      fresh.dialogs.ScriptPrompt("7");
      fresh.dialogs.Script(Window::Frm_BPCXEDit, [&] {
        fresh.shared.BackgroundCode.MarginLine = Margin;
        fresh.shared.BackgroundCode.PictureLine = Picture;
      });
    }
    fresh.editor.SceneCommand();
    if (fresh.shared.EditMode == 1) {
      EXPECT_EQ(fresh.messages.Log().back().text, "Generating next scene #1");
    }
    EXPECT_EQ(fresh.document.BriefingText(), c.added);
    EXPECT_EQ(fresh.Cmb_Scene.Entries(), (Labels{fresh.shared.EditMode == 1 ? "1" : "7"}));
    EXPECT_EQ(fresh.Cmb_Scene.Selected(), 0);
    EXPECT_EQ(fresh.Cmb_Page.Entries(), (Labels{"1"}));
    EXPECT_EQ(fresh.Cmb_Page.Selected(), 0);
    EXPECT_EQ(fresh.Txt_Edit.Text(), fresh.shared.EditMode == 1 ? "" : pair + "\r\n");
    for (const services::Control* control :
         {static_cast<const services::Control*>(&fresh.Txt_Edit), static_cast<const services::Control*>(&fresh.Cmb_Page),
          static_cast<const services::Control*>(&fresh.Btn_Page), static_cast<const services::Control*>(&fresh.Btn_Insert),
          static_cast<const services::Control*>(&fresh.Btn_Edit)}) {
      EXPECT_TRUE(control->Enabled());
    }
    fresh.model.StorePage();
    fresh.model.StoreScene();
    EXPECT_EQ(fresh.document.BriefingText(), c.added);
    EXPECT_TRUE(fresh.messages.ScriptDone() && fresh.dialogs.ScriptDone());
  }
}

// Descent 1: the next number after the last scene's, announced, at the end
// of the briefing on a line of its own; edits typed before are kept.
TEST_F(SceneCommandTest, Descent1AddsTheNextNumberAtTheEnd) {
  struct Case {
    std::string text;
    std::string label;
    std::string after;
  };
  const Case cases[] = {
      {std::string(ThreeScenes), "4", std::string(ThreeScenes) + "$S4\r\n"},
      {"$S1\r\nA\r\n$S2\r\nB", "3", "$S1\r\nA\r\n$S2\r\nB\r\n$S3\r\n"},
      {"$S1\r\nA\r\n$S9 boss\r\nB\r\n", "10", "$S1\r\nA\r\n$S9 boss\r\nB\r\n$S10\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    HeadlessEditor fresh;
    const std::string path = dir / "d1.txt";
    quillon::testing::WriteFile(path, c.text);
    fresh.files.ScriptPath(path);
    fresh.editor.Open();
    ASSERT_EQ(fresh.shared.EditMode, 1);
    fresh.dialogs.Script(Window::Frm_Scene, [&] { fresh.shared.CodeResult = "new"; });
    fresh.editor.SceneCommand();
    ASSERT_EQ(fresh.messages.Log().size(), 1u);
    EXPECT_EQ(fresh.messages.Log()[0].text, "Generating next scene #" + c.label);
    EXPECT_EQ(fresh.messages.Log()[0].title, "New Scene");
    EXPECT_EQ(fresh.messages.Log()[0].buttons, Buttons::Ok);
    EXPECT_EQ(fresh.messages.Log()[0].icon, Icon::None);
    EXPECT_EQ(fresh.document.BriefingText(), c.after);
    EXPECT_EQ(fresh.Cmb_Scene.Entries().back(), c.label);
    EXPECT_EQ(fresh.Cmb_Scene.Selected(), fresh.Cmb_Scene.Count() - 1);
    EXPECT_EQ(fresh.document.SceneText(), "$S" + c.label + "\r\n") << "the new scene is current";
    EXPECT_EQ(fresh.Txt_Edit.Text(), "");
    EXPECT_EQ(fresh.Cmb_Page.Entries(), (Labels{"1"}));
    EXPECT_TRUE(fresh.editor.file.Modified());
    EXPECT_EQ(fresh.shared.CodeResult, "new");
    EXPECT_EQ(std::count(fresh.dialogs.Shown().begin(), fresh.dialogs.Shown().end(), Window::Frm_BPCXEDit), 0)
        << "a Descent 1 scene has no background picture";
  }

  OpenText(ThreeScenes);
  h.Cmb_Scene.Select(1);
  h.Cmb_Page.Select(1);
  h.Txt_Edit.Type("typed ");
  const int focus = h.Txt_Edit.FocusCount();
  SceneCommand("new");
  EXPECT_EQ(Stored(), "$S1\r\nOne\r\n$S2\r\nTwo\r\n$P\r\ntyped Two b\r\n$S3\r\nThree\r\n$S4\r\n");
  EXPECT_EQ(h.Txt_Edit.FocusCount(), focus + 1);
}

// Without a whole number to count on from, Descent 1 adds nothing and says so.
TEST_F(SceneCommandTest, Descent1RefusesWithoutANextNumber) {
  for (const std::string text : {"$S1\r\nA\r\n$S2.5\r\nB\r\n", "$S1\r\nA\r\n$S32767\r\nB\r\n",
                                 "$S1\r\nA\r\n$S1e9\r\nB\r\n"}) {
    SCOPED_TRACE(text);
    HeadlessEditor fresh;
    const std::string path = dir / "d1.txt";
    quillon::testing::WriteFile(path, text);
    fresh.files.ScriptPath(path);
    fresh.editor.Open();
    fresh.Txt_Edit.SetSelection(1, 0);
    const int focus = fresh.Txt_Edit.FocusCount();
    fresh.dialogs.Script(Window::Frm_Scene, [&] { fresh.shared.CodeResult = "new"; });
    fresh.editor.SceneCommand();
    ASSERT_EQ(fresh.messages.Log().size(), 1u);
    EXPECT_EQ(fresh.messages.Log()[0].text, NoNextNumber);
    EXPECT_EQ(fresh.messages.Log()[0].title, "New Scene");
    EXPECT_EQ(fresh.messages.Log()[0].icon, Icon::Exclamation);
    EXPECT_EQ(fresh.document.BriefingText(), text);
    EXPECT_EQ(fresh.Cmb_Scene.Count(), 2);
    EXPECT_FALSE(fresh.editor.file.Modified());
    EXPECT_EQ(fresh.Txt_Edit.SelStart(), 1);
    EXPECT_EQ(fresh.Txt_Edit.FocusCount(), focus + 1);
  }
}

// Descent 2: the typed level goes among the others in ascending order, in
// the list and in the text, with the background pair the picture dialog
// makes; no other text moves.
TEST_F(SceneCommandTest, Descent2PlacesTheTypedLevelInOrder) {
  const std::string pair = std::string(Margin) + std::string(Picture);
  struct Case {
    std::string typed;
    bool pictureChosen;
    Labels scenes;
    int position;
    std::size_t at;  // where the new scene starts in the text
  };
  const std::string text(Descent2Scenes);
  const std::size_t five = text.find("$S5"), ten = text.find("$S10");
  const Case cases[] = {
      {"7", true, {"1", "5", "7", "10"}, 2, ten},
      {"3", false, {"1", "3", "5", "10"}, 1, five},
      {"20", true, {"1", "5", "10", "20"}, 3, text.size()},
      {"6 the boss level", true, {"1", "5", "6 the boss level", "10"}, 2, ten},
      {"8 end 2", false, {"1", "5", "8 end 2", "10"}, 2, ten},  // reads as 8: no digit right after the E
      {"   8", false, {"1", "5", "8", "10"}, 2, ten},
      {"32767", true, {"1", "5", "10", "32767"}, 3, text.size()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    HeadlessEditor fresh;
    const std::string path = dir / "d2.txt";
    quillon::testing::WriteFile(path, text);
    fresh.files.ScriptPath(path);
    fresh.editor.Open();
    fresh.Cmb_Scene.Select(1);
    fresh.Txt_Edit.SetSelection(0, 0);
    fresh.dialogs.Script(Window::Frm_Scene, [&] { fresh.shared.CodeResult = "new"; });
    fresh.dialogs.ScriptPrompt(c.typed);
    fresh.dialogs.Script(Window::Frm_BPCXEDit, [&] {
      if (c.pictureChosen) {
        fresh.shared.BackgroundCode.MarginLine = Margin;
        fresh.shared.BackgroundCode.PictureLine = Picture;
      }
    });
    fresh.editor.SceneCommand();
    ASSERT_EQ(fresh.dialogs.Prompts().size(), 1u);
    EXPECT_EQ(fresh.dialogs.Prompts()[0].prompt, "Please enter the level number for scene");
    EXPECT_EQ(fresh.dialogs.Prompts()[0].title, "New Scene");
    EXPECT_EQ(fresh.dialogs.Prompts()[0].defaultText, "");
    const std::string label = c.scenes[static_cast<std::size_t>(c.position)];
    const std::string page = (c.pictureChosen ? pair : "") + "\r\n";
    std::string expected = text;
    expected.insert(c.at, "$S" + label + "\r\n" + page);
    EXPECT_EQ(fresh.document.BriefingText(), expected);
    EXPECT_EQ(fresh.Cmb_Scene.Entries(), c.scenes);
    EXPECT_EQ(fresh.Cmb_Scene.Selected(), c.position);
    EXPECT_EQ(fresh.Txt_Edit.Text(), page) << "the new scene's first page is shown";
    EXPECT_EQ(fresh.Cmb_Page.Entries(), (Labels{"1"}));
    EXPECT_EQ(fresh.Txt_Edit.SelStart(), static_cast<int>(page.size())) << "the caret at the end";
    EXPECT_TRUE(fresh.editor.file.Modified());
    EXPECT_TRUE(fresh.shared.BackgroundCode.Empty());
    fresh.model.StorePage();
    fresh.model.StoreScene();
    EXPECT_EQ(fresh.document.BriefingText(), expected);
    EXPECT_EQ(core::SceneLabels(fresh.document.BriefingText()), c.scenes);
    EXPECT_TRUE(fresh.messages.Log().empty());
    EXPECT_TRUE(fresh.dialogs.ScriptDone());
  }
}

// A new first scene goes before the first scene, not before text that stands
// ahead of every scene: that text would otherwise become the new scene's page.
TEST_F(SceneCommandTest, ANewFirstSceneGoesBeforeTheFirstScene) {
  OpenText("Notes\r\n$S5\r\n$Za.pcx\r\nFive\r\n$S9\r\nNine\r\n");
  NewDescent2Scene("2", std::pair<std::string, std::string>{});
  EXPECT_EQ(h.Txt_Edit.Text(), "\r\n");
  EXPECT_EQ(Stored(), "Notes\r\n$S2\r\n\r\n$S5\r\n$Za.pcx\r\nFive\r\n$S9\r\nNine\r\n");
  EXPECT_EQ(h.Cmb_Scene.Entries(), (Labels{"2", "5", "9"}));

  h.editor.file.Saved(true);
  OpenText("$S5\r\n$Za.pcx\r\nFive\r\n");
  NewDescent2Scene("1", std::pair<std::string, std::string>{});
  EXPECT_EQ(Stored(), "$S1\r\n\r\n$S5\r\n$Za.pcx\r\nFive\r\n") << "before everything when nothing is ahead";
}

// A typed level must make a "$S" line that can be loaded again and does not
// end the briefing; any other answer is refused with a message, adds nothing
// and does not mark the briefing modified. The list reads a label's level
// with its blanks taken out, so a comment that goes on with the number makes
// another level than the "$S" line's ("3 2x" reads as 32, "5 .5" as 6).
TEST_F(SceneCommandTest, Descent2RefusesLevelsThatCannotBeLoaded) {
  for (const char* typed : {"abc", "4.5", "0", "05", "007 x", "32768", "99999", "123456", "-5", "+5", "5x", "5,6",
                            "1e3", "5.0", "   ", "\t5", "5\tcomment", "&H10", " 0 comment", "3 2x", "3 2",
                            "5 .5", "5 e2", "2 1 boss", " 7 0"}) {
    SCOPED_TRACE(typed);
    OpenText(Descent2Scenes);
    h.Cmb_Scene.Select(1);
    h.Txt_Edit.Type("typed ");
    h.Txt_Edit.SetSelection(1, 0);
    h.editor.file.Saved(true);
    h.messages.ClearLog();
    const int focus = h.Txt_Edit.FocusCount();
    NewDescent2Scene(typed, std::nullopt);
    ASSERT_EQ(h.messages.Log().size(), 1u);
    EXPECT_EQ(h.messages.Log()[0].text, LevelRefusal);
    EXPECT_EQ(h.messages.Log()[0].title, "New Scene");
    EXPECT_EQ(h.messages.Log()[0].buttons, Buttons::Ok);
    EXPECT_EQ(h.messages.Log()[0].icon, Icon::Exclamation);
    EXPECT_FALSE(h.editor.file.Modified());
    EXPECT_EQ(h.Cmb_Scene.Entries(), (Labels{"1", "5", "10"}));
    EXPECT_EQ(h.Cmb_Scene.Selected(), 1);
    EXPECT_EQ(h.Txt_Edit.SelStart(), 1) << "the caret stays";
    EXPECT_EQ(h.Txt_Edit.FocusCount(), focus + 1) << "the focus goes back to the page box";
    std::string expected(Descent2Scenes);
    expected.insert(expected.find("Five"), "typed ");
    EXPECT_EQ(Stored(), expected);
    h.editor.file.Saved(true);  // the next Open asks nothing
  }
}

// A cancelled or empty level prompt adds nothing yet marks the briefing modified.
TEST_F(SceneCommandTest, ACancelledLevelPromptAddsNothing) {
  OpenText(Descent2Scenes);
  CaretAtStart();
  NewDescent2Scene("", std::nullopt);
  EXPECT_EQ(Stored(), Descent2Scenes);
  EXPECT_EQ(h.Cmb_Scene.Entries(), (Labels{"1", "5", "10"}));
  EXPECT_TRUE(h.editor.file.Modified());
  EXPECT_EQ(h.Txt_Edit.SelStart(), TextEnd());
  EXPECT_TRUE(h.messages.Log().empty());
}

// A level that exists already: that scene becomes current and its entry
// selected, also when the typed label reads otherwise than the entry; the
// edits of the scene that was current are stored first.
TEST_F(SceneCommandTest, AnExistingLevelIsShownInsteadOfAdded) {
  struct Case {
    std::string text;
    int current;  // the entry selected before
    std::string typed;
    int selected;
    std::string shown;
  };
  const std::string text(Descent2Scenes);
  const Case cases[] = {
      {text, 0, "5", 1, "Five\r\n"},
      {text, 2, "5 with a comment", 1, "Five\r\n"},
      {text, 0, "  10", 2, "Ten\r\n"},
      {text, 1, "1", 0, "$Zmap.pcx\r\nOne\r\n"},
      {text, 1, "5", 1, "stored Five\r\n"},  // the current scene itself, its edit stored
      // The entry "5x" reads as level 5 but is not the scene of level 5.
      {"$S1\r\n$Za.pcx\r\nOne\r\n$S5x\r\nOdd\r\n$S5\r\nFive\r\n", 0, "5 boss", 2, "Five\r\n"},
      // Two entries for level 5: the scene that loads is the first of them.
      {"$S1\r\n$Za.pcx\r\nOne\r\n$S5 intro\r\nIntro\r\n$S5\r\nFive\r\n", 0, "5", 1, "Intro\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text + " typed " + c.typed);
    HeadlessEditor fresh;
    const std::string path = dir / "exists.txt";
    quillon::testing::WriteFile(path, c.text);
    fresh.files.ScriptPath(path);
    fresh.editor.Open();
    fresh.Cmb_Scene.Select(c.current);
    fresh.Txt_Edit.Type("stored ");
    const int current = c.current;
    fresh.dialogs.Script(Window::Frm_Scene, [&] { fresh.shared.CodeResult = "new"; });
    fresh.dialogs.ScriptPrompt(c.typed);
    // While the message is up, the list and the page box show one scene.
    int selectedUnderMessage = -2;
    std::string shownUnderMessage;
    fresh.messages.SetObserver([&](const auto&) {
      selectedUnderMessage = fresh.Cmb_Scene.Selected();
      shownUnderMessage = fresh.Txt_Edit.Text();
    });
    fresh.editor.SceneCommand();
    ASSERT_EQ(fresh.messages.Log().size(), 1u);
    EXPECT_EQ(fresh.messages.Log()[0].text, "Scene already exists");
    EXPECT_EQ(selectedUnderMessage, c.selected);
    EXPECT_EQ(shownUnderMessage, c.shown);
    EXPECT_EQ(fresh.messages.Log()[0].title, "Error");
    EXPECT_EQ(fresh.messages.Log()[0].icon, Icon::Exclamation);
    EXPECT_EQ(fresh.Cmb_Scene.Selected(), c.selected);
    EXPECT_EQ(fresh.Txt_Edit.Text(), c.shown);
    EXPECT_EQ(fresh.Cmb_Page.Selected(), 0);
    EXPECT_EQ(fresh.Cmb_Scene.Entries(), core::SceneLabels(c.text)) << "nothing is added";
    EXPECT_TRUE(fresh.editor.file.Modified());
    EXPECT_EQ(fresh.Txt_Edit.SelStart(), static_cast<int>(c.shown.size()));
    fresh.model.StorePage();
    fresh.model.StoreScene();
    // The edit typed in the scene that was current is in the briefing.
    std::string expected = c.text;
    std::size_t start = 0;
    for (int i = 0; i <= current; ++i) start = expected.find("$S", start) + 2;
    expected.insert(expected.find("\r\n", start) + 2, "stored ");
    EXPECT_EQ(fresh.document.BriefingText(), expected);
  }
}

// The scene at the place of the new one cannot be found (an entry whose level
// has no "$S" line of its own): nothing is added, the current scene stays
// with its edits stored, and the briefing is not marked modified.
TEST_F(SceneCommandTest, AnUnfindableNeighbourAddsNothing) {
  OpenText("$S1\r\n$Za.pcx\r\nOne\r\n$S7x\r\nSeven\r\n$S10\r\nTen\r\n");
  h.Txt_Edit.Type("typed ");
  h.editor.file.Saved(true);
  CaretAtStart();
  const int focus = h.Txt_Edit.FocusCount();
  NewDescent2Scene("5", std::nullopt);
  ExpectMessage("Error Retrieving Extents of Scene", "Error", Icon::None);
  EXPECT_EQ(h.document.BriefingText(), "$S1\r\ntyped $Za.pcx\r\nOne\r\n$S7x\r\nSeven\r\n$S10\r\nTen\r\n");
  EXPECT_EQ(h.Cmb_Scene.Entries(), (Labels{"1", "7x", "10"}));
  EXPECT_EQ(h.Cmb_Scene.Selected(), 0);
  EXPECT_EQ(h.Txt_Edit.Text(), "typed $Za.pcx\r\nOne\r\n");
  EXPECT_FALSE(h.editor.file.Modified());
  EXPECT_EQ(h.Txt_Edit.SelStart(), 0);
  EXPECT_EQ(h.Txt_Edit.FocusCount(), focus + 1);
  EXPECT_EQ(Stored(), "$S1\r\ntyped $Za.pcx\r\nOne\r\n$S7x\r\nSeven\r\n$S10\r\nTen\r\n");
}


// ---- Sequences of scene and page commands ------------------------------------

// What the briefing should be, kept apart from the model: scenes with their
// labels and page texts (a later page without its "$P" CR LF line), and the
// current scene and page.
struct ExpectedBriefing {
  struct Scene {
    std::string label;
    std::vector<std::string> pages;
  };
  std::string before;  // text ahead of every scene
  std::vector<Scene> scenes;
  int scene = 0, page = 0;

  std::string Text() const {
    std::string text = before;
    for (const Scene& s : scenes) {
      text += "$S" + s.label + "\r\n" + s.pages[0];
      for (std::size_t k = 1; k < s.pages.size(); ++k) text += "$P\r\n" + s.pages[k];
    }
    return text;
  }
  Labels SceneLabels() const {
    Labels labels;
    for (const Scene& s : scenes) labels.push_back(s.label);
    return labels;
  }
  static int LevelOf(const std::string& label) { return std::stoi(label); }
  std::string& Page() { return scenes[static_cast<std::size_t>(scene)].pages[static_cast<std::size_t>(page)]; }
  std::vector<std::string>& Pages() { return scenes[static_cast<std::size_t>(scene)].pages; }
  // A new last scene starts on a line of its own.
  void EndWithLineBreak() {
    if (Text().empty() || Text().ends_with("\r\n")) return;
    (scenes.empty() ? before : scenes.back().pages.back()) += "\r\n";
  }
};

class CommandSequenceTest : public SceneCommandTest {
 protected:
  void Start(const ExpectedBriefing& start) {
    expected = start;
    h.editor.file.Saved(true);
    OpenText(expected.Text());
    Check("opened");
  }

  // The lists, the page shown and the whole text against what they should be.
  void Check(const std::string& step) {
    SCOPED_TRACE(step);
    const std::string stored = Stored();
    ASSERT_EQ(stored, expected.Text());
    ASSERT_EQ(h.Cmb_Scene.Entries(), core::SceneLabels(stored));
    ASSERT_EQ(h.Cmb_Scene.Entries(), expected.SceneLabels());
    if (expected.scenes.empty()) {
      ASSERT_EQ(h.Cmb_Scene.Selected(), -1);
      ASSERT_TRUE(h.Cmb_Page.Entries().empty());
      ASSERT_EQ(h.Txt_Edit.Text(), "");
      return;
    }
    ASSERT_EQ(h.Cmb_Scene.Selected(), expected.scene);
    Labels pages;
    for (int n = 1; n <= h.document.CountPages(); ++n) pages.push_back(std::to_string(n));
    ASSERT_EQ(h.Cmb_Page.Entries(), pages);
    ASSERT_EQ(pages.size(), expected.Pages().size());
    ASSERT_EQ(h.Cmb_Page.Selected(), expected.page);
    ASSERT_EQ(h.document.CurrentPage(), expected.page + 1);
    const core::TextRange range = core::FindPage(h.document.SceneText(), h.document.CurrentPage());
    const std::string page(core::Slice(h.document.SceneText(), range.start, range.end));
    ASSERT_EQ(h.Txt_Edit.Text(), core::ViewOfPage(page, h.document.CurrentPage()).shown) << "as ShowPage shows it";
    ASSERT_EQ(h.Txt_Edit.Text(), expected.Page());
  }

  // One random step, done to the editor and to the expectation alike;
  // returns its description.
  std::string Step(std::mt19937& random) {
    const auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    const bool any = !expected.scenes.empty();
    const bool descent1 = h.shared.EditMode == 1;
    h.editor.file.Saved(true);
    bool modified = false;
    std::string done;
    switch (pick(any ? 8 : 2)) {
      case 0: {  // New Scene
        done = "new scene";
        std::string label;
        if (descent1) {
          label = std::to_string(any ? ExpectedBriefing::LevelOf(expected.scenes.back().label) + 1 : 1);
        } else {
          static const char* const typed[] = {"%", "%", "%", "% boss", "  %", "0", "abc", ""};
          std::string answer = typed[pick(8)];
          if (const auto at = answer.find('%'); at != std::string::npos) {
            answer.replace(at, 1, std::to_string(1 + pick(14)));
          }
          h.dialogs.ScriptPrompt(answer);
          done += " typed '" + answer + "'";
          if (answer.empty()) {
            modified = true;
            break;
          }
          if (answer == "0" || answer == "abc") break;  // refused
          label = answer.substr(answer.find_first_not_of(' '));
        }
        const int level = ExpectedBriefing::LevelOf(label);
        int position = 0;
        const auto& scenes = expected.scenes;
        const auto existing = std::find_if(scenes.begin(), scenes.end(), [&](const auto& s) {
          return s.label == std::to_string(level) || s.label.starts_with(std::to_string(level) + " ");
        });
        modified = true;
        if (existing != scenes.end()) {
          expected.scene = static_cast<int>(existing - scenes.begin());
          expected.page = 0;
          done += " (exists)";
          break;
        }
        while (position < static_cast<int>(scenes.size()) &&
               ExpectedBriefing::LevelOf(scenes[static_cast<std::size_t>(position)].label) <= level) {
          ++position;
        }
        std::string page = "";
        if (!descent1) {
          const bool chosen = pick(2) == 0;
          ScriptBackground(chosen ? std::string(Margin) : "", chosen ? std::string(Picture) : "");
          page = (chosen ? std::string(Margin) + std::string(Picture) : "") + "\r\n";
        }
        if (position == static_cast<int>(scenes.size())) expected.EndWithLineBreak();
        expected.scenes.insert(expected.scenes.begin() + position, {label, {page}});
        expected.scene = position;
        expected.page = 0;
        break;
      }
      case 1: {  // Delete Scene
        done = "delete scene";
        if (descent1 && expected.scene != static_cast<int>(expected.scenes.size()) - 1 && any) {
          done += " (refused)";
          break;
        }
        const bool yes = pick(3) != 0;
        h.messages.Script({yes ? Answer::Yes : Answer::No});
        modified = true;
        if (yes && any) {
          expected.scenes.erase(expected.scenes.begin() + expected.scene);
          expected.scene = 0;
          expected.page = 0;
        }
        break;
      }
      case 2: {  // Scene dialog cancelled, or another scene selected
        const int scene = pick(static_cast<int>(expected.scenes.size()) + 1) - 1;
        if (scene < 0) {
          done = "scene dialog cancelled";
          ScriptScene("");
          h.editor.SceneCommand();
          Expect(false);
          return done;
        }
        done = "select scene " + std::to_string(scene);
        if (scene != expected.scene) expected.page = 0;
        expected.scene = scene;
        h.Cmb_Scene.Select(scene);
        Expect(false);
        return done;
      }
      case 3: {  // Another page selected
        const int page = pick(static_cast<int>(expected.Pages().size()));
        done = "select page " + std::to_string(page + 1);
        expected.page = page;
        h.Cmb_Page.Select(page);
        Expect(false);
        return done;
      }
      case 4: {  // Typing at the end of the page
        static const char* const words[] = {"alpha ", "beta\r\n", "x"};
        const std::string word = words[pick(3)];
        done = "type '" + word + "'";
        h.Txt_Edit.SetSelection(static_cast<int>(h.Txt_Edit.Text().size()), 0);
        h.Txt_Edit.Type(word);
        expected.Page() += word;
        return done;
      }
      case 5: {  // Delete Page, or No to its question
        const bool yes = pick(3) != 0;
        done = yes ? "delete page" : "delete page answered No";
        if (yes) {
          auto& pages = expected.Pages();
          if (pages.size() == 1) {
            pages[0].clear();
          } else {
            pages.erase(pages.begin() + expected.page);
            expected.page = std::min(expected.page, static_cast<int>(pages.size()) - 1);
          }
        }
        PageCommandWith(yes ? "delete" : "");
        Expect(yes);
        return done;
      }
      default: {  // New Page before or after
        const bool before = pick(2) == 0;
        done = before ? "page before" : "page after";
        auto& pages = expected.Pages();
        if (!before) ++expected.page;
        pages.insert(pages.begin() + expected.page, "");
        PageCommandWith(before ? "before" : "after");
        Expect(true);
        return done;
      }
    }
    ScriptScene(done.starts_with("new") ? "new" : "del");
    h.editor.SceneCommand();
    Expect(modified);
    return done;
  }

  void PageCommandWith(std::string result) {
    h.dialogs.Script(Window::frm_Page, [this, result] { h.shared.CodeResult = result; });
    h.editor.PageCommand();
  }
  void Expect(bool modified) { EXPECT_EQ(h.editor.file.Modified(), modified); }

  ExpectedBriefing expected;
};

TEST_F(CommandSequenceTest, AnySequenceKeepsTheListsThePageAndTheText) {
  const ExpectedBriefing descent1{"", {{"1", {"One\r\n"}}, {"2", {"Two\r\n", "Two b\r\n"}}, {"3", {"Three\r\n"}}}};
  const ExpectedBriefing descent2{
      "Notes\r\n",
      {{"1", {"$Zmap.pcx\r\nOne\r\n"}}, {"5 boss", {"Five\r\n", "Five b\r\n"}}, {"10", {"Ten\r\n"}}}};
  for (const unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
    for (const ExpectedBriefing* start : {&descent1, &descent2}) {
      SCOPED_TRACE("seed " + std::to_string(seed) + (start == &descent1 ? " Descent 1" : " Descent 2"));
      Start(*start);
      std::mt19937 random(seed);
      std::string history;
      for (int step = 0; step < 150 && !HasFatalFailure(); ++step) {
        try {
          history += Step(random) + "; ";
        } catch (const services::UnscriptedQuestion& question) {
          FAIL() << question.what << " after " << history;
        }
        Check(history);
        ASSERT_TRUE(h.messages.ScriptDone() && h.dialogs.ScriptDone()) << history;
      }
    }
  }
}

}  // namespace
}  // namespace quillon::editor
