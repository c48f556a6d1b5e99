// The mission view through the real main window on the offscreen platform: a
// synthetic mission (a mission file, a HOG with its levels and briefing) made
// here, F6 opening the view for the open briefing's mission, its rows and
// marks, and a row's activation selecting its scene as the scene list does.
#include "editor/main_window_mission.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QTest>
#include <QTreeWidget>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/codec.h"
#include "editor/briefing.h"
#include "editor/main_window_preview.h"
#include "services/memory/memory_services.h"
#include "synthetic_game.h"
#include "forms/look.h"
#include "gamedata_writers.h"
#include "qt_test_support.h"
#include "services/qt/page_edit.h"
#include "services/qt/qt_services.h"
#include "test_support.h"

namespace quillon::editor {
namespace {

using quillon::testing::HogBytes;
using quillon::testing::WriteFile;

const std::string Briefing =
    "$S1\r\nHello pilot\r\n$S3\r\n$Zpilot.pcx\r\nThird level\r\n$S4\r\nThe end\r\n$S9\r\nNever played\r\n";

class MissionWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    forms::ApplyProgramLook(*qApp);
    WriteFile(dir / "mine.mn2", "name = Test mission\nnum_levels=3\na.rl2\nb.rl2\nc.rl2\nnum_secrets=1\ns.rl2,1\n");
    WriteFile(dir / "mine.hog", HogBytes({{"a.rl2", "A"}, {"b.rl2", "B"}, {"c.rl2", "C"}, {"s.rl2", "S"},
                                          {"PILOT.PCX", quillon::testing::HalvesPcx()},
                                          {"MINE.TXB", core::EncodeBriefing(Briefing)}}));
    // The copy the modder edits, beside the HOG that the game reads.
    WriteFile(dir / "mine.txb", core::EncodeBriefing(Briefing));
    window = std::make_unique<Frm_Brief>(shared, dialogs);
    mission = std::make_unique<MainWindowMission>(*window, std::string(), [this] {
      ++asked;
      return answer;
    });
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  }
  void TearDown() override {
    window->editor().file.Saved(true);
    mission.reset();
  }

  std::vector<std::vector<std::string>> Rows() const {
    std::vector<std::vector<std::string>> rows;
    auto* tree = mission->Window().findChild<QTreeWidget*>("Lst_Screens");
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
      std::vector<std::string> row;
      for (int c = 0; c < tree->columnCount(); ++c) row.push_back(tree->topLevelItem(i)->text(c).toStdString());
      rows.push_back(row);
    }
    return rows;
  }
  std::vector<std::string> Marks() const {
    std::vector<std::string> marks;
    auto* list = mission->Window().findChild<QListWidget*>("Lst_Marks");
    for (int i = 0; i < list->count(); ++i) marks.push_back(list->item(i)->text().toStdString());
    return marks;
  }
  QString Scene() const { return window->Get<QComboBox>("Cmb_Scene")->currentText(); }
  services::PageEdit* Box() const { return window->Get<services::PageEdit>("Txt_Edit"); }
  void Activate(int row) {
    auto* tree = mission->Window().findChild<QTreeWidget*>("Lst_Screens");
    tree->setCurrentItem(tree->topLevelItem(row));
    tree->setFocus();
    QTest::keyClick(tree, Qt::Key_Return);
  }

  quillon::testing::TempDir dir;
  services::SharedState shared;
  services::QtDialogs dialogs;
  std::unique_ptr<Frm_Brief> window;
  std::unique_ptr<MainWindowMission> mission;
  int asked = 0;
  std::string answer;
};

TEST_F(MissionWindowTest, F6ShowsTheOpenBriefingsMissionInTheGamesOrder) {
  window->Load(dir / "mine.txb");
  QTest::keyClick(window.get(), Qt::Key_F6);
  ASSERT_TRUE(mission->Window().isVisible());
  EXPECT_EQ(asked, 0);
  EXPECT_EQ(Rows(), (std::vector<std::vector<std::string>>{
                        {"level 1", "1", "Hello pilot", "found"},
                        {"secret 1", "-", "", "no briefing: Descent 2 plays no briefing for secret levels"},
                        {"level 2", "2", "", "missing: the game shows nothing here, with no message"},
                        {"level 3", "3", "Third level", "found"},
                        {"ending", "4", "The end", "found"},
                    }));
  auto* tree = mission->Window().findChild<QTreeWidget*>("Lst_Screens");
  EXPECT_NE(tree->topLevelItem(2)->foreground(0).color(), tree->topLevelItem(0)->foreground(0).color());
  EXPECT_EQ(Marks(), (std::vector<std::string>{"MINE.TXB, scene 9: no level plays this scene"}));
  EXPECT_NE(mission->Window().findChild<QLabel*>("Lbl_Mission")->text().indexOf("Test mission (mine.mn2)"), -1);
}

TEST_F(MissionWindowTest, TheWindowIsMadeWhenF6IsFirstPressedAndKeptAfter) {
  window->Load(dir / "mine.txb");
  EXPECT_EQ(window->findChild<MissionWindow*>(), nullptr);
  QTest::keyClick(window.get(), Qt::Key_F6);
  MissionWindow* made = window->findChild<MissionWindow*>();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made, &mission->Window());
  made->hide();
  QTest::keyClick(window.get(), Qt::Key_F6);
  EXPECT_TRUE(made->isVisible());
  EXPECT_EQ(window->findChildren<MissionWindow*>().size(), 1);
}

TEST_F(MissionWindowTest, ActivatingARowSelectsItsSceneWithThePageStoredFirst) {
  window->Load(dir / "mine.txb");
  mission->Open();
  ASSERT_EQ(Scene(), "1");
  Box()->setFocus();
  QTest::keyClicks(Box(), "Edited ");
  Activate(3);
  EXPECT_EQ(Scene(), "3");
  EXPECT_NE(Box()->toPlainText().indexOf("Third level"), -1);
  EXPECT_NE(window->editor().document.BriefingText().find("Edited Hello pilot"), std::string::npos);

  struct Refused {
    int row;
    const char* status;
  };
  const Refused refused[] = {
      {1, "The game shows nothing for this row"},
      {2, "The open briefing has no scene list entry for this scene"},
  };
  for (const Refused& r : refused) {
    Activate(r.row);
    EXPECT_EQ(Scene(), "3") << r.row;
    EXPECT_EQ(mission->Window().findChild<QLabel*>("Lbl_Status")->text().toStdString(), r.status);
  }
  Activate(0);
  EXPECT_EQ(Scene(), "1");
}

TEST_F(MissionWindowTest, ThePreviewFollowsTheRowsScene) {
  services::MemorySettings settings;
  MainWindowPreview preview(*window, settings, std::string());
  window->Load(dir / "mine.txb");
  preview.Open();
  mission->Open();
  Activate(3);
  QApplication::processEvents();
  QTest::qWait(50);
  const core::PagePreview* shown = preview.Window().Preview();
  ASSERT_NE(shown, nullptr);
  std::string printed;
  for (const core::LaidOutCharacter& c : shown->layout().characters) printed += static_cast<char>(c.byte);
  EXPECT_EQ(printed, "Third level");
  // Its picture comes from the mission's HOG.
  EXPECT_EQ(shown->background().name, "pilot.pcx");
  EXPECT_TRUE(shown->background().image.has_value());
}

TEST_F(MissionWindowTest, WithoutAMissionBesideTheBriefingTheUserChoosesOne) {
  quillon::testing::TempDir other;
  WriteFile(other / "alone.txb", core::EncodeBriefing("$S1\r\nAlone\r\n"));
  window->Load(other / "alone.txb");
  answer = dir / "mine.mn2";
  mission->Open();
  EXPECT_EQ(asked, 1);
  ASSERT_EQ(Rows().size(), 5u);
  // Its rows play from MINE.TXB in the mission's HOG, which opens in the
  // editor, its caption naming the HOG and the entry.
  Activate(3);
  EXPECT_EQ(window->editor().file.CurrentFileName(), dir / "mine.hog");
  EXPECT_EQ(window->editor().file.HogEntry(), "MINE.TXB");
  EXPECT_EQ(window->windowTitle().toStdString(), "Quillon [" + (dir / "mine.hog") + ": MINE.TXB]");
  EXPECT_EQ(Scene(), "3");
  answer = dir / "absent.mn2";
  mission->Window().ChooseMission();
  EXPECT_EQ(mission->Window().findChild<QLabel*>("Lbl_Status")->text().toStdString(),
            "This mission file cannot be read");
  EXPECT_EQ(Rows().size(), 5u);  // the mission shown stays
}

TEST_F(MissionWindowTest, ARowOfAnotherFileThanTheMissionsHogIsNotOpened) {
  // The briefing named by the mission is loose beside it, where the game
  // never looks: the mission has no briefing, and its rows play nothing.
  WriteFile(dir / "mine.hog", HogBytes({{"a.rl2", "A"}, {"b.rl2", "B"}, {"c.rl2", "C"}}));
  window->Load(dir / "mine.txb");
  mission->Open();
  ASSERT_EQ(Rows().size(), 5u);
  EXPECT_EQ(Rows()[0], (std::vector<std::string>{"level 1", "-", "", "no briefing: the mission has no briefing file"}));
  const std::vector<std::string> marks = Marks();
  EXPECT_NE(std::find(marks.begin(), marks.end(),
                      "the file lies loose beside the mission file; the game finds briefings only in the mission's "
                      "HOG or the game's data \"mine.txb\""),
            marks.end());
}

}  // namespace
}  // namespace quillon::editor
