// Undo and redo on the in-memory window: each change the user can make,
// undone and redone, straight away and after a page change, a scene change
// and a Save; the text, the scene, the page and the caret checked each time.
#include <functional>
#include <ostream>
#include <string>

#include "editor_fixture.h"
#include "undo_cases.h"

namespace quillon::editor {
namespace {

constexpr std::string_view Briefing = UndoBriefing;

Seen Now(const HeadlessEditor& e) {
  return {e.document.BriefingText(), e.Cmb_Scene.Selected(), e.Cmb_Page.Selected() + 1,
          e.Txt_Edit.SelStart() + e.Txt_Edit.SelLength(), e.Txt_Edit.Text()};
}

// The caret on the first line that starts with `line`, `into` characters in,
// selecting `length`.
void CaretAt(HeadlessEditor& e, std::string_view line, int into = 0, int length = 0) {
  const std::string text = e.Txt_Edit.Text();
  const auto at = text.find(line);
  ASSERT_NE(at, std::string::npos) << line;
  e.Txt_Edit.SetSelection(static_cast<int>(at) + into, length);
}

void Answer(HeadlessEditor& e, Window window, std::string result) {
  e.dialogs.Script(window, [&e, result = std::move(result)] { e.shared.CodeResult = result; });
}

void Background(HeadlessEditor& e, std::string margin, std::string picture) {
  e.dialogs.Script(Window::Frm_BPCXEDit, [&e, margin = std::move(margin), picture = std::move(picture)] {
    e.shared.BackgroundCode.MarginLine = margin;
    e.shared.BackgroundCode.PictureLine = picture;
    e.shared.CodeResult.clear();
  });
}

struct Change {
  const char* name;
  int scene, page;       // where the change is made: the entry and the page
  const char* line;      // the caret on the line that starts with this,
  int into, length;      // so far into it, selecting so many characters
  std::function<void(HeadlessEditor&)> act;
};

const Change Changes[] = {
    {"a run of typing", 0, 1, "One", 3, 0, [](HeadlessEditor& e) { e.Txt_Edit.Type(" more words"); }},
    {"a word deleted", 0, 1, "One", 0, 3, [](HeadlessEditor& e) { e.Txt_Edit.UserReplaceSelection(""); }},
    {"a paste", 0, 1, "One", 1, 0,
     [](HeadlessEditor& e) { e.Txt_Edit.UserReplaceSelection("pasted\r\nlines"); }},
    {"Insert Code", 0, 1, "One", 0, 0,
     [](HeadlessEditor& e) {
       Answer(e, Window::FRm_BInsert, "$C3\r\n");
       e.editor.InsertCode();
     }},
    {"Edit Code", 0, 1, "$C1", 1, 0,
     [](HeadlessEditor& e) {
       Answer(e, Window::FRm_Color, "$C2\r\n");
       e.editor.EditCode();
     }},
    {"Edit Code of the background pair", 0, 1, "$D1", 2, 0,
     [](HeadlessEditor& e) {
       Background(e, "$D1 stars.pcx 0 3 10 20 30 40\r\n", "$Zstars.pcx\r\n");
       e.editor.EditCode();
     }},
    {"Remove Page Break", 0, 2, "$P note", 1, 0,
     [](HeadlessEditor& e) {
       e.messages.Script({services::Answer::Yes});
       e.editor.EditCode();
     }},
    {"New Scene", 0, 2, "Two", 1, 0,
     [](HeadlessEditor& e) {
       Answer(e, Window::Frm_Scene, "new");
       e.dialogs.ScriptPrompt("5");
       Background(e, "", "");
       e.editor.SceneCommand();
     }},
    {"Delete Scene", 0, 3, "Three", 2, 0,
     [](HeadlessEditor& e) {
       Answer(e, Window::Frm_Scene, "del");
       e.messages.Script({services::Answer::Yes});
       e.editor.SceneCommand();
     }},
    {"New Page", 1, 2, "More", 4, 0,
     [](HeadlessEditor& e) {
       Answer(e, Window::frm_Page, "before");
       e.editor.PageCommand();
     }},
    {"Delete Page", 0, 2, "Two", 3, 0,
     [](HeadlessEditor& e) {
       Answer(e, Window::frm_Page, "delete");
       e.editor.PageCommand();
     }},
};

class UndoTest : public EditorTest {
 protected:
  // The briefing opened, the change's page shown and the caret put.
  void Prepare(HeadlessEditor& e, const Change& change) {
    OpenTextIn(e, Briefing);
    e.Cmb_Scene.Select(change.scene);
    e.Cmb_Page.Select(change.page - 1);
    ASSERT_EQ(e.document.CurrentPage(), change.page);
    CaretAt(e, change.line, change.into, change.length);
  }
};

TEST_F(UndoTest, EveryChangePutsBackTheTextTheSceneThePageAndTheCaret) {
  const struct {
    const char* name;
    std::function<void(HeadlessEditor&)> act;
  } interludes[] = {
      {"at once", [](HeadlessEditor&) {}},
      // Another page of the scene; a scene of one page (a new one) has none:
      // page 2 of another scene then.
      {"after a page change",
       [](HeadlessEditor& e) {
         if (e.Cmb_Page.Count() == 1) e.Cmb_Scene.Select(e.Cmb_Scene.Selected() == 0 ? 1 : 0);
         e.Cmb_Page.Select(e.Cmb_Page.Selected() == 0 ? 1 : 0);
       }},
      {"after a scene change",
       [](HeadlessEditor& e) { e.Cmb_Scene.Select(e.Cmb_Scene.Selected() == 0 ? 1 : 0); }},
      {"after a Save",
       [this](HeadlessEditor& e) {
         e.files.ScriptPath(dir / "saved.txb");
         ASSERT_TRUE(e.editor.Save());
         EXPECT_FALSE(e.editor.file.Modified());
       }},
  };
  for (const Change& change : Changes) {
    for (const auto& interlude : interludes) {
      SCOPED_TRACE(std::string(change.name) + ", " + interlude.name);
      std::filesystem::remove(dir / "saved.txb");
      HeadlessEditor e;
      Prepare(e, change);
      const Seen before = Now(e);
      change.act(e);
      const Seen after = Now(e);
      ASSERT_NE(after.text, before.text) << "the change changed the briefing";
      interlude.act(e);

      e.editor.Undo();
      EXPECT_EQ(Now(e), before) << "undone";
      EXPECT_TRUE(e.editor.file.Modified()) << "an undo is a change";
      EXPECT_EQ(e.document.PageBoxText(), e.Txt_Edit.Text());

      e.editor.file.Saved(true);
      e.editor.Redo();
      EXPECT_EQ(Now(e), after) << "redone";
      EXPECT_TRUE(e.editor.file.Modified()) << "a redo is a change";

      e.editor.Undo();
      EXPECT_EQ(Now(e).text, before.text) << "undone again";
      EXPECT_TRUE(e.messages.ScriptDone() && e.dialogs.ScriptDone() && e.files.ScriptDone());
    }
  }
}

TEST_F(UndoTest, OpenAndNewStartAFreshHistory) {
  OpenText(Briefing);
  h.Txt_Edit.Type("x");
  ASSERT_TRUE(h.document.History().CanUndo());
  h.messages.Script({services::Answer::No});
  OpenText(Briefing, "other.txt");
  EXPECT_FALSE(h.document.History().CanUndo()) << "after Open";
  h.editor.Undo();
  EXPECT_EQ(h.document.BriefingText(), Briefing);
  EXPECT_FALSE(h.editor.file.Modified()) << "nothing undone, nothing changed";

  h.Txt_Edit.Type("y");
  h.messages.Script({services::Answer::No});
  NewBriefing(1);
  EXPECT_FALSE(h.document.History().CanUndo()) << "after New";
  EXPECT_FALSE(h.document.History().CanRedo());
}

// What follows the document (the preview) hears of every change and every
// undo until it takes its handler out; after that, nothing calls it, so that
// it may go before the main window does.
TEST_F(UndoTest, ChangeHandlersRunUntilTakenOut) {
  OpenText(Briefing);
  int first = 0, second = 0;
  const int firstId = h.editor.AddChangeHandler([&] { ++first; });
  h.editor.AddChangeHandler([&] { ++second; });
  h.Txt_Edit.Type("x");
  h.editor.Undo();
  EXPECT_GE(first, 2);
  EXPECT_EQ(first, second);
  h.editor.RemoveChangeHandler(firstId);
  const int heard = first;
  h.Txt_Edit.Type("y");
  h.editor.Undo();
  EXPECT_EQ(first, heard);
  EXPECT_GE(second, heard + 2);
}

// Save puts a line break before its end marker when the last line has none;
// it stays in the briefing, and goes back with the last change.
TEST_F(UndoTest, SavesLineBreakGoesBackWithTheLastChange) {
  constexpr std::string_view NoLastBreak = "$S1\r\nOne\r\n$S2\r\nlast line";
  OpenText(NoLastBreak);
  h.Txt_Edit.SetSelection(0, 0);
  h.Txt_Edit.Type("x");
  h.files.ScriptPath(dir / "saved.txb");
  ASSERT_TRUE(h.editor.Save());
  ASSERT_EQ(h.document.BriefingText(), "$S1\r\nxOne\r\n$S2\r\nlast line\r\n");
  h.editor.Undo();
  EXPECT_EQ(h.document.BriefingText(), NoLastBreak);
  EXPECT_EQ(h.Cmb_Scene.Selected(), 0) << "where the typing was";
  h.editor.Redo();
  EXPECT_EQ(h.document.BriefingText(), "$S1\r\nxOne\r\n$S2\r\nlast line\r\n");
}

// The largest briefing: a scene that fills it deleted and put back, and a
// thousand keystrokes undone one run at a time.
TEST_F(UndoTest, TheLargestBriefingComesBackWhole) {
  std::string text = "$S1\r\n";
  const std::string line = "A line of the only page\r\n";
  while (text.size() + line.size() <= 64990) text += line;
  OpenText(text);
  h.Cmb_Page.Select(0);
  h.dialogs.Script(Window::Frm_Scene, [this] { h.shared.CodeResult = "del"; });
  h.messages.Script({services::Answer::Yes});
  h.shared.EditMode = 2;
  h.editor.SceneCommand();
  ASSERT_EQ(h.document.BriefingText(), "");
  h.editor.Undo();
  EXPECT_EQ(h.document.BriefingText(), text);
  EXPECT_EQ(h.Txt_Edit.Text(), text.substr(5));
  for (int word = 0; word < 1000; ++word) {
    h.Txt_Edit.SetSelection(word * 60, 0);
    h.Txt_Edit.Type("ab");
  }
  // The undone deletion is no longer there to redo.
  EXPECT_EQ(h.document.History().Steps(), 1000u) << "each pair of keys a run of its own";
  EXPECT_FALSE(h.document.History().CanRedo());
  while (h.document.History().CanUndo()) h.editor.Undo();
  EXPECT_EQ(h.document.BriefingText(), text);
}

}  // namespace
}  // namespace quillon::editor
