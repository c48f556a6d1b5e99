// The insert-code chooser with its real widgets: the buttons enabled by the
// game, the simple codes it makes, and the chain of real windows it opens,
// with the chooser hidden while each of them is up.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <system_error>

#include "dialogs/bbm.h"
#include "dialogs/bcolor.h"
#include "dialogs/bpcx.h"
#include "dialogs/brobots.h"
#include "dialogs/input.h"
#include "dialogs/inscode.h"
#include "services/memory/memory_services.h"
#include "services/qt/qt_services.h"
#include "services/qt/simple_combo.h"
#include "qt_test_support.h"

namespace quillon::dialogs {
namespace {

using quillon::testing::Click;
using quillon::testing::UserClose;

using services::Window;

// Object names are matched exactly, so the uneven capitals of "BTn_a" and "Btn_back" matter. The
// set lets a test check the buttons that must stay enabled as well as those that must not.
const std::set<std::string> AllButtons{"Btn_Color", "Btn_Cursor",    "Btn_Tab", "Btn_Robot",  "Btn_Custom",
                                       "Btn_BBM",   "Btn_Animation", "BTn_a",   "Btn_back", "Btn_Cancel"};

// Runs `act` on the modal window called `name` once it is up, as its user
// would. Another window, or the window left open, is a failure; it is then
// rejected so that the test goes on.
void WhenUp(std::string name, std::function<void(QDialog&)> act) {
  // Calls can be nested: an act may call WhenUp for the next window and then open it, since the
  // new timer fires in that window's own event loop. Both captures are copies because they outlive
  // this call.
  QTimer::singleShot(0, [name, act] {
    auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    // Comparing the object name catches a wrong window in the chain. It is rejected because its
    // exec would otherwise keep the test waiting.
    if (modal == nullptr || modal->objectName().toStdString() != name) {
      ADD_FAILURE() << name << " is not up";
      if (modal != nullptr) modal->reject();
      return;
    }
    act(*modal);
    if (modal->isVisible()) {
      ADD_FAILURE() << name << " stayed open";
      modal->reject();
    }
  });
}

class ChooserTest : public ::testing::Test {
 protected:
  // The modal windows as the program's start-up registers them.
  ChooserTest() {
    // Each opener builds a new window on the shared state and blocks in exec until it closes, so
    // whatever the window leaves in `shared` is there when the opener returns.
    dialogs.Register(Window::FRm_Color, [this] { FRm_Color(shared, messages).exec(); });
    dialogs.Register(Window::Frm_Robots, [this] { Frm_Robots(shared, messages).exec(); });
    dialogs.Register(Window::Frm_BBM, [this] { Frm_BBM(shared, messages).exec(); });
    dialogs.Register(Window::Frm_BPCXEDit, [this] { Frm_BPCXEDit(shared, messages).exec(); });
    // Unlike the windows above, the prompt hands its answer back as a return value and does not go
    // through `shared`.
    dialogs.RegisterPrompt([](std::string_view prompt, std::string_view title, std::string_view defaultText) {
      return PromptForText(prompt, title, defaultText);
    });
  }

  // Opening again destroys the previous chooser, so a returned reference stands for its window
  // only until the next Open. The leftover text in CodeResult shows whether the constructor itself
  // empties it.
  FRm_BInsert& Open(std::int16_t mode) {
    // The mode has to be set before the chooser is built, because the buttons are already enabled
    // or disabled when the constructor returns.
    shared.EditMode = mode;
    shared.CodeResult = "left from before";
    chooser.emplace(shared, dialogs, messages);
    return *chooser;
  }

  // The chooser is declared last and so is destroyed first, while the state, messages and dialogs
  // it was built on still exist.
  services::SharedState shared;
  services::MemoryMessageBoxes messages;
  services::QtDialogs dialogs;
  std::optional<FRm_BInsert> chooser;
};

TEST_F(ChooserTest, OpeningEmptiesTheResultAndEnablesTheButtonsOfTheGame) {
  // Mode 1 disables BTn_a and Btn_back, mode 2 disables Btn_BBM and Btn_Animation, and the other
  // modes tried, 0 and 3, disable nothing.
  const std::pair<std::int16_t, std::set<std::string>> disabledByMode[] = {
      {1, {"BTn_a", "Btn_back"}}, {2, {"Btn_BBM", "Btn_Animation"}}, {0, {}}, {3, {}}};
  for (const auto& [mode, disabled] : disabledByMode) {
    FRm_BInsert& window = Open(mode);
    EXPECT_EQ(shared.CodeResult, "") << "mode " << mode;
    for (const std::string& button : AllButtons)
      EXPECT_EQ(window.Get<QPushButton>(button)->isEnabled(), !disabled.contains(button)) << "mode " << mode << " " << button;
  }
}

TEST_F(ChooserTest, TheSimpleCodesAreMadeByTheChooserItself) {
  const std::tuple<std::int16_t, const char*, const char*> cases[] = {
      {1, "Btn_Cursor", "$F\r\n"}, {2, "Btn_Cursor", "$F\r\n"}, {2, "BTn_a", "$A\r\n"},
      {1, "Btn_Cancel", ""},      {2, "Btn_Cancel", ""}};
  for (const auto& [mode, button, result] : cases) {
    FRm_BInsert& window = Open(mode);
    window.show();
    // The constructor has already emptied the result, so it is filled again here; an empty result
    // after Cancel then proves that Cancel cleared it.
    shared.CodeResult = "stale";
    Click(window, button);
    EXPECT_FALSE(window.isVisible()) << button;
    EXPECT_EQ(shared.CodeResult, result) << button;
  }
}

TEST_F(ChooserTest, EscapeAndClosingTheWindowCountAsCancel) {
  FRm_BInsert& escaped = Open(2);
  escaped.show();
  escaped.activateWindow();
  // QApplication::focusWidget() is null while no window of the program is active, so the key press
  // below needs this wait.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&escaped));
  shared.CodeResult = "stale";
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  EXPECT_FALSE(escaped.isVisible());
  EXPECT_EQ(shared.CodeResult, "");

  FRm_BInsert& closed = Open(1);
  closed.show();
  shared.CodeResult = "stale";
  UserClose(closed);
  // QTRY_VERIFY keeps processing events until the window is hidden, so a close that takes effect
  // later is still seen.
  QTRY_VERIFY(!closed.isVisible());
  EXPECT_EQ(shared.CodeResult, "");
}

// One button leading to another window: the window expected, what its user
// does there, and what the chooser leaves.
struct ChainCase {
  std::int16_t mode;
  const char* button;
  const char* window;
  std::function<void(QDialog&)> act;
  const char* result;
};

void ChooseListEntry(QListWidget& list, int row) {
  // visualItemRect gives viewport coordinates, so the row is scrolled into view first and the
  // click goes to the viewport; a row further down would otherwise lie outside the clickable area.
  list.scrollToItem(list.item(row));
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(row)).center());
}

void TypeAnswer(QDialog& prompt, const char* text) {
  auto* answer = forms::ControlAs<QLineEdit>(prompt, "Txt_Input");
  // Selecting everything makes the typed text replace the default, whether or not the prompt has
  // become active and selected it already.
  answer->selectAll();
  QTest::keyClicks(answer, text);
  Click(prompt, "Btn_Ok");
}

TEST_F(ChooserTest, AButtonLeadingToAnotherWindowHidesTheChooserWhileThatWindowIsUp) {
  // A tab length is reduced to its leading number and a positive one gets a space where the sign
  // would stand: "12abc" gives "$T 12" and "-5" gives "$T-5". The other prompts' answers are used
  // as text, so OK on the untouched animation prompt gives "$NDoor13".
  const ChainCase cases[] = {
      {1, "Btn_Color", "FRm_Color", [](QDialog& d) { Click(d, "BTn_OK"); }, "$C1\r\n"},
      {2, "Btn_Color", "FRm_Color", [](QDialog& d) { Click(d, "BTn_Cancel"); }, ""},
      {2, "Btn_Robot", "Frm_Robots",
       [](QDialog& d) {
         // Rows 0 to 20 are written A to U and V is skipped, so row 21 is written W.
         ChooseListEntry(*forms::ControlAs<QListWidget>(d, "Lst_Bots"), 21);
         Click(d, "Btn_Ok");
       },
       "$RW\r\n"},
      {1, "Btn_BBM", "Frm_BBM",
       [](QDialog& d) {
         // The code carries the bitmap's name without its extension: the list's "endguy.bbm"
         // becomes "$Bendguy".
         ChooseListEntry(*forms::ControlAs<services::SimpleCombo>(d, "Cmb_BBM")->List(), 9);
         Click(d, "Btn_Ok");
       },
       "$Bendguy\r\n"},
      {2, "Btn_Tab", "Frm_Input", [](QDialog& d) { TypeAnswer(d, "-5"); }, "$T-5\r\n"},
      {1, "Btn_Tab", "Frm_Input", [](QDialog& d) { TypeAnswer(d, "12abc"); }, "$T 12\r\n"},
      {1, "Btn_Tab", "Frm_Input", [](QDialog& d) { Click(d, "Btn_Cancel"); }, ""},
      {1, "Btn_Animation", "Frm_Input", [](QDialog& d) { Click(d, "Btn_Ok"); }, "$NDoor13\r\n"},
      {1, "Btn_Custom", "Frm_Input", [](QDialog& d) { Click(d, "Btn_Ok"); }, "$A\r\n"},
      {2, "Btn_Custom", "Frm_Input", [](QDialog& d) { TypeAnswer(d, "$Q 7"); }, "$Q 7\r\n"},
  };
  for (const ChainCase& c : cases) {
    SCOPED_TRACE(std::string(c.button) + " in mode " + std::to_string(c.mode));
    FRm_BInsert& window = Open(c.mode);
    // Starts empty rather than false, so the comparison after exec also fails when the second
    // window never came up.
    std::optional<bool> chooserShown;
    WhenUp("FRm_BInsert", [&](QDialog& self) {
      // This has to be queued before the click, because Click does not return until the opened
      // window has closed again.
      WhenUp(c.window, [&](QDialog& opened) {
        chooserShown = self.isVisible();
        c.act(opened);
      });
      Click(self, c.button);
    });
    window.exec();
    EXPECT_EQ(chooserShown, false);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(shared.CodeResult, c.result);
  }
  // The log is not cleared between cases, so this one check covers the whole table: even "12abc"
  // as a tab length brings no message.
  EXPECT_TRUE(messages.Log().empty());
}

TEST_F(ChooserTest, AnInvalidCustomCodeIsReportedAndInsertsNothing) {
  // "C1" lacks the leading "$" and "$" has nothing after it; these are the two ways tried of
  // breaking the format.
  for (const char* typed : {"C1", "$"}) {
    FRm_BInsert& window = Open(2);
    messages.ClearLog();
    WhenUp("FRm_BInsert", [typed](QDialog& self) {
      WhenUp("Frm_Input", [typed](QDialog& prompt) { TypeAnswer(prompt, typed); });
      Click(self, "Btn_Custom");
    });
    window.exec();
    EXPECT_EQ(shared.CodeResult, "") << typed;
    ASSERT_EQ(messages.Log().size(), 1u) << typed;
    EXPECT_EQ(messages.Log()[0].text, "Invalid code\rDoes not follow the $XX format");
    EXPECT_EQ(messages.Log()[0].title, "Error");
  }
}

TEST_F(ChooserTest, BackgroundMakesANewPairInBackgroundCode) {
  FRm_BInsert& window = Open(2);
  // A position left from an earlier edit; the new pair must set it back to 0, which is checked
  // below.
  shared.BackgroundCode.Position = 40;
  // Starts true so that the check fails if the picture dialog never opens.
  bool deleteEnabled = true;
  WhenUp("FRm_BInsert", [&](QDialog& self) {
    WhenUp("Frm_BPCXEDit", [&](QDialog& picture) {
      deleteEnabled = forms::ControlAs<QPushButton>(picture, "Btn_Delete")->isEnabled();
      ChooseListEntry(*forms::ControlAs<services::SimpleCombo>(picture, "Cmb_Pcx")->List(), 4);
      Click(picture, "Btn_Ok");
    });
    Click(self, "Btn_back");
  });
  window.exec();
  EXPECT_FALSE(deleteEnabled) << "the picture dialog opens for a new pair";
  // The pair travels in BackgroundCode and CodeResult stays empty, so a caller has to look at
  // both.
  EXPECT_EQ(shared.CodeResult, "");
  EXPECT_EQ(shared.BackgroundCode.Position, 0);
  EXPECT_EQ(shared.BackgroundCode.MarginLine, "$D1 map.pcx 0 3 8 8 300 190\r\n");
  EXPECT_EQ(shared.BackgroundCode.PictureLine, "$Zmap.pcx\r\n");
}

TEST_F(ChooserTest, AFailureInAWindowOfTheChainReachesTheCommandThatOpenedTheChooser) {
  // Takes the place of the opener registered by the fixture, so the click on Btn_Color throws
  // instead of showing a window.
  dialogs.Register(Window::FRm_Color, [] { throw std::system_error(EACCES, std::system_category()); });
  FRm_BInsert& window = Open(1);
  WhenUp("FRm_BInsert", [](QDialog& self) { Click(self, "Btn_Color"); });
  try {
    // The exception starts in a click handler inside the chooser's event loop, yet it must come
    // out of exec with its error code unchanged and the chooser hidden.
    window.exec();
    ADD_FAILURE() << "the failure was lost";
  } catch (const std::system_error& failure) {
    EXPECT_EQ(failure.code().value(), EACCES);
  }
  EXPECT_FALSE(window.isVisible());
  // The next use of a chooser starts clean.
  FRm_BInsert& next = Open(1);
  WhenUp("FRm_BInsert", [](QDialog& self) { Click(self, "Btn_Cursor"); });
  EXPECT_NO_THROW(next.exec());
  EXPECT_EQ(shared.CodeResult, "$F\r\n");
}

}  // namespace
}  // namespace quillon::dialogs
