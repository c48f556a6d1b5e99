// Insert Code: the chooser's buttons, run as its window runs them, and the
// code line they hand back inserted at the caret of the page box.
#include <algorithm>
#include <system_error>

#include "dialogs/chooser.h"
#include "editor_fixture.h"

namespace quillon::editor {
namespace {

using dialogs::ChooserButton;
using dialogs::ChooserButtonClicked;
using dialogs::ChooserButtonEnabled;
using dialogs::ChooserButtonInfo;
using dialogs::ChooserButtons;
using dialogs::ChooserOpened;
using dialogs::OpensWindow;

constexpr std::string_view Margin = "$D1 map.pcx 0 3 8 8 300 190\r\n";
constexpr std::string_view Picture = "$Zmap.pcx\r\n";

// What the windows that a chooser button opens were handed.
struct Handed {
  std::vector<std::string> codeResult;       // as each code dialog opened
  std::vector<services::BackgroundPair> picture;  // as the background picture dialog opened
};

// The user's answer in the window that a chooser button opens.
using Reply = std::function<void(HeadlessEditor&, Handed&)>;

Reply NoReply() {
  return [](HeadlessEditor&, Handed&) {};
}
// A code dialog closed with `result` ("" for Delete) or, without one, Cancel.
Reply DialogAnswers(Window window, std::optional<std::string> result) {
  return [window, result](HeadlessEditor& h, Handed& handed) {
    h.dialogs.Script(window, [&h, &handed, result] {
      handed.codeResult.push_back(h.shared.CodeResult);
      if (result) h.shared.CodeResult = *result;
    });
  };
}
Reply PromptAnswered(std::string text) {
  return [text](HeadlessEditor& h, Handed&) { h.dialogs.ScriptPrompt(text); };
}
// The prompt confirmed as it opened, with its default text.
Reply PromptDefaultTaken() {
  return [](HeadlessEditor& h, Handed&) {
    h.dialogs.ScriptPrompt([](std::string_view defaultText) { return std::string(defaultText); });
  };
}
// The background picture dialog: OK leaves the new pair, Cancel nothing.
Reply PictureDialog(bool ok) {
  return [ok](HeadlessEditor& h, Handed& handed) {
    h.dialogs.Script(Window::Frm_BPCXEDit, [&h, &handed, ok] {
      handed.picture.push_back(h.shared.BackgroundCode);
      if (ok) {
        h.shared.BackgroundCode.MarginLine = Margin;
        h.shared.BackgroundCode.PictureLine = Picture;
      }
      h.shared.CodeResult.clear();
    });
  };
}

const ChooserButtonInfo& Info(ChooserButton button) {
  for (const auto& info : ChooserButtons) {
    if (info.button == button) return info;
  }
  throw std::logic_error("no such chooser button");
}

class InsertCodeTest : public EditorTest {
 protected:
  // A page box holding `page` in the given game, the caret at `caret`.
  void ShowInPageBox(std::string_view page, std::int16_t mode, int caret, int length = 0) {
    if (!opened_) {
      OpenText("$S1\r\nplaceholder\r\n");
      opened_ = true;
    }
    h.Txt_Edit.SetText(page);
    h.Txt_Edit.SetSelection(caret, length);
    h.shared.EditMode = mode;
    h.editor.file.Saved(true);
    h.messages.ClearLog();
    handed = {};
    shownBefore_ = h.dialogs.Shown().size();
    promptsBefore_ = h.dialogs.Prompts().size();
  }
  // The chooser opened and `button` clicked, as the chooser window does it.
  void ScriptChooser(ChooserButton button) {
    h.dialogs.Script(Window::FRm_BInsert, [this, button] {
      ChooserOpened(h.shared);
      ChooserButtonClicked(button, h.shared, h.dialogs, h.messages);
    });
  }
  // Insert Code with `button` clicked and `reply` given in what it opens.
  void Insert(ChooserButton button, const Reply& reply) {
    ScriptChooser(button);
    reply(h, handed);
    h.editor.InsertCode();
  }
  // The windows shown since ShowInPageBox, the chooser itself left out.
  std::vector<Window> OpenedByTheChooser() const {
    std::vector<Window> shown;
    for (auto it = h.dialogs.Shown().begin() + static_cast<std::ptrdiff_t>(shownBefore_);
         it != h.dialogs.Shown().end(); ++it) {
      if (*it != Window::FRm_BInsert) shown.push_back(*it);
    }
    return shown;
  }
  std::size_t PromptsSince() const { return h.dialogs.Prompts().size() - promptsBefore_; }

  Handed handed;

 private:
  bool opened_ = false;
  std::size_t shownBefore_ = 0;
  std::size_t promptsBefore_ = 0;
};

TEST_F(InsertCodeTest, ButtonsAreEnabledByTheGame) {
  using enum ChooserButton;
  const std::vector<ChooserButton> descent1Only = {Btn_BBM, Btn_Animation};
  const std::vector<ChooserButton> descent2Only = {BTn_a, Btn_back};
  for (const auto& info : ChooserButtons) {
    SCOPED_TRACE(info.name);
    const bool only1 = std::find(descent1Only.begin(), descent1Only.end(), info.button) != descent1Only.end();
    const bool only2 = std::find(descent2Only.begin(), descent2Only.end(), info.button) != descent2Only.end();
    EXPECT_EQ(ChooserButtonEnabled(info, 1), !only2);
    EXPECT_EQ(ChooserButtonEnabled(info, 2), !only1);
    for (const std::int16_t other : {std::int16_t{0}, std::int16_t{3}, std::int16_t{-1}}) EXPECT_TRUE(ChooserButtonEnabled(info, other));
  }
}

// Every button that is enabled in a game, clicked in that game with the caret
// at the start of a line: the code line inserted there, the caret after it,
// Modified only when something was inserted, and the chooser hidden exactly
// when the button opened a window of its own.
TEST_F(InsertCodeTest, EveryButtonInBothGames) {
  using enum ChooserButton;
  struct Case {
    ChooserButton button;
    Reply reply;
    std::string inserted;
  };
  const std::string pair = std::string(Margin) + std::string(Picture);
  const Case cases[] = {
      {Btn_Color, DialogAnswers(Window::FRm_Color, "$C2\r\n"), "$C2\r\n"},
      {Btn_Color, DialogAnswers(Window::FRm_Color, std::nullopt), ""},
      {Btn_Color, DialogAnswers(Window::FRm_Color, ""), ""},
      {Btn_Cursor, NoReply(), "$F\r\n"},
      {Btn_Tab, PromptDefaultTaken(), "$T 45\r\n"},
      {Btn_Tab, PromptAnswered(""), ""},
      {Btn_Robot, DialogAnswers(Window::Frm_Robots, "$R12\r\n"), "$R12\r\n"},
      {Btn_Robot, DialogAnswers(Window::Frm_Robots, std::nullopt), ""},
      {Btn_Custom, PromptAnswered("$C1"), "$C1\r\n"},
      {Btn_Custom, PromptAnswered(""), ""},
      {Btn_BBM, DialogAnswers(Window::Frm_BBM, "$Blev01ter\r\n"), "$Blev01ter\r\n"},
      {Btn_BBM, DialogAnswers(Window::Frm_BBM, std::nullopt), ""},
      {Btn_Animation, PromptDefaultTaken(), "$NDoor13\r\n"},
      {Btn_Animation, PromptAnswered("Door07"), "$NDoor07\r\n"},
      {Btn_Animation, PromptAnswered(""), ""},
      {BTn_a, NoReply(), "$A\r\n"},
      {Btn_back, PictureDialog(true), pair},
      {Btn_back, PictureDialog(false), ""},
      {Btn_Cancel, NoReply(), ""},
  };
  for (const auto& c : cases) {
    const ChooserButtonInfo& info = Info(c.button);
    for (const std::int16_t mode : {std::int16_t{1}, std::int16_t{2}}) {
      if (!ChooserButtonEnabled(info, mode)) continue;
      SCOPED_TRACE(std::string(info.name) + " in mode " + std::to_string(mode) + " inserting " + c.inserted);
      ShowInPageBox("Hello\r\nworld\r\n", mode, 7);
      h.shared.CodeResult = "stale";  // the chooser empties it as it opens
      Insert(c.button, c.reply);
      EXPECT_EQ(h.Txt_Edit.Text(), "Hello\r\n" + c.inserted + "world\r\n");
      EXPECT_EQ(h.Txt_Edit.SelStart(), 7 + static_cast<int>(c.inserted.size()));
      EXPECT_EQ(h.Txt_Edit.SelLength(), 0);
      EXPECT_EQ(h.editor.file.Modified(), !c.inserted.empty());
      EXPECT_EQ(!OpenedByTheChooser().empty(), OpensWindow(info)) << "the chooser hides for its own windows";
      for (const std::string& codeResult : handed.codeResult) {
        EXPECT_EQ(codeResult, "") << "a code dialog opens for a new code";
      }
      for (const services::BackgroundPair& record : handed.picture) {
        EXPECT_EQ(record.Position, 0) << "the picture dialog opens for a new pair";
        EXPECT_TRUE(record.Empty());
      }
      EXPECT_TRUE(h.shared.BackgroundCode.Empty());
      EXPECT_EQ(h.shared.BackgroundCode.Position, 0);
      EXPECT_TRUE(h.messages.Log().empty());
      EXPECT_TRUE(h.dialogs.ScriptDone()) << "the reply was not asked for";
    }
  }
}

TEST_F(InsertCodeTest, ThePromptsOfTheChooser) {
  using enum ChooserButton;
  struct Case {
    ChooserButton button;
    std::int16_t mode;
    services::MemoryDialogs::Prompt prompt;
  };
  const Case cases[] = {
      {Btn_Tab, 2, {"Please enter the Tab length", "New Tab", "45"}},
      {Btn_Custom, 1, {"Enter the custom code in the format $XX", "Custom Code", "$A"}},
      {Btn_Animation, 1,
       {"Please enter the name of an animated texture. (Note: Door13 is the only one that turns out right)",
        "Animated Texture", "Door13"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Info(c.button).name);
    ShowInPageBox("", c.mode, 0);
    Insert(c.button, PromptAnswered(""));
    ASSERT_EQ(PromptsSince(), 1u);
    EXPECT_EQ(h.dialogs.Prompts().back().prompt, c.prompt.prompt);
    EXPECT_EQ(h.dialogs.Prompts().back().title, c.prompt.title);
    EXPECT_EQ(h.dialogs.Prompts().back().defaultText, c.prompt.defaultText);
    EXPECT_EQ(OpenedByTheChooser(), std::vector<Window>{Window::Frm_Input});
  }
}

// The typed tab length is read as a number by the leading-number rule and
// written with a blank, or with its minus sign, after "$T".
TEST_F(InsertCodeTest, TheTabLengthIsWrittenAsANumber) {
  const std::pair<const char*, const char*> cases[] = {
      {"45", "$T 45\r\n"},   {"abc", "$T 0\r\n"},    {"-5", "$T-5\r\n"},    {"4.5", "$T 4.5\r\n"},
      {"12abc", "$T 12\r\n"}, {" 1 2", "$T 12\r\n"}, {"&H10", "$T 16\r\n"}, {"&o17", "$T 15\r\n"},
      {"0", "$T 0\r\n"},     {"", ""},
  };
  for (const auto& [answer, inserted] : cases) {
    SCOPED_TRACE(answer);
    ShowInPageBox("Text\r\n", 1, 0);
    Insert(ChooserButton::Btn_Tab, PromptAnswered(answer));
    EXPECT_EQ(h.Txt_Edit.Text(), std::string(inserted) + "Text\r\n");
    EXPECT_EQ(h.editor.file.Modified(), *inserted != '\0');
  }
}

// A custom code must start with "$" and have more to it; otherwise it is
// refused with a message and nothing is inserted. Cancel says nothing.
TEST_F(InsertCodeTest, CustomCodesAreCheckedForTheDollarForm) {
  struct Case {
    std::int16_t mode;
    Reply reply;
    std::string inserted;
    bool refused;
  };
  const Case cases[] = {
      {2, PromptAnswered("$C1"), "$C1\r\n", false},
      {1, PromptAnswered("$Q anything at all"), "$Q anything at all\r\n", false},
      {1, PromptAnswered("$ "), "$ \r\n", false},
      {1, PromptDefaultTaken(), "$A\r\n", false},  // also in Descent 1, where "$A (Unkown)" is off
      {2, PromptAnswered("$"), "", true},
      {1, PromptAnswered("C1"), "", true},
      {2, PromptAnswered(" $C1"), "", true},
      {1, PromptAnswered(""), "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "case " << (&c - cases));
    ShowInPageBox("Text\r\n", c.mode, 0);
    Insert(ChooserButton::Btn_Custom, c.reply);
    EXPECT_EQ(h.Txt_Edit.Text(), c.inserted + "Text\r\n");
    EXPECT_EQ(h.editor.file.Modified(), !c.inserted.empty());
    if (c.refused) {
      ASSERT_EQ(h.messages.Log().size(), 1u);
      EXPECT_EQ(h.messages.Log()[0].text, "Invalid code\rDoes not follow the $XX format");
      EXPECT_EQ(h.messages.Log()[0].title, "Error");
      EXPECT_EQ(h.messages.Log()[0].buttons, Buttons::Ok);
      EXPECT_EQ(h.messages.Log()[0].icon, Icon::None);
    } else {
      EXPECT_TRUE(h.messages.Log().empty());
    }
    EXPECT_EQ(PromptsSince(), 1u) << "there is no second attempt";
  }
}

// Where the code goes: a selection is replaced by it; inside a line the text
// before the caret stays on its line and the rest moves below the code.
TEST_F(InsertCodeTest, TheCodeGoesAtTheCaretOrOverTheSelection) {
  struct Case {
    const char* name;
    int start, length;
    const char* after;
    int caret;
  };
  const Case cases[] = {
      {"selection replaced", 6, 5, "Hello $F\r\n\r\nNext\r\n", 10},
      {"caret inside a line", 5, 0, "Hello$F\r\n world\r\nNext\r\n", 9},
      {"caret at a line end", 11, 0, "Hello world$F\r\n\r\nNext\r\n", 15},
      {"whole text selected", 0, 19, "$F\r\n", 4},
      {"caret at the very end", 19, 0, "Hello world\r\nNext\r\n$F\r\n", 23},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ShowInPageBox("Hello world\r\nNext\r\n", 2, c.start, c.length);
    Insert(ChooserButton::Btn_Cursor, NoReply());
    EXPECT_EQ(h.Txt_Edit.Text(), c.after);
    EXPECT_EQ(h.Txt_Edit.SelStart(), c.caret);
    EXPECT_EQ(h.Txt_Edit.SelLength(), 0);
    EXPECT_TRUE(h.editor.file.Modified());
  }
}

// Nothing chosen: a selection collapses to its start, the text and the
// modified flag stay as they were.
TEST_F(InsertCodeTest, NothingInsertedLeavesTheTextAndTheFlag) {
  using enum ChooserButton;
  struct Case {
    ChooserButton button;
    std::int16_t mode;
    Reply reply;
  };
  const Case cases[] = {
      {Btn_Cancel, 1, NoReply()},
      {Btn_Color, 2, DialogAnswers(Window::FRm_Color, std::nullopt)},
      {Btn_Tab, 1, PromptAnswered("")},
      {Btn_back, 2, PictureDialog(false)},
  };
  for (const auto& c : cases) {
    for (const bool modified : {false, true}) {
      SCOPED_TRACE(std::string(Info(c.button).name) + (modified ? " when modified" : ""));
      ShowInPageBox("Hello world\r\n", c.mode, 6, 5);
      if (modified) h.editor.file.Changed(); else h.editor.file.Saved(true);
      Insert(c.button, c.reply);
      EXPECT_EQ(h.Txt_Edit.Text(), "Hello world\r\n");
      EXPECT_EQ(h.Txt_Edit.SelStart(), 6);
      EXPECT_EQ(h.Txt_Edit.SelLength(), 0);
      EXPECT_EQ(h.editor.file.Modified(), modified);
    }
  }
}

// The background pair comes back in its record, not in CodeResult, and is
// put in at the caret as two lines; over a selection it goes in at the
// selection's start and the selected text stays.
TEST_F(InsertCodeTest, TheBackgroundPairGoesInAtTheCaret) {
  const std::string pair = std::string(Margin) + std::string(Picture);
  struct Case {
    int start, length;
    std::string after;
  };
  const Case cases[] = {
      {0, 0, pair + "Hello world\r\n"},
      {13, 0, "Hello world\r\n" + pair},
      {6, 5, "Hello " + pair + "world\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.after);
    ShowInPageBox("Hello world\r\n", 2, c.start, c.length);
    Insert(ChooserButton::Btn_back, PictureDialog(true));
    EXPECT_EQ(h.Txt_Edit.Text(), c.after);
    EXPECT_EQ(h.Txt_Edit.SelStart(), c.start + static_cast<int>(pair.size()));
    EXPECT_TRUE(h.editor.file.Modified());
    EXPECT_TRUE(h.shared.BackgroundCode.Empty());
  }
}

TEST_F(InsertCodeTest, TheFocusGoesBackToThePageBox) {
  for (const auto button : {ChooserButton::Btn_Cursor, ChooserButton::Btn_Cancel}) {
    ShowInPageBox("Text\r\n", 1, 0);
    const int focus = h.Txt_Edit.FocusCount();
    Insert(button, NoReply());
    EXPECT_EQ(h.Txt_Edit.FocusCount(), focus + 1);
  }
}

// A failure in a window of the chain is reported in the "Error #" form; the
// focus still goes back and nothing is inserted or marked.
TEST_F(InsertCodeTest, AFailureIsReported) {
  ShowInPageBox("Text\r\n", 1, 0);
  ScriptChooser(ChooserButton::Btn_Color);
  h.dialogs.Script(Window::FRm_Color, [] { throw std::system_error(EACCES, std::system_category()); });
  const int focus = h.Txt_Edit.FocusCount();
  h.editor.InsertCode();
  ASSERT_EQ(h.messages.Log().size(), 1u);
  EXPECT_EQ(h.messages.Log()[0].text, "Error #13, Permission denied");
  EXPECT_EQ(h.messages.Log()[0].title, "Error");
  EXPECT_EQ(h.Txt_Edit.Text(), "Text\r\n");
  EXPECT_FALSE(h.editor.file.Modified());
  EXPECT_EQ(h.Txt_Edit.FocusCount(), focus + 1);
}

// The inserted code is part of the page that is stored, on the page where
// it was inserted.
TEST_F(InsertCodeTest, AnInsertedCodeIsStoredWithItsPage) {
  OpenText("$S1\r\nOne\r\n$P\r\nTwo\r\n$S2\r\nThree\r\n");
  h.Cmb_Page.Select(1);
  h.Txt_Edit.SetSelection(0, 0);
  ScriptChooser(ChooserButton::Btn_Color);
  DialogAnswers(Window::FRm_Color, "$C2\r\n")(h, handed);
  h.editor.InsertCode();
  h.Cmb_Page.Select(0);
  EXPECT_EQ(Stored(), "$S1\r\nOne\r\n$P\r\n$C2\r\nTwo\r\n$S2\r\nThree\r\n");
}

}  // namespace
}  // namespace quillon::editor
