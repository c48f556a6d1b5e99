// The text prompt with its real widgets: what PromptForText returns for
// each way of closing it, the default text selected for typing over, and
// nothing carried from one prompt to the next.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <string>

#include "dialogs/input.h"
#include "services/qt/codepage.h"
#include "qt_test_support.h"

namespace quillon::dialogs {
namespace {

using quillon::testing::Click;
using quillon::testing::UserClose;

// Runs `act` on the prompt once it is up, as its user would; a prompt the
// act leaves open is a failure, and is cancelled so that the test goes on.
void WhenPromptUp(std::function<void(Frm_Input&)> act) {
  // The zero-delay timer fires only once an event loop runs, which here is the one PromptForText
  // starts. So WhenPromptUp has to be called before PromptForText, and `act` is captured by value
  // because this function has returned by the time it runs.
  QTimer::singleShot(0, [act] {
    auto* prompt = qobject_cast<Frm_Input*>(QApplication::activeModalWidget());
    if (prompt == nullptr) {
      ADD_FAILURE() << "no prompt is up";
      return;
    }
    act(*prompt);
    // A closed dialog is hidden, so a visible one means `act` did not end it. Without the reject,
    // PromptForText would never return and the test run would hang.
    if (prompt->isVisible()) {
      ADD_FAILURE() << "the prompt stayed open";
      prompt->reject();
    }
  });
}

QLineEdit& Answer(const Frm_Input& prompt) { return *prompt.Get<QLineEdit>("Txt_Input"); }

// ASSERT_TRUE returns only from this helper, which must therefore be void; after a failed wait the
// caller still goes on with its next step.
void WaitActive(QWidget& window) {
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
}

TEST(TextPromptTest, ThePromptShowsItsTextsWithTheDefaultSelectedForTyping) {
  std::string title, prompt, selected;
  bool answerFocused = false;
  // Capturing the locals by reference works because the act runs inside PromptForText, while this
  // test's frame is still alive.
  WhenPromptUp([&](Frm_Input& input) {
    WaitActive(input);
    title = services::ToCodePage(input.windowTitle());
    prompt = services::ToCodePage(input.Get<QLabel>("Caption")->text());
    selected = services::ToCodePage(Answer(input).selectedText());
    answerFocused = QApplication::focusWidget() == &Answer(input);
    // Typing replaces the default.
    QTest::keyClicks(QApplication::focusWidget(), "60");
    Click(input, "Btn_Ok");
  });
  // The default "45" is selected when the keys arrive, so "60" replaces it; without the selection
  // the answer would hold both numbers.
  EXPECT_EQ(PromptForText("Please enter the Tab Length", "Tab Code", "45"), "60");
  EXPECT_EQ(title, "Tab Code");
  EXPECT_EQ(prompt, "Please enter the Tab Length");
  EXPECT_EQ(selected, "45");
  EXPECT_TRUE(answerFocused);
}

// `returned` is "" both for a cancelled prompt and for OK on an empty field, so a caller of
// PromptForText cannot tell the two apart.
struct ClosingCase {
  const char* how;
  std::function<void(Frm_Input&)> close;
  const char* returned;
};

TEST(TextPromptTest, OnlyOkReturnsTheTextAndOnlyAsTyped) {
  const ClosingCase cases[] = {
      {"OK on the default", [](Frm_Input& p) { Click(p, "Btn_Ok"); }, "Door13"},
      {"Enter", [](Frm_Input& p) { QTest::keyClick(&Answer(p), Qt::Key_Return); }, "Door13"},
      {"Cancel", [](Frm_Input& p) { Click(p, "Btn_Cancel"); }, ""},
      {"Escape", [](Frm_Input& p) { QTest::keyClick(&Answer(p), Qt::Key_Escape); }, ""},
      {"the Close command", [](Frm_Input& p) { UserClose(p); QTRY_VERIFY(!p.isVisible()); }, ""},
      {"typed, then Cancel",
       [](Frm_Input& p) {
         QTest::keyClicks(&Answer(p), "Door07");
         Click(p, "Btn_Cancel");
       },
       ""},
      {"OK on an empty field",
       [](Frm_Input& p) {
         Answer(p).clear();
         Click(p, "Btn_Ok");
       },
       ""},
      // Blanks are an answer like any other: nothing is trimmed.
      {"OK on blanks",
       [](Frm_Input& p) {
         // These cases do not wait for the window to become active, so they select the text
         // themselves; otherwise the blanks could be added to "Door13" instead of replacing it.
         Answer(p).selectAll();
         QTest::keyClicks(&Answer(p), "   ");
         Click(p, "Btn_Ok");
       },
       "   "},
      {"OK on text within blanks",
       [](Frm_Input& p) {
         Answer(p).selectAll();
         QTest::keyClicks(&Answer(p), " $Q 1 ");
         Click(p, "Btn_Ok");
       },
       " $Q 1 "},
  };
  for (const ClosingCase& c : cases) {
    WhenPromptUp(c.close);
    EXPECT_EQ(PromptForText("Please enter the name of an animated texture.", "Animated Texture", "Door13"), c.returned)
        << c.how;
  }
}

TEST(TextPromptTest, EachPromptStartsAfreshWithItsOwnDefault) {
  WhenPromptUp([](Frm_Input& p) { Click(p, "Btn_Ok"); });
  EXPECT_EQ(PromptForText("Enter the custom code in the format $XX", "Custom Code", "$A"), "$A");

  std::string shown;
  WhenPromptUp([&shown](Frm_Input& p) {
    // Cancel returns "" whatever the field held, so the text is read while the prompt is up to
    // prove that "$A" from the first prompt is gone.
    shown = services::ToCodePage(Answer(p).text());
    Click(p, "Btn_Cancel");
  });
  EXPECT_EQ(PromptForText("Please enter the level number for scene", "New Scene", ""), "");
  EXPECT_EQ(shown, "");

  // A prompt that was never shown has no result, so an accepted text is not kept outside the
  // dialog object that took it.
  Frm_Input fresh;
  EXPECT_EQ(fresh.Result(), "");
}

TEST(TextPromptTest, TextsTravelAsTheProgramsBytes) {
  std::string title;
  QString shown;
  WhenPromptUp([&](Frm_Input& p) {
    title = services::ToCodePage(p.windowTitle());
    shown = Answer(p).text();
    // Moves the cursor to the end and drops the selection, so that the next characters are
    // appended to the default instead of replacing it.
    Answer(p).end(false);
    // A character the code page cannot hold is not taken.
    QTest::sendKeyEvent(QTest::Click, &Answer(p), Qt::Key_unknown, QString(QChar(0x03A9)), Qt::NoModifier);
    // The euro sign is taken and comes back as the single byte 0x80, which gives "caf\xE9\x80";
    // the omega before it leaves no byte.
    QTest::sendKeyEvent(QTest::Click, &Answer(p), Qt::Key_unknown, QString(QChar(0x20AC)), Qt::NoModifier);
    Click(p, "Btn_Ok");
  });
  EXPECT_EQ(PromptForText("Caf\xE9?", "Titl\xE9", "caf\xE9"), "caf\xE9\x80");
  EXPECT_EQ(shown, QString::fromUtf16(u"caf\u00E9"));
  EXPECT_EQ(title, "Titl\xE9");
}

TEST(TextPromptTest, TheWholeAnswerIsSelectedEachTimeThePromptBecomesActive) {
  Frm_Input input;
  Answer(input).setText("45");
  input.show();
  WaitActive(input);
  EXPECT_EQ(Answer(input).selectedText(), "45");
  // The End key clears the selection, so the one found after the return from `other` can only come
  // from the prompt becoming active again.
  QTest::keyClick(&Answer(input), Qt::Key_End);
  ASSERT_FALSE(Answer(input).hasSelectedText());

  QWidget other;
  other.show();
  WaitActive(other);
  WaitActive(input);
  EXPECT_EQ(Answer(input).selectedText(), "45");
  EXPECT_EQ(QApplication::focusWidget(), &Answer(input));
}

}  // namespace
}  // namespace quillon::dialogs
