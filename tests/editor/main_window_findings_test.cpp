// The checker's findings in the main window, on real widgets: the count in
// its label once the user has paused, the lines of the current page marked
// in the page box as they follow typing, and F8's list going to the finding
// chosen.
#include "editor/main_window_findings.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

#include "core/codec.h"
#include "editor/briefing.h"
#include "editor/main_window_preview.h"
#include "editor/preview_picture.h"
#include "forms/look.h"
#include "services/memory/memory_services.h"
#include "services/qt/page_edit.h"
#include "services/qt/qt_services.h"
#include "qt_test_support.h"
#include "synthetic_game.h"
#include "test_support.h"
#include "words/findings.h"

namespace quillon::editor {
namespace {

using quillon::testing::WhenShown;

// Descent 1, three findings: "$C9" on page 1, line 3, a colour neither the
// game nor the port has (two findings), "$T" on page 2, line 2, a tab
// without a number.
constexpr std::string_view Briefing =
    "$S1\r\n$C1\r\nScene one, page one\r\n$C9\r\n$P\r\nScene one, page two\r\n$T\r\nLast line\r\n"
    "$S2\r\nScene two\r\n";

class MainWindowFindingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    forms::ApplyProgramLook(*qApp);
    window = std::make_unique<Frm_Brief>(shared, dialogs);
    findings = std::make_unique<MainWindowFindings>(*window);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  }
  void TearDown() override {
    window->editor().file.Saved(true);
    findings.reset();
  }

  void Load(std::string_view text) {
    const std::string path = dir / "brief.txb";
    quillon::testing::WriteFile(path, core::EncodeBriefing(text));
    window->Load(path);
  }
  services::PageEdit* Box() const { return window->Get<services::PageEdit>("Txt_Edit"); }
  std::vector<int> Marked() const { return window->editor().Controls().Txt_Edit.MarkedLines(); }
  QString Count() const { return findings->CountLabel().text(); }
  // Waits out the pause after which the briefing is checked.
  void Pause() const { QTest::qWait(static_cast<int>(MainWindowFindings::IdleDelay.count()) + 200); }
  void TypeAt(int line, const QString& keys) {
    Box()->setFocus();
    QTextCursor cursor(Box()->document()->findBlockByNumber(line - 1));
    Box()->setTextCursor(cursor);
    QTest::keyClicks(Box(), keys);
  }

  quillon::testing::TempDir dir;
  services::SharedState shared;
  services::QtDialogs dialogs;
  std::unique_ptr<Frm_Brief> window;
  std::unique_ptr<MainWindowFindings> findings;
};

TEST_F(MainWindowFindingsTest, CountsAndMarksOnceTheUserPauses) {
  Load(Briefing);
  EXPECT_EQ(Count(), "") << "not checked on the load itself";
  EXPECT_TRUE(Marked().empty());
  Pause();
  EXPECT_EQ(Count(), "3 found");
  EXPECT_EQ(Marked(), std::vector<int>{3});
  EXPECT_EQ(Box()->toPlainText(), "$C1\nScene one, page one\n$C9\n") << "the marks leave the text alone";
}

TEST_F(MainWindowFindingsTest, MarksFollowTypingAndTheCheckAfterThePause) {
  Load(Briefing);
  Pause();
  ASSERT_EQ(Marked(), std::vector<int>{3});
  // A line added above: the mark goes down with its line at once.
  TypeAt(1, "Added");
  QTest::keyClick(Box(), Qt::Key_Return);
  EXPECT_EQ(Marked(), std::vector<int>{4});
  EXPECT_EQ(Count(), "3 found") << "not checked while typing";
  // A new finding ("\\" inside a line) is marked and counted once the user
  // pauses.
  TypeAt(1, "\\");
  EXPECT_EQ(Marked(), std::vector<int>{4});
  Pause();
  EXPECT_EQ(Marked(), (std::vector<int>{1, 4}));
  EXPECT_EQ(Count(), "4 found");
  // The colour made one the game has: its line's mark goes.
  TypeAt(4, "");
  QTest::keyClick(Box(), Qt::Key_End);
  QTest::keyClick(Box(), Qt::Key_Backspace);
  QTest::keyClicks(Box(), "1");
  Pause();
  EXPECT_EQ(Marked(), std::vector<int>{1});
  EXPECT_EQ(Count(), "2 found");
  EXPECT_EQ(Box()->Bytes(), "\\Added\r\n$C1\r\nScene one, page one\r\n$C1\r\n");
}

TEST_F(MainWindowFindingsTest, AnotherPageShowsItsOwnMarks) {
  Load(Briefing);
  Pause();
  window->Get<QComboBox>("Cmb_Page")->setCurrentIndex(1);
  QCoreApplication::processEvents();
  EXPECT_EQ(Marked(), std::vector<int>{2}) << "from the last check, at once";
  window->Get<QComboBox>("Cmb_Scene")->setCurrentIndex(1);
  QCoreApplication::processEvents();
  EXPECT_TRUE(Marked().empty());
  Pause();
  EXPECT_TRUE(Marked().empty());
  EXPECT_EQ(Count(), "3 found");
}

// Another briefing opened: the last check was of the one before, and none
// of its marks goes on the new page.
TEST_F(MainWindowFindingsTest, AnotherBriefingWaitsForItsOwnCheck) {
  Load(Briefing);
  Pause();
  ASSERT_EQ(Marked(), std::vector<int>{3});
  window->editor().file.Saved(true);
  Load("$S1\r\n$C1\r\nClean\r\nClean too\r\nLast\r\n$T\r\n");
  QCoreApplication::processEvents();
  EXPECT_TRUE(Marked().empty());
  Pause();
  EXPECT_EQ(Marked(), std::vector<int>{5});
  EXPECT_EQ(Count(), "1 found");
}

TEST_F(MainWindowFindingsTest, F8ListsEveryFindingAndGoesToTheOneChosen) {
  Load(Briefing);
  // An edit of page 1, not yet stored: the list checks it, and going to
  // page 2 stores it as any selection does.
  TypeAt(2, "Edited ");
  QStringList rows;
  WhenShown<QDialog> choose([&](QDialog& dialog) {
    auto* list = dialog.findChild<QListWidget*>("Lst_Findings");
    ASSERT_NE(list, nullptr);
    for (int row = 0; row < list->count(); ++row) rows.append(list->item(row)->text());
    list->setCurrentRow(2);
    quillon::testing::Click(dialog, "Btn_Go");
  });
  QTest::keyClick(window.get(), Qt::Key_F8);
  EXPECT_TRUE(choose.Answered());
  EXPECT_EQ(rows, QStringList({
                      "scene 1, page 1, line 3: colour number outside the original game's colours (2 in Descent 1, "
                      "8 in Descent 2)",
                      "scene 1, page 1, line 3: colour number outside 1 to 7: the port clamps it to the nearest of "
                      "its seven colours",
                      "scene 1, page 2, line 2: tab length without a number",
                  }));
  EXPECT_EQ(Count(), "3 found") << "the list counts as a check";
  EXPECT_EQ(window->Get<QComboBox>("Cmb_Scene")->currentIndex(), 0);
  EXPECT_EQ(window->Get<QComboBox>("Cmb_Page")->currentIndex(), 1);
  EXPECT_EQ(Box()->Bytes(), "Scene one, page two\r\n$T\r\nLast line\r\n");
  EXPECT_EQ(Box()->textCursor().blockNumber(), 1) << "the caret on line 2";
  EXPECT_EQ(Box()->textCursor().positionInBlock(), 0);
  EXPECT_NE(window->editor().document.SceneText().find("Edited Scene one, page one"), std::string::npos)
      << "page 1 was stored on the way";
  QTRY_VERIFY(Box()->hasFocus());
  EXPECT_EQ(Marked(), std::vector<int>{2});
}

TEST_F(MainWindowFindingsTest, TheListGoesToAnotherScene) {
  Load("$S1\r\nClean\r\n$S2\r\nFirst\r\nSecond\r\n$T\r\n");
  window->Get<QComboBox>("Cmb_Scene")->setCurrentIndex(0);
  WhenShown<QDialog> choose([&](QDialog& dialog) { quillon::testing::Click(dialog, "Btn_Go"); });
  QTest::keyClick(window.get(), Qt::Key_F8);
  EXPECT_TRUE(choose.Answered());
  EXPECT_EQ(window->Get<QComboBox>("Cmb_Scene")->currentIndex(), 1);
  EXPECT_EQ(Box()->textCursor().blockNumber(), 2);
}

TEST_F(MainWindowFindingsTest, ClosingTheListGoesNowhere) {
  Load(Briefing);
  WhenShown<QDialog> close([&](QDialog& dialog) { quillon::testing::Click(dialog, "Btn_Close"); });
  QTest::keyClick(window.get(), Qt::Key_F8);
  EXPECT_TRUE(close.Answered());
  EXPECT_EQ(window->Get<QComboBox>("Cmb_Page")->currentIndex(), 0);
  EXPECT_EQ(Box()->textCursor().position(), 0);
}

// The preview lists the current page's findings after the layout's events,
// and a click on one puts the caret on its line.
TEST_F(MainWindowFindingsTest, ThePreviewListsThePageFindings) {
  services::MemorySettings settings;
  MainWindowPreview preview(*window, settings, "");
  preview.ShowFindings(findings->Found());
  findings->SetCheckedHandler([&preview] { preview.Window().ScheduleRefresh(); });
  Load(Briefing);
  preview.Open();
  QListWidget& events = preview.Window().EventList();
  const int layoutEvents = events.count();
  Pause();
  QCoreApplication::processEvents();
  ASSERT_EQ(events.count(), layoutEvents + 2) << "the check refreshed the preview";
  EXPECT_EQ(events.item(layoutEvents)->text(),
            "scene 1, page 1, line 3: colour number outside the original game's colours (2 in Descent 1, 8 in "
            "Descent 2)");
  Box()->moveCursor(QTextCursor::Start);
  QListWidgetItem* item = events.item(layoutEvents + 1);
  QTest::mouseClick(events.viewport(), Qt::LeftButton, {}, events.visualItemRect(item).center());
  QCoreApplication::processEvents();
  EXPECT_EQ(Box()->textCursor().blockNumber(), 2) << "line 3";
  EXPECT_EQ(preview.Window().Picture().SelectedEvent(), -1) << "no mark on the picture for a finding";

  window->Get<QComboBox>("Cmb_Page")->setCurrentIndex(1);
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
  ASSERT_GE(events.count(), 1);
  EXPECT_EQ(events.item(events.count() - 1)->text(), "scene 1, page 2, line 2: tab length without a number");
}

// A finding on a line the page box does not show (line 0: a scene's own "$S"
// line, a page's hidden "$P" line) is marked on the page's first line; the
// preview numbers its events' lines as the findings do.
TEST_F(MainWindowFindingsTest, EveryFindingHasAMarkOnItsLine) {
  services::MemorySettings settings;
  MainWindowPreview preview(*window, settings, "");
  preview.ShowFindings(findings->Found());
  findings->SetCheckedHandler([&preview] { preview.Window().ScheduleRefresh(); });
  // "$p" is a page break for the editor only: a finding on page 2's hidden
  // line. Descent 1 plays no scene 50: a finding on its "$S" line.
  Load("$S1\r\nOne\r\n$p\r\nTwo\r\n$S50\r\nFifty\r\n");
  Pause();
  QCoreApplication::processEvents();
  EXPECT_EQ(Count(), "2 found");
  EXPECT_TRUE(Marked().empty()) << "page 1 of scene 1 has none";
  window->Get<QComboBox>("Cmb_Page")->setCurrentIndex(1);
  QCoreApplication::processEvents();
  EXPECT_EQ(Marked(), std::vector<int>{1});
  preview.Open();
  QCoreApplication::processEvents();
  QListWidget& events = preview.Window().EventList();
  std::vector<std::string> listed;
  for (int row = 0; row < events.count(); ++row) listed.push_back(events.item(row)->text().toStdString());
  const std::vector<std::string> expected = {
      "scene 1, page 2, line 0: this page's $P is not one the game processes: the page goes on the screen "
      "before it, after 3 characters",
      "scene 1, page 2, line 0: $ and p is no code the game knows: both characters vanish",
      "scene 1, page 2, line 0: $p in lower case is a page break in the editor, but the game knows only $P: "
      "it drops the two characters and goes on with the same page"};
  EXPECT_EQ(listed, expected);
  window->Get<QComboBox>("Cmb_Scene")->setCurrentIndex(1);
  QCoreApplication::processEvents();
  EXPECT_EQ(Marked(), std::vector<int>{1}) << "scene 50's own line";
}

// With a game folder the editor checks as the game measures: its font, and
// Descent 1's shareware table when descent.hog has the shareware size;
// nothing is then approximate.
TEST_F(MainWindowFindingsTest, AGameFolderChecksWithTheGamesFontAndTable) {
  // Scene 5's box is 300 wide: 100 characters pass it with either font.
  const std::string wide = "$S1\r\nOne\r\n$S2\r\nTwo\r\n$S3\r\nThree\r\n$S4\r\nFour\r\n$S5\r\n" +
                           std::string(100, 'D') + "\r\n$S12\r\nTwelve\r\n";
  quillon::testing::TempDir full, shareware;
  quillon::testing::WriteSyntheticGame(full.path().string());
  quillon::testing::WriteSyntheticGame(shareware.path().string());
  // The HOG padded to the shareware size reads no more; the font lies beside it.
  std::filesystem::resize_file(shareware / "descent.hog", core::SharewareHogSizes[0]);
  quillon::testing::WriteFile(shareware / "font3-1.fnt", quillon::testing::SyntheticFont());
  using R = core::CheckRule;
  const struct {
    const char* what;
    std::string folder;
    std::vector<R> rules;
  } cases[] = {
      {"no folder: the fallback font", "", {R::LineTooWideApproximate}},
      {"the full game", full.path().string(), {R::LineTooWide}},
      {"the shareware game", shareware.path().string(), {R::LineTooWide, R::SceneNotInTable}},
  };
  for (const auto& c : cases) {
    services::MemorySettings settings;
    MainWindowPreview preview(*window, settings, c.folder);
    preview.ShowFindings(findings->Found());
    Load(wide);
    Pause();
    QCoreApplication::processEvents();
    std::vector<R> rules;
    for (const core::Finding& finding : findings->Found().All()) rules.push_back(finding.rule);
    EXPECT_EQ(rules, c.rules) << c.what;
  }
}

// The label stands in the window's free space: beside the "Edit" label,
// overlapping no control of the window, and wide enough for its text.
TEST_F(MainWindowFindingsTest, TheCountStandsInTheFreeSpaceAndFits) {
  const QRect place = findings->CountLabel().geometry();
  for (QWidget* control : window->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    if (control == &findings->CountLabel() || !control->isVisible()) continue;
    EXPECT_FALSE(place.intersects(control->geometry())) << control->objectName().toStdString();
  }
  for (const std::size_t count : {std::size_t{0}, std::size_t{1}, std::size_t{12}, std::size_t{345}}) {
    const QString text = QString::fromStdString(words::FoundText(count));
    EXPECT_LE(findings->CountLabel().fontMetrics().horizontalAdvance(text), place.width()) << text.toStdString();
  }
}

// Without the findings the window is as it was: no label, no marks, F8 free.
TEST_F(MainWindowFindingsTest, GoneWithoutATrace) {
  Load(Briefing);
  Pause();
  ASSERT_EQ(Marked(), std::vector<int>{3});
  findings.reset();
  EXPECT_EQ(window->findChild<QLabel*>("Lbl_Findings"), nullptr);
  EXPECT_TRUE(Marked().empty());
  EXPECT_TRUE(Box()->extraSelections().isEmpty());
  QTest::keyClick(window.get(), Qt::Key_F8);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

}  // namespace
}  // namespace quillon::editor
