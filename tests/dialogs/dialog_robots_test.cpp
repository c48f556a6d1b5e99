// The robot dialog with its real widgets: both robot tables, the identifier
// each robot is written with, the robot an existing code selects, and what
// each way of closing it leaves in CodeResult.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <optional>
#include <string>
#include <vector>

#include "dialogs/brobots.h"
#include "services/memory/memory_services.h"
#include "qt_test_support.h"

namespace quillon::dialogs {
namespace {

using quillon::testing::Click;
using quillon::testing::UserClose;

// The games' own names, spelling included.
const std::vector<std::string> Descent1Robots{
    "Medium Hulk", "Medium Lifter", "Spider Processing Robot", "Class 1 Drone", "Class 2 Drone",
    "Cloaked Vulcan", "Cloaked Hulk", "Class 2 Supervisor Robot", "Secondary Lifter",
    "Class 1 Heavy Driller", "Class 3 Gopher Robot", "Class 1 Platform Robot (Laser)",
    "Class 2 Platfrom Robot (Missile)", "Split Pod (Red Triangle)", "Baby Spider", "Mini Boss (Fusion Hulk)",
    "Heavy Hulk", "Super Hulk (Boss #1)", "Cloaked Lifter", "Class 1 Driller (Vulcan Man)", "Small Hulk",
    "Advanced Lifter", "PTMC Defense Prototype", "Mega Hulk (Boss #2)"};
// The order matters: an entry's index is its row in the list, and the row decides the identifier
// written. "Boarshead" at index 21 is written W, and "Red Hornet" at 23 is written Y.
const std::vector<std::string> Descent2Robots{
    "BPER", "Smelter", "Defense Robot", "Ice Spider", "Bulk Destroyer", "TRN Racer", "Fox (One Eyed)",
    "Sidearm", "Lou Guard", "Guide Bot", "ITSC", "Omega Guppy", "IT Droid", "P.E.S.T.", "Sidearm Modula",
    "P.I.G.", "Spider Spawn (Green Hornet)", "Diamond Claw", "Seeker", "Thief", "Energy Bandit",
    "Boarshead", "Spider", "Red Hornet"};
// The identifiers in list order: Descent 2 never writes V.
const std::string Descent2Letters = "ABCDEFGHIJKLMNOPQRSTUWXY";

QListWidget* List(const Frm_Robots& dialog) { return dialog.Get<QListWidget>("Lst_Bots"); }
std::string Shown(const Frm_Robots& dialog) { return dialog.Get<QLabel>("Lbl_Robot")->text().toStdString(); }

// Returns -1 when nothing is selected, the same value OpeningCase uses for no robot.
int SelectedRow(const Frm_Robots& dialog) {
  const QList<QListWidgetItem*> selected = List(dialog)->selectedItems();
  return selected.isEmpty() ? -1 : List(dialog)->row(selected.front());
}

std::vector<std::string> Entries(const Frm_Robots& dialog) {
  std::vector<std::string> entries;
  for (int row = 0; row < List(dialog)->count(); ++row) entries.push_back(List(dialog)->item(row)->text().toStdString());
  return entries;
}

// The point is in the coordinates of the list's viewport, and the row is scrolled into view first
// so that a click there really hits it.
QPoint EntryCentre(const Frm_Robots& dialog, int row) {
  QListWidget* list = List(dialog);
  list->scrollToItem(list->item(row));
  return list->visualItemRect(list->item(row)).center();
}

// The user clicking the entry at `row`.
void Choose(const Frm_Robots& dialog, int row) {
  QTest::mouseClick(List(dialog)->viewport(), Qt::LeftButton, {}, EntryCentre(dialog, row));
}

class RobotDialogTest : public ::testing::Test {
 protected:
  // Mode and code must be in place before the dialog is built, because it takes its list and its
  // selected robot from them. An empty code stands for a new one, anything else for an existing
  // one.
  Frm_Robots& Open(std::int16_t mode, std::string code) {
    shared.EditMode = mode;
    shared.CodeResult = std::move(code);
    // Cleared before the dialog is built, since a code it cannot place is reported while it opens;
    // clearing later would wipe that message.
    messages.ClearLog();
    dialog.emplace(shared, messages);
    // The tests send keys to the focused widget, so the dialog has to be active before it is
    // handed out.
    quillon::testing::ShowActive(*dialog);
    return *dialog;
  }

  services::SharedState shared;
  services::MemoryMessageBoxes messages;
  std::optional<Frm_Robots> dialog;
};

TEST_F(RobotDialogTest, EachRobotIsListedByItsNameAndWrittenByItsIdentifier) {
  struct Game {
    std::int16_t mode;
    const std::vector<std::string>& names;
  };
  for (const Game game : {Game{1, Descent1Robots}, Game{2, Descent2Robots}}) {
    ASSERT_EQ(Entries(Open(game.mode, "")), game.names) << "mode " << game.mode;
    for (int row = 0; row < static_cast<int>(game.names.size()); ++row) {
      SCOPED_TRACE("mode " + std::to_string(game.mode) + ", " + game.names[static_cast<std::size_t>(row)]);
      // OK closes the dialog, so each row gets a new one, which also shows that no robot is
      // selected before the click.
      Frm_Robots& robots = Open(game.mode, "");
      EXPECT_EQ(Shown(robots), "(None)");
      Choose(robots, row);
      EXPECT_EQ(Shown(robots), game.names[static_cast<std::size_t>(row)]);
      Click(robots, "Btn_Ok");
      EXPECT_FALSE(robots.isVisible());
      // Mode 1 writes the row number and the other game a letter: row 12 gives "$R12" in mode 1
      // and "$RM" in mode 2. The result ends with a line break, although the codes handed in by
      // these tests have none.
      const std::string identifier =
          game.mode == 1 ? std::to_string(row) : std::string(1, Descent2Letters[static_cast<std::size_t>(row)]);
      EXPECT_EQ(shared.CodeResult, "$R" + identifier + "\r\n");
    }
  }
}

struct OpeningCase {
  std::int16_t mode;
  const char* code;
  int selected;         // -1: none
  const char* failure;  // the "Error #" message, or nothing
};

// The mode 1 rows sit on both sides of the limit: 23 is the last robot, and 24 is reported as out
// of range. In mode 2 an unknown letter only leaves nothing selected, while a missing one is
// reported.
const OpeningCase OpeningCases[] = {
    {1, "$R12", 12, nullptr},
    {1, "$R0", 0, nullptr},
    {1, "$R23", 23, nullptr},
    {1, "$r5", 5, nullptr},
    // An empty number counts as 0; halves go to the even number.
    {1, "$R", 0, nullptr},
    {1, "$Rx", 0, nullptr},
    {1, "$R2.5", 2, nullptr},
    {1, "$R3.5", 4, nullptr},
    {1, "$R24", -1, "Error #34, Numerical result out of range"},
    {1, "$R99", -1, "Error #34, Numerical result out of range"},
    {1, "$R-2", -1, "Error #34, Numerical result out of range"},
    {1, "$R99999999", -1, "Error #34, Numerical result out of range"},
    // -1 is the position of no entry: nothing is selected, and nothing is wrong.
    {1, "$R-1", -1, nullptr},
    {2, "$RA", 0, nullptr},
    {2, "$RU", 20, nullptr},
    {2, "$RW", 21, nullptr},
    {2, "$Rw", 21, nullptr},
    {2, "$RY", 23, nullptr},
    {2, "$RV", 20, nullptr},
    {2, "$RZ", -1, nullptr},
    {2, "$R5", -1, nullptr},
    {2, "$R@", -1, nullptr},
    {2, "$R", -1, "Error #22, Invalid argument"},
    // Any mode but 1 is Descent 2.
    {3, "$RB", 1, nullptr},
};

TEST_F(RobotDialogTest, OpeningSelectsTheCodesRobotOrReportsWhyItCannot) {
  for (const OpeningCase& c : OpeningCases) {
    SCOPED_TRACE(std::string("mode ") + std::to_string(c.mode) + " " + c.code);
    Frm_Robots& robots = Open(c.mode, c.code);
    const auto& names = c.mode == 1 ? Descent1Robots : Descent2Robots;
    EXPECT_EQ(SelectedRow(robots), c.selected);
    EXPECT_EQ(Shown(robots), c.selected < 0 ? "(None)" : names[static_cast<std::size_t>(c.selected)]);
    // Delete depends on there being a code, not on its robot being found, so even "$R99" can be
    // removed.
    EXPECT_TRUE(robots.Get<QPushButton>("Btn_Delete")->isEnabled());
    quillon::testing::ExpectErrorBox(messages, c.failure);
  }
}

TEST_F(RobotDialogTest, TheLetterVIsReadAsUAndWrittenAsU) {
  Frm_Robots& robots = Open(2, "$RV");
  // Opening on V selected row 20, which is written U, so OK alone is enough to change the stored
  // letter.
  Click(robots, "Btn_Ok");
  EXPECT_EQ(shared.CodeResult, "$RU\r\n");
}

TEST_F(RobotDialogTest, OkDoesNothingUntilARobotIsChosen) {
  Frm_Robots& fresh = Open(1, "");
  EXPECT_FALSE(fresh.Get<QPushButton>("Btn_Delete")->isEnabled());
  // Both the button and Enter are tried, because neither may close the dialog or touch CodeResult
  // while no robot is selected.
  Click(fresh, "Btn_Ok");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_TRUE(fresh.isVisible());
  EXPECT_EQ(shared.CodeResult, "");
  Choose(fresh, 23);
  Click(fresh, "Btn_Ok");
  EXPECT_FALSE(fresh.isVisible());
  EXPECT_EQ(shared.CodeResult, "$R23\r\n");

  // An existing code whose robot is not in the list.
  Frm_Robots& unknown = Open(2, "$RZ");
  Click(unknown, "Btn_Ok");
  EXPECT_TRUE(unknown.isVisible());
  // The code that could not be matched is kept as it was until a robot is chosen.
  EXPECT_EQ(shared.CodeResult, "$RZ");
  Choose(unknown, 23);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_FALSE(unknown.isVisible());
  EXPECT_EQ(shared.CodeResult, "$RY\r\n");
}

TEST_F(RobotDialogTest, ADoubleClickOnARobotClosesTheDialogLikeOk) {
  Frm_Robots& robots = Open(2, "$RA");
  // Through the window system, which makes the second press a double-click.
  const QPoint entry = List(robots)->viewport()->mapTo(&robots, EntryCentre(robots, 23));
  QTest::mouseDClick(robots.windowHandle(), Qt::LeftButton, {}, entry);
  EXPECT_FALSE(robots.isVisible());
  EXPECT_EQ(shared.CodeResult, "$RY\r\n");
}

// An empty CodeResult means the code is to be removed, so Cancel must leave the old text here,
// unlike in the insert-code chooser, where Cancel empties it.
TEST_F(RobotDialogTest, DeleteEmptiesTheCodeAndCancelOrClosingLeavesIt) {
  Frm_Robots& deleting = Open(1, "$R12");
  Click(deleting, "Btn_Delete");
  EXPECT_FALSE(deleting.isVisible());
  EXPECT_EQ(shared.CodeResult, "");

  Frm_Robots& cancelled = Open(1, "$R12");
  // Another robot is selected first, so the unchanged code shows that a selection is written only
  // on OK.
  Choose(cancelled, 3);
  Click(cancelled, "Btn_Cancel");
  EXPECT_FALSE(cancelled.isVisible());
  EXPECT_EQ(shared.CodeResult, "$R12");

  Frm_Robots& escaped = Open(2, "$RW");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  EXPECT_FALSE(escaped.isVisible());
  EXPECT_EQ(shared.CodeResult, "$RW");

  // This code already failed to match on opening; choosing a robot and then closing the window
  // must still leave it untouched.
  Frm_Robots& closed = Open(1, "$R99");
  Choose(closed, 1);
  UserClose(closed);
  QTRY_VERIFY(!closed.isVisible());
  EXPECT_EQ(shared.CodeResult, "$R99");
}

}  // namespace
}  // namespace quillon::dialogs
