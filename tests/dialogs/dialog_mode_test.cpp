// The game-version chooser: its title, its focus and its answers in the
// shared state.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "dialogs/mode.h"
#include "services/shared_state.h"
#include "qt_test_support.h"

namespace quillon::dialogs {
namespace {

using quillon::testing::UserClose;

// The window must be active before keys are sent, since they go to QApplication::focusWidget(),
// which is null otherwise.
void ShowActive(QWidget& window) {
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
}

TEST(ModeTest, OpensAsNewBriefingWithTheFocusOnDescent1AndNoDefaultButton) {
  services::SharedState shared;
  frm_mode mode(shared);
  EXPECT_EQ(mode.windowTitle(), "New Briefing");
  // (Once shown, the button with the focus stands in as the default.)
  for (QPushButton* button : mode.findChildren<QPushButton*>())
    EXPECT_FALSE(button->isDefault()) << button->objectName().toStdString();
  ShowActive(mode);
  EXPECT_EQ(QApplication::focusWidget(), mode.Get("btn(1)"));
  // Enter answers with the button that has the focus.
  mode.Get("btn(2)")->setFocus();
  // Starts at the other game, so the 2 found afterwards can only come from Enter pressing the
  // focused second button.
  shared.EditMode = 1;
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_EQ(shared.EditMode, 2);
  EXPECT_FALSE(mode.isVisible());
}

// `result` is what CodeResult holds afterwards: "cancel" when the user backed out, "" when a game
// was chosen.
struct AnswerCase {
  const char* what;
  std::function<void(frm_mode&)> answer;
  std::int16_t modeBefore;
  std::int16_t modeAfter;
  const char* result;
};

void Press(frm_mode& mode, const char* button) { mode.Get<QPushButton>(button)->click(); }
void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
  QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

// Choosing the game already set leaves EditMode as it was, exactly like Cancel, so only CodeResult
// tells the two apart. That is why both kinds of row are in the table.
const AnswerCase AnswerCases[] = {
    {"Descent 1", [](frm_mode& m) { Press(m, "btn(1)"); }, 2, 1, ""},
    {"Descent 2", [](frm_mode& m) { Press(m, "btn(2)"); }, 1, 2, ""},
    {"Descent 1 again", [](frm_mode& m) { Press(m, "btn(1)"); }, 1, 1, ""},
    {"Alt+1", [](frm_mode&) { Key(Qt::Key_1, Qt::AltModifier); }, 2, 1, ""},
    {"Alt+2", [](frm_mode&) { Key(Qt::Key_2, Qt::AltModifier); }, 1, 2, ""},
    {"Cancel in Descent 1", [](frm_mode& m) { Press(m, "Btn_Cancel"); }, 1, 1, "cancel"},
    {"Cancel in Descent 2", [](frm_mode& m) { Press(m, "Btn_Cancel"); }, 2, 2, "cancel"},
    {"Escape", [](frm_mode&) { Key(Qt::Key_Escape); }, 1, 1, "cancel"},
    {"the user's close", [](frm_mode& m) { UserClose(m); }, 1, 1, "cancel"},
};

TEST(ModeTest, EachAnswerSetsTheGameOrCancelAndClosesTheWindow) {
  for (const AnswerCase& c : AnswerCases) {
    SCOPED_TRACE(c.what);
    services::SharedState shared;
    shared.EditMode = c.modeBefore;
    // Neither "" nor "cancel", so the check fails for an answer that does not write CodeResult,
    // including the choice of a game, which must empty it.
    shared.CodeResult = "left over";
    frm_mode mode(shared);
    ShowActive(mode);
    c.answer(mode);
    // Waits up to a second while processing events, because a close need not take effect at once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !mode.isVisible(); }, 1000)) << "still open";
    EXPECT_EQ(shared.EditMode, c.modeAfter);
    EXPECT_EQ(shared.CodeResult, c.result);
  }
}

}  // namespace
}  // namespace quillon::dialogs
