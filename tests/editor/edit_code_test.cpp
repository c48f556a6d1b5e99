// Edit Code: the code on the caret's line changed or removed through its
// dialog, question or prompt, with the answers given by scripted services.
#include <system_error>

#include "dialogs/chooser.h"
#include "editor_fixture.h"

namespace quillon::editor {
namespace {

using dialogs::ChooserButton;
using dialogs::ChooserButtonClicked;
using dialogs::ChooserOpened;

constexpr std::string_view Descent1Warning = "This is a Descent 1 code. May cause Descent 2 to crash.";
constexpr std::string_view Descent2Warning = "This is a Descent 2 code. May cause Descent 1 to crash.";

// What a scripted window saw when it opened.
struct Seen {
  std::vector<std::string> codeResult;  // CodeResult as each code dialog opened
  std::vector<std::size_t> messages;    // how many messages had been shown by then
};

// What the user does in the window or question that Edit Code opens.
using Reply = std::function<void(HeadlessEditor&, Seen&)>;

Reply NoReply() {
  return [](HeadlessEditor&, Seen&) {};
}
// A code dialog closed with `result` in CodeResult: OK with a code line, or
// Delete with "".
Reply DialogAnswers(Window window, std::string result) {
  return [window, result](HeadlessEditor& h, Seen& seen) {
    h.dialogs.Script(window, [&h, &seen, result] {
      seen.codeResult.push_back(h.shared.CodeResult);
      seen.messages.push_back(h.messages.Log().size());
      h.shared.CodeResult = result;
    });
  };
}
// A code dialog closed with Cancel: CodeResult stays as it was handed in.
Reply DialogCancelled(Window window) {
  return [window](HeadlessEditor& h, Seen& seen) {
    h.dialogs.Script(window, [&h, &seen] {
      seen.codeResult.push_back(h.shared.CodeResult);
      seen.messages.push_back(h.messages.Log().size());
    });
  };
}
Reply QuestionAnswered(Answer answer) {
  return [answer](HeadlessEditor& h, Seen&) { h.messages.Script({answer}); };
}
Reply PromptAnswered(std::string text) {
  return [text](HeadlessEditor& h, Seen& seen) {
    h.dialogs.ScriptPrompt([&h, &seen, text](std::string_view) {
      seen.messages.push_back(h.messages.Log().size());
      return text;
    });
  };
}
// The background picture dialog: OK leaves new lines, Delete empties both,
// Cancel leaves them as they were handed in.
enum class Background { Ok, Delete, Cancel };
constexpr std::string_view NewMargin = "$D1 stars.pcx 0 3 10 20 30 40\r\n";
constexpr std::string_view NewPicture = "$Zstars.pcx\r\n";

class EditCodeTest : public EditorTest {
 protected:
  // The page box holds `page`, in the given game; nothing shown yet.
  void ShowInPageBox(std::string_view page, std::int16_t mode) {
    if (!opened_) {
      OpenText("$S1\r\nplaceholder\r\n");
      opened_ = true;
    }
    h.Txt_Edit.SetText(page);
    h.shared.EditMode = mode;
    h.editor.file.Saved(true);
    h.messages.ClearLog();
    seen = {};
    shownBefore_ = h.dialogs.Shown().size();
    promptsBefore_ = h.dialogs.Prompts().size();
  }
  // The index of the first character of line `n` (0-based) of the page box.
  int LineStart(int n) const {
    const std::string text = h.Txt_Edit.Text();
    std::size_t at = 0;
    for (int i = 0; i < n; ++i) at = text.find("\r\n", at) + 2;
    return static_cast<int>(at);
  }
  void CaretAt(int line, int column = 0) { h.Txt_Edit.SetSelection(LineStart(line) + column, 0); }

  // The windows shown and the prompts asked since ShowInPageBox.
  std::vector<Window> ShownSince() const {
    return {h.dialogs.Shown().begin() + static_cast<std::ptrdiff_t>(shownBefore_), h.dialogs.Shown().end()};
  }
  std::size_t PromptsSince() const { return h.dialogs.Prompts().size() - promptsBefore_; }

  // Scripts the background picture dialog; it records what it was handed.
  void ScriptPictureDialog(Background answer) {
    h.dialogs.Script(Window::Frm_BPCXEDit, [this, answer] {
      handed = h.shared.BackgroundCode;
      seen.messages.push_back(h.messages.Log().size());
      if (answer == Background::Ok) {
        h.shared.BackgroundCode.MarginLine = NewMargin;
        h.shared.BackgroundCode.PictureLine = NewPicture;
      } else if (answer == Background::Delete) {
        h.shared.BackgroundCode.MarginLine.clear();
        h.shared.BackgroundCode.PictureLine.clear();
      }
      h.shared.CodeResult.clear();
    });
  }

  Seen seen;
  services::BackgroundPair handed;

 private:
  bool opened_ = false;
  std::size_t shownBefore_ = 0;
  std::size_t promptsBefore_ = 0;
};

// Every row of the table of actions, with the code line between two lines of
// prose and the caret inside it: the line afterwards with its one line break,
// the caret, and Modified, which every run sets.
TEST_F(EditCodeTest, EveryCodeLetterActsOnTheCaretLine) {
  struct Case {
    const char* line;
    std::int16_t mode;
    Reply reply;
    const char* after;  // the line afterwards
    bool replaced;      // the caret then ends after the new line text, else at the line start
  };
  const Case cases[] = {
      {"$C1", 1, DialogAnswers(Window::FRm_Color, "$C2\r\n"), "$C2", true},
      {"$c1", 2, DialogAnswers(Window::FRm_Color, "$C7\r\n"), "$C7", true},
      {"$C1", 1, DialogAnswers(Window::FRm_Color, ""), "", true},
      {"$C1", 1, DialogCancelled(Window::FRm_Color), "$C1", true},
      {"$F", 1, QuestionAnswered(Answer::Yes), "", false},
      {"$f", 2, QuestionAnswered(Answer::No), "$f", false},
      {"$T 45", 1, PromptAnswered("60"), "$T 60", true},
      {"$t 45", 2, PromptAnswered("60"), "$t 60", true},
      {"$T 45", 2, PromptAnswered("abc"), "$T abc", true},  // as typed: no number is made of it
      {"$T45", 1, PromptAnswered(" 7 "), "$T  7 ", true},
      {"$T 45", 1, PromptAnswered(""), "$T 45", false},
      {"$S2", 1, NoReply(), "$S2", false},
      {"$R12", 1, DialogAnswers(Window::Frm_Robots, "$R3\r\n"), "$R3", true},
      {"$rA", 2, DialogAnswers(Window::Frm_Robots, "$RW\r\n"), "$RW", true},
      {"$R12", 1, DialogAnswers(Window::Frm_Robots, ""), "", true},
      {"$R12", 1, DialogCancelled(Window::Frm_Robots), "$R12", true},
      {"$Blev01ter", 1, DialogAnswers(Window::Frm_BBM, "$Bmoon01\r\n"), "$Bmoon01", true},
      {"$Blev01ter", 2, DialogAnswers(Window::Frm_BBM, ""), "", true},
      {"$bearth", 1, DialogCancelled(Window::Frm_BBM), "$bearth", true},
      {"$NDoor13", 1, PromptAnswered("Door07"), "$NDoor07", true},
      {"$ndoor13", 2, PromptAnswered("x y"), "$nx y", true},
      {"$NDoor13", 1, PromptAnswered(""), "$NDoor13", false},
      {"$A", 2, QuestionAnswered(Answer::Yes), "", false},
      {"$a", 1, QuestionAnswered(Answer::No), "$a", false},
      {"$Q", 1, PromptAnswered("$Q7 seven"), "$Q7 seven", true},
      {"$Q", 2, PromptAnswered(""), "$Q", false},
      {"$", 1, PromptAnswered("$X"), "$X", true},
      {"$1 two", 2, PromptAnswered("plain now"), "plain now", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.line) + " in mode " + std::to_string(c.mode));
    const std::string line = c.line;
    ShowInPageBox("Before\r\n" + line + "\r\nAfter\r\n", c.mode);
    CaretAt(1, std::min<int>(2, static_cast<int>(line.size())));
    c.reply(h, seen);
    h.editor.EditCode();
    EXPECT_EQ(h.Txt_Edit.Text(), "Before\r\n" + std::string(c.after) + "\r\nAfter\r\n");
    const int caret = 8 + (c.replaced ? static_cast<int>(std::string_view(c.after).size()) : 0);
    EXPECT_EQ(h.Txt_Edit.SelStart(), caret);
    EXPECT_EQ(h.Txt_Edit.SelLength(), 0);
    EXPECT_TRUE(h.editor.file.Modified());
    EXPECT_TRUE(h.messages.ScriptDone() && h.dialogs.ScriptDone()) << "the reply was not asked for";
    for (const std::string& handedIn : seen.codeResult) {
      EXPECT_EQ(handedIn, line) << "a code dialog opens on the text of the code line";
    }
  }
}

// The exact question, message or prompt of each code and the windows shown.
TEST_F(EditCodeTest, AsksWhatBelongsToEachCode) {
  struct Asked {
    const char* line;
    Reply reply;
    services::ShownMessage message;  // empty text: no message
    services::MemoryDialogs::Prompt prompt;  // empty title: no prompt
    std::vector<Window> shown;
  };
  const Asked cases[] = {
      {"$F", QuestionAnswered(Answer::No),
       {"Flashing Cursor has no attributes to edit\rDelete from Briefing?", "Flashing Cursor", Buttons::YesNo,
        Icon::Question},
       {},
       {}},
      {"$T 45", PromptAnswered(""), {}, {"Please enter the Tab Length", "Tab Code", "45"}, {Window::Frm_Input}},
      {"$S1", NoReply(),
       {"You cannot edit this code\rIn fact you shouldn't even be able to see it!", "Error!", Buttons::Ok,
        Icon::None},
       {},
       {}},
      {"$p", QuestionAnswered(Answer::No), {"Remove Page Break?", "Page Break", Buttons::YesNo, Icon::Question},
       {}, {}},
      {"$NDoor07", PromptAnswered(""),
       {},
       {"Please enter the name of an animated texture. (Note: Door13 is the only one that turns out right)",
        "Animated Texture", "Door13"},
       {Window::Frm_Input}},
      {"$A", QuestionAnswered(Answer::No),
       {"I'm not entirely sure what this code does.\rIt has no attributes to edit\rDelete from Briefing?", "",
        Buttons::YesNo, Icon::Question},
       {},
       {}},
      {"$Kx 1", PromptAnswered(""),
       {},
       {"This is an unkown code. If you know what it does, Please contact me", "Unkown Code", "$Kx 1"},
       {Window::Frm_Input}},
      {"$C2", DialogCancelled(Window::FRm_Color), {}, {}, {Window::FRm_Color}},
      {"$R5", DialogCancelled(Window::Frm_Robots), {}, {}, {Window::Frm_Robots}},
      {"$Bsun", DialogCancelled(Window::Frm_BBM), {}, {}, {Window::Frm_BBM}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    // Each code in a game that accepts it: no warning comes first.
    const bool descent1Code = c.line[1] == 'N' || c.line[1] == 'B';
    ShowInPageBox(std::string("x\r\n") + c.line + "\r\n", descent1Code ? 1 : 2);
    CaretAt(1);
    c.reply(h, seen);
    h.editor.EditCode();
    EXPECT_EQ(ShownSince(), c.shown);
    if (c.message.text.empty()) {
      EXPECT_TRUE(h.messages.Log().empty());
    } else {
      ASSERT_EQ(h.messages.Log().size(), 1u);
      const auto& shown = h.messages.Log()[0];
      EXPECT_EQ(shown.text, c.message.text);
      EXPECT_EQ(shown.title, c.message.title);
      EXPECT_EQ(shown.buttons, c.message.buttons);
      EXPECT_EQ(shown.icon, c.message.icon);
    }
    if (c.prompt.title.empty()) {
      EXPECT_EQ(PromptsSince(), 0u);
    } else {
      ASSERT_EQ(PromptsSince(), 1u);
      const auto& prompt = h.dialogs.Prompts().back();
      EXPECT_EQ(prompt.prompt, c.prompt.prompt);
      EXPECT_EQ(prompt.title, c.prompt.title);
      EXPECT_EQ(prompt.defaultText, c.prompt.defaultText);
    }
  }
}

// The codes of one game edited in the other: the warning comes first and
// never blocks the edit; the codes of both games are edited without one.
TEST_F(EditCodeTest, WarnsOfTheOtherGamesCodesBeforeEditing) {
  struct Case {
    const char* line;
    Reply reply;
    std::size_t ownMessages;  // the code's own question, shown as a message
    std::string_view warningInMode1;
    std::string_view warningInMode2;
  };
  const Case cases[] = {
      {"$C1", DialogCancelled(Window::FRm_Color), 0, "", ""},
      {"$F", QuestionAnswered(Answer::No), 1, "", ""},
      {"$T 45", PromptAnswered(""), 0, "", ""},
      {"$R1", DialogCancelled(Window::Frm_Robots), 0, "", ""},
      {"$Bsun", DialogCancelled(Window::Frm_BBM), 0, "", Descent1Warning},
      {"$NDoor13", PromptAnswered(""), 0, "", Descent1Warning},
      {"$A", QuestionAnswered(Answer::No), 1, Descent2Warning, ""},
      {"$Q", PromptAnswered(""), 0, "", ""},
  };
  for (const auto& c : cases) {
    for (const std::int16_t mode : {std::int16_t{1}, std::int16_t{2}}) {
      SCOPED_TRACE(std::string(c.line) + " in mode " + std::to_string(mode));
      ShowInPageBox(std::string(c.line) + "\r\n", mode);
      c.reply(h, seen);
      h.editor.EditCode();
      const std::string_view warning = mode == 1 ? c.warningInMode1 : c.warningInMode2;
      const auto& log = h.messages.Log();
      ASSERT_EQ(log.size(), c.ownMessages + (warning.empty() ? 0 : 1));
      if (!warning.empty()) {
        EXPECT_EQ(log[0].text, warning);
        EXPECT_EQ(log[0].title, "Warning");
        EXPECT_EQ(log[0].buttons, Buttons::Ok);
        EXPECT_EQ(log[0].icon, Icon::None);
      }
      // The code's own window came after the warning.
      for (std::size_t before : seen.messages) EXPECT_EQ(before, warning.empty() ? 0u : 1u);
    }
  }
  for (const char* line : {"$Za.pcx", "$D1 a.pcx 0 3 1 2 3 4"}) {
    for (const std::int16_t mode : {std::int16_t{1}, std::int16_t{2}}) {
      SCOPED_TRACE(std::string(line) + " in mode " + std::to_string(mode));
      ShowInPageBox(std::string(line) + "\r\n", mode);
      ScriptPictureDialog(Background::Cancel);
      h.editor.EditCode();
      ASSERT_EQ(seen.messages.size(), 1u);
      EXPECT_EQ(seen.messages[0], mode == 1 ? 1u : 0u) << "the warning comes before the picture dialog";
      if (mode == 1) {
        EXPECT_EQ(h.messages.Log()[0].text, Descent2Warning);
      }
      EXPECT_EQ(h.messages.Log().size(), mode == 1 ? 1u : 0u);
    }
  }
}

// A line that holds no code: nothing is shown, a selection collapses to its
// start, and the briefing is marked modified all the same.
TEST_F(EditCodeTest, APlainLineOpensNothing) {
  for (const char* page : {"Hello world\r\n", " $C1\r\n", "x$C1\r\n", ""}) {
    SCOPED_TRACE(page);
    ShowInPageBox(page, 1);
    const int length = static_cast<int>(std::string_view(page).size());
    h.Txt_Edit.SetSelection(std::min(1, length), std::min(3, std::max(0, length - 1)));
    h.editor.EditCode();
    EXPECT_EQ(h.Txt_Edit.Text(), page);
    EXPECT_EQ(h.Txt_Edit.SelStart(), std::min(1, length));
    EXPECT_EQ(h.Txt_Edit.SelLength(), 0);
    EXPECT_TRUE(h.messages.Log().empty());
    EXPECT_TRUE(ShownSince().empty());
    EXPECT_TRUE(h.editor.file.Modified());
  }
}

// The line that holds the caret is the one edited, wherever the caret stands
// in it, also the first line and a last line without a line break.
TEST_F(EditCodeTest, TheCaretLineIsTheOneEdited) {
  const std::string page = "$C1\r\n$R4\r\n$Bsun";
  struct Case {
    int caret;
    Window window;
    std::string expected;
  };
  const Case cases[] = {
      {0, Window::FRm_Color, "$C2\r\n$R4\r\n$Bsun"},
      {3, Window::FRm_Color, "$C2\r\n$R4\r\n$Bsun"},   // at the end of the line, before its break
      {5, Window::Frm_Robots, "$C1\r\n$C2\r\n$Bsun"},  // at the start of the next line
      {7, Window::Frm_Robots, "$C1\r\n$C2\r\n$Bsun"},
      {10, Window::Frm_BBM, "$C1\r\n$R4\r\n$C2"},
      {14, Window::Frm_BBM, "$C1\r\n$R4\r\n$C2"},  // at the very end of the text
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.caret);
    ShowInPageBox(page, 1);
    h.Txt_Edit.SetSelection(c.caret, 0);
    DialogAnswers(c.window, "$C2\r\n")(h, seen);
    h.editor.EditCode();
    EXPECT_EQ(h.Txt_Edit.Text(), c.expected);
  }
}

// The button gives the focus back to the page box; a double-click runs the
// same command.
TEST_F(EditCodeTest, TheButtonAndTheDoubleClickEditAlike) {
  ShowInPageBox("$C1\r\nText\r\n", 1);
  DialogAnswers(Window::FRm_Color, "$C2\r\n")(h, seen);
  const int focus = h.Txt_Edit.FocusCount();
  h.editor.EditCodeButton();
  EXPECT_EQ(h.Txt_Edit.Text(), "$C2\r\nText\r\n");
  EXPECT_EQ(h.Txt_Edit.FocusCount(), focus + 1);

  ShowInPageBox("$C1\r\nText\r\n", 1);
  DialogAnswers(Window::FRm_Color, "$C2\r\n")(h, seen);
  h.editor.EditCode();
  EXPECT_EQ(h.Txt_Edit.Text(), "$C2\r\nText\r\n");
  EXPECT_TRUE(h.editor.file.Modified());
}

// Removing the page break of the page shown: the page list loses its last
// label, the page before is selected and shows the text of both pages, and
// the briefing no longer holds the marker.
TEST_F(EditCodeTest, RemovingAPageBreakJoinsThePageToTheOneBefore) {
  struct Case {
    const char* scene;
    int page;  // 1-based, the page shown, whose marker line the page box shows
    Answer answer;
    const char* stored;
    std::vector<std::string> pages;
    int selected;
    const char* shown;
  };
  const Case cases[] = {
      {"$S1\r\nOne\r\n$P note\r\nTwo\r\n$P\r\nThree\r\n", 2, Answer::Yes,
       "$S1\r\nOne\r\n\r\nTwo\r\n$P\r\nThree\r\n", {"1", "2"}, 0, "One\r\n\r\nTwo\r\n"},
      {"$S1\r\nOne\r\n$P\r\nTwo\r\n$P note\r\nThree\r\n", 3, Answer::Yes,
       "$S1\r\nOne\r\n$P\r\nTwo\r\n\r\nThree\r\n", {"1", "2"}, 1, "Two\r\n\r\nThree\r\n"},
      {"$S1\r\nOne\r\n$P\r\nTwo\r\n$P", 3, Answer::Yes, "$S1\r\nOne\r\n$P\r\nTwo\r\n", {"1", "2"}, 1,
       "Two\r\n"},
      {"$S1\r\nOne\r\n$P note\r\nTwo\r\n", 2, Answer::No, "$S1\r\nOne\r\n$P note\r\nTwo\r\n", {"1", "2"}, 1,
       "$P note\r\nTwo\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scene);
    HeadlessEditor fresh;
    const std::string path = dir / "pages.txt";
    quillon::testing::WriteFile(path, std::string(c.scene) + "$S2\r\nNext\r\n");
    fresh.files.ScriptPath(path);
    fresh.editor.Open();
    fresh.Cmb_Page.Select(c.page - 1);
    ASSERT_TRUE(fresh.Txt_Edit.Text().starts_with("$P")) << "the marker line shows in the page box";
    fresh.Txt_Edit.SetSelection(1, 0);
    fresh.messages.Script({c.answer});
    fresh.editor.EditCode();
    EXPECT_EQ(fresh.Cmb_Page.Entries(), c.pages);
    EXPECT_EQ(fresh.Cmb_Page.Selected(), c.selected);
    EXPECT_EQ(fresh.Txt_Edit.Text(), c.shown);
    EXPECT_EQ(fresh.document.CurrentPage(), c.selected + 1);
    EXPECT_TRUE(fresh.editor.file.Modified());
    fresh.model.StorePage();
    fresh.model.StoreScene();
    EXPECT_EQ(fresh.document.BriefingText(), std::string(c.stored) + "$S2\r\nNext\r\n");
    EXPECT_EQ(fresh.document.CountPages(), static_cast<int>(c.pages.size()));
    EXPECT_TRUE(fresh.messages.ScriptDone());
  }
}

// The background pair: a "$D" line and the "$Z" line directly below it. With
// the caret on either line both are handed to the picture dialog and what it
// leaves goes back where the "$D" line stood; a line without its partner goes
// alone; no other line is ever touched.
TEST_F(EditCodeTest, TheBackgroundPairTravelsThroughThePictureDialog) {
  const std::string d1 = "$D1 a.pcx 0 3 1 2 3 4\r\n";
  const std::string z1 = "$Za.pcx\r\n";
  const std::string d2 = "$D1 b.pcx 0 3 5 6 7 8\r\n";
  const std::string z2 = "$Zb.pcx\r\n";
  const std::string fresh = std::string(NewMargin) + std::string(NewPicture);
  struct Case {
    const char* name;
    std::string page;
    int caretLine;
    Background answer;
    std::string margin, picture;  // what the dialog is handed
    int position;
    std::string after;
  };
  const Case cases[] = {
      {"caret on the $D line", "Intro\r\n" + d1 + z1 + "Text\r\n", 1, Background::Ok, d1, z1, 7,
       "Intro\r\n" + fresh + "Text\r\n"},
      {"caret on the $Z line", "Intro\r\n" + d1 + z1 + "Text\r\n", 2, Background::Ok, d1, z1, 7,
       "Intro\r\n" + fresh + "Text\r\n"},
      {"cancelled", "Intro\r\n" + d1 + z1 + "Text\r\n", 2, Background::Cancel, d1, z1, 7,
       "Intro\r\n" + d1 + z1 + "Text\r\n"},
      {"deleted", "Intro\r\n" + d1 + z1 + "Text\r\n", 1, Background::Delete, d1, z1, 7, "Intro\r\nText\r\n"},
      {"second pair, $D line", d1 + z1 + "Mid\r\n" + d2 + z2 + "End\r\n", 3, Background::Ok, d2, z2,
       static_cast<int>(d1.size() + z1.size() + 5), d1 + z1 + "Mid\r\n" + fresh + "End\r\n"},
      {"second pair, $Z line", d1 + z1 + "Mid\r\n" + d2 + z2 + "End\r\n", 4, Background::Delete, d2, z2,
       static_cast<int>(d1.size() + z1.size() + 5), d1 + z1 + "Mid\r\nEnd\r\n"},
      {"first pair, $Z line", d1 + z1 + "Mid\r\n" + d2 + z2 + "End\r\n", 1, Background::Ok, d1, z1, 0,
       fresh + "Mid\r\n" + d2 + z2 + "End\r\n"},
      {"pairs back to back, $Z of the first", d1 + z1 + d2 + z2, 1, Background::Delete, d1, z1, 0, d2 + z2},
      {"pairs back to back, $D of the second", d1 + z1 + d2 + z2, 2, Background::Delete, d2, z2,
       static_cast<int>(d1.size() + z1.size()), d1 + z1},
      {"$D without its $Z", d1 + "Text\r\n" + z1, 0, Background::Delete, d1, "", 0, "Text\r\n" + z1},
      {"$Z without its $D", d1 + "Text\r\n" + z1, 2, Background::Delete, "", z1,
       static_cast<int>(d1.size() + 6), d1 + "Text\r\n"},
      {"$Z above $D is no pair ($Z)", z1 + d1 + "Text\r\n", 0, Background::Delete, "", z1, 0, d1 + "Text\r\n"},
      {"$Z above $D is no pair ($D)", "Text\r\n" + z1 + d1, 2, Background::Delete, d1, "",
       static_cast<int>(6 + z1.size()), "Text\r\n" + z1},
      {"$D $D $Z: the $Z takes the nearer $D", d1 + d2 + z2, 2, Background::Delete, d2, z2,
       static_cast<int>(d1.size()), d1},
      {"$D $D $Z: the first $D is alone", d1 + d2 + z2, 0, Background::Delete, d1, "", 0, d2 + z2},
      {"$D $Z $Z: the second $Z is alone", d1 + z1 + z2, 2, Background::Delete, "", z2,
       static_cast<int>(d1.size() + z1.size()), d1 + z1},
      {"a blank line between is no pair", d1 + "\r\n" + z1, 2, Background::Delete, "", z1,
       static_cast<int>(d1.size() + 2), d1 + "\r\n"},
      {"lower case, any $D", "$d2 a.pcx 0 3 1 2 3 4\r\n$za.pcx\r\nText\r\n", 1, Background::Ok,
       "$d2 a.pcx 0 3 1 2 3 4\r\n", "$za.pcx\r\n", 0, fresh + "Text\r\n"},
      {"the last line has no line break", "Text\r\n$D1 a.pcx 0 3 1 2 3 4\r\n$Za.pcx", 2, Background::Cancel,
       d1, "$Za.pcx", 6, "Text\r\n$D1 a.pcx 0 3 1 2 3 4\r\n$Za.pcx"},
      {"a $D last line without a break", "Text\r\n$D1 a.pcx", 1, Background::Cancel, "$D1 a.pcx", "", 6,
       "Text\r\n$D1 a.pcx"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ShowInPageBox(c.page, 2);
    CaretAt(c.caretLine, 3);
    ScriptPictureDialog(c.answer);
    h.editor.EditCode();
    EXPECT_EQ(handed.MarginLine, c.margin);
    EXPECT_EQ(handed.PictureLine, c.picture);
    EXPECT_EQ(handed.Position, c.position);
    EXPECT_EQ(h.Txt_Edit.Text(), c.after);
    const std::size_t pasted = c.answer == Background::Ok        ? fresh.size()
                               : c.answer == Background::Cancel ? c.margin.size() + c.picture.size()
                                                                : 0;
    EXPECT_EQ(h.Txt_Edit.SelStart(), c.position + static_cast<int>(pasted)) << "the caret after the pair";
    EXPECT_EQ(h.Txt_Edit.SelLength(), 0);
    EXPECT_TRUE(h.shared.BackgroundCode.Empty()) << "the record is empty between operations";
    EXPECT_EQ(h.shared.BackgroundCode.Position, 0);
    EXPECT_TRUE(h.editor.file.Modified());
  }
}

// An edited pair reaches the briefing when the page is stored.
TEST_F(EditCodeTest, AnEditedPairIsStoredWithThePage) {
  OpenText("$S1\r\n$D1 a.pcx 0 3 1 2 3 4\r\n$Za.pcx\r\nText\r\n$P\r\nTwo\r\n");
  h.Txt_Edit.SetSelection(24, 0);  // on the $Z line
  ScriptPictureDialog(Background::Ok);
  h.editor.EditCode();
  EXPECT_EQ(Stored(), "$S1\r\n" + std::string(NewMargin) + std::string(NewPicture) + "Text\r\n$P\r\nTwo\r\n");
}

// A failure inside Edit Code is reported under "Error!"; the briefing is not
// marked modified and the line is left selected.
TEST_F(EditCodeTest, AFailureIsReportedAndLeavesTheLine) {
  ShowInPageBox("Text\r\n$C1\r\nMore\r\n", 1);
  CaretAt(1, 1);
  h.dialogs.Script(Window::FRm_Color, [] { throw std::system_error(EIO, std::system_category()); });
  h.editor.EditCode();
  ASSERT_EQ(h.messages.Log().size(), 1u);
  EXPECT_EQ(h.messages.Log()[0].text, "Error #5, Input/output error");
  EXPECT_EQ(h.messages.Log()[0].title, "Error!");
  EXPECT_EQ(h.messages.Log()[0].buttons, Buttons::Ok);
  EXPECT_EQ(h.Txt_Edit.Text(), "Text\r\n$C1\r\nMore\r\n");
  EXPECT_EQ(h.Txt_Edit.SelStart(), 6);
  EXPECT_EQ(h.Txt_Edit.SelLength(), 3);
  EXPECT_FALSE(h.editor.file.Modified());
}

// A picture dialog that fails must not lose the pair that was taken out for
// it, nor leave it in the record, from where the next Insert Code that
// inserts nothing would paste it at the caret.
TEST_F(EditCodeTest, AFailingPictureDialogPutsThePairBack) {
  const std::string page = "Intro\r\n$D1 a.pcx 0 3 1 2 3 4\r\n$Za.pcx\r\nText\r\n";
  ShowInPageBox(page, 2);
  CaretAt(2);
  h.dialogs.Script(Window::Frm_BPCXEDit, [this] {
    h.shared.BackgroundCode.MarginLine = "$D1 half";
    throw std::system_error(ENOMEM, std::system_category());
  });
  h.editor.EditCode();
  EXPECT_EQ(LastMessage()->text, "Error #12, Cannot allocate memory");
  EXPECT_EQ(LastMessage()->title, "Error!");
  EXPECT_EQ(h.Txt_Edit.Text(), page);
  EXPECT_TRUE(h.shared.BackgroundCode.Empty());
  EXPECT_EQ(h.shared.BackgroundCode.Position, 0);
  EXPECT_FALSE(h.editor.file.Modified());

  h.Txt_Edit.SetSelection(0, 0);
  h.dialogs.Script(Window::FRm_BInsert, [this] {
    ChooserOpened(h.shared);
    ChooserButtonClicked(ChooserButton::Btn_Cancel, h.shared, h.dialogs, h.messages);
  });
  h.editor.InsertCode();
  EXPECT_EQ(h.Txt_Edit.Text(), page);
  EXPECT_FALSE(h.editor.file.Modified());
}

}  // namespace
}  // namespace quillon::editor
