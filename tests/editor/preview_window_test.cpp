// The preview window on real widgets, beside the real main window: opened by
// F5 and by its button, which takes the main window's free space and moves
// nothing; it follows typing, the caret and page and scene changes; clicking
// an event puts the caret on its line; the game folder is chosen once and
// remembered; without game data the picture says it is approximate.
#include "editor/main_window_preview.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QTest>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/codec.h"
#include "words/layout_events.h"
#include "words/preview.h"
#include "editor/briefing.h"
#include "editor/preview_picture.h"
#include "qt_test_support.h"
#include "forms/look.h"
#include "gamedata_writers.h"
#include "services/qt/page_edit.h"
#include "services/qt/qt_services.h"
#include "services/qt/qt_settings.h"
#include "synthetic_game.h"
#include "test_support.h"

namespace quillon::editor {
namespace {

using quillon::testing::TempDir;
using quillon::testing::WhenShown;

// Descent 1 scenes 5 (moon01.pcx, box 10, 10, 300, 170) and 6. With the
// synthetic font (characters 4 wide) the 76th character of a line passes the
// box's right edge: page 2's third line breaks there.
const std::string Briefing = "$S5\r\nA\r\n$P\r\nBB\r\nCC\r\n" + std::string(80, 'D') + "\r\n$S6\r\nE\r\n";

class PreviewWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    forms::ApplyProgramLook(*qApp);
    quillon::testing::WriteSyntheticGame(game.path().string());
    main = std::make_unique<Frm_Brief>(shared, dialogs);
    main->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main.get()));
  }
  void TearDown() override {
    preview.reset();
    main.reset();
  }

  void Attach(std::string gameFolder = {}) {
    preview = std::make_unique<MainWindowPreview>(*main, settings, std::move(gameFolder));
  }

  void Load(std::string_view text) {
    const std::string path = dir / "brief.txt";
    quillon::testing::WriteFile(path, text);
    main->Load(path);
    QApplication::processEvents();
  }

  void OpenPreview() {
    preview->Open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&preview->Window()));
    QApplication::processEvents();
  }

  services::PageEdit& Box() const { return *main->Get<services::PageEdit>("Txt_Edit"); }
  const core::PagePreview& Shown() const { return *preview->Window().Preview(); }
  // Clicks the middle of the picture's mark of the event list's row `event`.
  void ClickMarkOf(int event) {
    const auto& marks = Shown().picture().marks;
    const auto mark =
        std::find_if(marks.begin(), marks.end(), [event](const core::PictureMark& m) { return m.event == event; });
    ASSERT_NE(mark, marks.end()) << "no mark of event " << event;
    const PreviewPicture& picture = preview->Window().Picture();
    const int scale = picture.Scale();
    const QPoint at((mark->area.x + mark->area.w / 2) * scale, (mark->area.y + mark->area.h / 2) * scale);
    QTest::mouseClick(const_cast<PreviewPicture*>(&picture), Qt::LeftButton, {}, at);
    QApplication::processEvents();
  }

  std::string Printed() const {
    std::string text;
    for (const core::LaidOutCharacter& c : Shown().layout().characters) text += static_cast<char>(c.byte);
    return text;
  }

  void Type(const QString& keys) {
    Box().setFocus();
    QTest::keyClicks(&Box(), keys);
    QApplication::processEvents();
  }

  void Pick(std::string_view list, int entry) {
    main->Get<QComboBox>(list)->setCurrentIndex(entry);
    QApplication::processEvents();
  }

  TempDir dir, game;
  services::SharedState shared;
  services::QtDialogs dialogs;
  services::MemorySettings settings;
  std::unique_ptr<Frm_Brief> main;
  std::unique_ptr<MainWindowPreview> preview;
};

// The name, place and tab order of every control, as the window has them.
struct ControlPlace {
  QRect geometry;
  Qt::FocusPolicy focus;
};
std::map<QString, ControlPlace> Places(const QWidget& window) {
  std::map<QString, ControlPlace> places;
  for (const QWidget* child : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (!child->isWindow() && !child->objectName().isEmpty()) places[child->objectName()] = {child->geometry(), child->focusPolicy()};
  }
  return places;
}

std::vector<QString> TabChain(QWidget& window) {
  std::vector<QString> chain;
  QWidget* w = &window;
  do {
    w = w->nextInFocusChain();
    if (w->parentWidget() == &window && (w->focusPolicy() & Qt::TabFocus) != 0) chain.push_back(w->objectName());
  } while (w != &window);
  return chain;
}

TEST_F(PreviewWindowTest, TheButtonTakesFreeSpaceAndMovesNothing) {
  const auto before = Places(*main);
  const auto chainBefore = TabChain(*main);
  Attach();
  auto after = Places(*main);
  ASSERT_EQ(after.count("Btn_Preview"), 1u);
  const QRect button = after["Btn_Preview"].geometry;
  EXPECT_EQ(after["Btn_Preview"].focus, Qt::NoFocus) << "out of the tab order";
  after.erase("Btn_Preview");
  ASSERT_EQ(after.size(), before.size());
  for (const auto& [name, place] : before) {
    EXPECT_EQ(after[name].geometry, place.geometry) << name.toStdString() << " moved";
    EXPECT_FALSE(place.geometry.intersects(button)) << "the button covers " << name.toStdString();
  }
  EXPECT_TRUE(main->rect().contains(button));
  EXPECT_EQ(TabChain(*main), chainBefore);
  EXPECT_FALSE(preview->Window().isVisible()) << "nothing opens by itself";
}

TEST_F(PreviewWindowTest, OpensWithF5AndWithItsButton) {
  Attach();
  Load(Briefing);
  struct Case {
    const char* how;
    std::function<void()> open;
  };
  // F5 goes to whichever control has the keyboard.
  const auto f5On = [](QWidget* control) {
    control->setFocus();
    QTest::keyClick(control, Qt::Key_F5);
  };
  const Case cases[] = {
      {"F5 in the page box", [&] { f5On(&Box()); }},
      {"F5 on a list", [&] { f5On(main->Get<QComboBox>("Cmb_Page")); }},
      {"F5 on a button", [&] { f5On(main->Get<QPushButton>("Btn_open")); }},
      {"the button", [&] { QTest::mouseClick(main->Get<QPushButton>("Btn_Preview"), Qt::LeftButton); }},
  };
  for (const Case& c : cases) {
    preview->Window().hide();
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == main.get(); })) << c.how;
    c.open();
    QApplication::processEvents();
    EXPECT_TRUE(preview->Window().isVisible()) << c.how;
    EXPECT_EQ(Box().toPlainText().left(1), "A") << c.how << ": nothing typed";
  }
}

TEST_F(PreviewWindowTest, FollowsTypingTheCaretAndPageAndSceneChanges) {
  Attach(game.path().string());
  Load(Briefing);
  OpenPreview();
  ASSERT_NE(preview->Window().Preview(), nullptr);
  EXPECT_FALSE(Shown().approximate());
  EXPECT_EQ(Printed(), "A");
  // The first character's glyph, at (11, 10) in the text colour.
  const QRgb text = preview->Window().Picture().PixelAt(11, 10);
  EXPECT_EQ(preview->Window().Picture().PixelAt(15, 10), preview->Window().Picture().PixelAt(0, 0));

  struct Step {
    const char* what;
    std::function<void()> act;
    std::string printed;
    QString title;
  };
  const Step steps[] = {
      {"typing", [&] { Type("Z"); }, "ZA", "Preview: scene 5, page 1"},
      {"deleting", [&] { QTest::keyClick(&Box(), Qt::Key_Backspace); QApplication::processEvents(); }, "A",
       "Preview: scene 5, page 1"},
      {"a page", [&] { Pick("Cmb_Page", 1); }, "BBCC" + std::string(80, 'D'), "Preview: scene 5, page 2"},
      {"typing there", [&] { Type("x"); }, "xBBCC" + std::string(80, 'D'), "Preview: scene 5, page 2"},
      {"a scene", [&] { Pick("Cmb_Scene", 1); }, "E", "Preview: scene 6, page 1"},
      {"back", [&] { Pick("Cmb_Scene", 0); }, "A", "Preview: scene 5, page 1"},
  };
  for (const Step& s : steps) {
    s.act();
    EXPECT_EQ(Printed(), s.printed) << s.what;
    EXPECT_EQ(preview->Window().windowTitle(), s.title) << s.what;
  }
  EXPECT_EQ(preview->Window().Picture().PixelAt(11, 10), text);
}

TEST_F(PreviewWindowTest, TheScreenShownIsTheOneThatHoldsTheCaret) {
  Attach(game.path().string());
  // 40 lines of 76 characters: each breaks at its last character, which
  // moves down by the box's top (10), then its line break by 8; the tenth
  // line's break passes the box's bottom (180), and the game shows the rest
  // on further screens.
  std::string page;
  for (int i = 0; i < 40; ++i) page += std::string(76, 'W') + "\r\n";
  Load("$S5\r\n" + page + "$S6\r\nE\r\n");
  OpenPreview();
  const std::size_t screens = Shown().layout().screens.size();
  ASSERT_GT(screens, 1u);
  EXPECT_EQ(Shown().screen(), 0u) << "the caret starts at the top";
  EXPECT_EQ(preview->Window().findChild<QLabel*>("Lbl_Screen")->text(),
            QString("Screen 1 of %1").arg(screens));
  Box().moveCursor(QTextCursor::End);
  QApplication::processEvents();
  EXPECT_EQ(Shown().screen(), screens - 1);
  EXPECT_EQ(preview->Window().findChild<QLabel*>("Lbl_Screen")->text(),
            QString("Screen %1 of %1").arg(screens));
}

TEST_F(PreviewWindowTest, ClickingAnEventPutsTheCaretOnItsLine) {
  Attach(game.path().string());
  Load(Briefing);
  Pick("Cmb_Page", 1);
  OpenPreview();
  QListWidget& events = preview->Window().EventList();
  ASSERT_EQ(events.count(), 1);
  const core::LayoutEvent& event = Shown().layout().events.front();
  EXPECT_EQ(event.kind, core::LayoutEventKind::RightEdgeBreak);
  EXPECT_EQ(events.item(0)->text().toStdString(), words::EventText("5", 2, 3, event));

  Box().moveCursor(QTextCursor::Start);
  QListWidgetItem* item = events.item(0);
  QTest::mouseClick(events.viewport(), Qt::LeftButton, {}, events.visualItemRect(item).center());
  QApplication::processEvents();
  EXPECT_EQ(Box().textCursor().blockNumber(), 2) << "line 3";
  EXPECT_EQ(Box().textCursor().positionInBlock(), 0);
  EXPECT_EQ(QApplication::focusWidget(), &Box());

  // A click on the event's mark in the picture chooses it too.
  Box().moveCursor(QTextCursor::Start);
  events.setCurrentRow(-1);
  ASSERT_NO_FATAL_FAILURE(ClickMarkOf(0));
  EXPECT_EQ(events.currentRow(), 0);
  EXPECT_EQ(Box().textCursor().blockNumber(), 2);
}

// The editor ends a scene at a "$S" in a comment and at a "$s"; the game
// skips the one and drops the other's two characters, and goes on to the
// next "$S" it processes: the preview shows what the game shows.
TEST_F(PreviewWindowTest, ThePreviewShowsTheSceneAsTheGameEndsIt) {
  Attach(game.path().string());
  const struct {
    const char* what;
    std::string text;
    std::string printed;
  } cases[] = {
      {"a $S in a comment", "$S5\r\nOne\r\n;$S9 note\r\nTwo\r\n$S6\r\nSix\r\n", "OneTwo"},
      {"a $s", "$S5\r\nOne\r\n$s9 x\r\nTwo\r\n$S6\r\nSix\r\n", "One9 xTwo"},
      {"a $S the game processes", "$S5\r\nOne\r\n$S6\r\nSix\r\n", "One"},
  };
  for (const auto& c : cases) {
    Load(c.text);
    OpenPreview();
    EXPECT_EQ(Printed(), c.printed) << c.what;
    preview->Window().close();
  }
}

// Descent 2 playing a Descent 1 mission (a .msn beside the briefing's HOG)
// lays it out by Descent 1's rules, and reads "$R" as Descent 1 does but
// drops the line after it as well; its own
// missions' "$R" plays a movie, and Descent 1's drops its own line only: both
// print the next line.
TEST_F(PreviewWindowTest, ADescent1MissionPlayedByDescent2IsLaidOutAsThatGameReadsIt) {
  Attach(game.path().string());
  const struct {
    const char* what;
    const char* missionFile;
    std::int16_t mode;
    std::string printed;
  } cases[] = {
      {"a .msn in Descent 2", "mine.msn", 2, "A"},
      {"a .mn2 in Descent 2", "mine.mn2", 2, "shownA"},
      {"a .msn in Descent 1", "mine.msn", 1, "shownA"},
  };
  for (const auto& c : cases) {
    TempDir folder;
    quillon::testing::WriteFile(folder / "mine.hog", quillon::testing::HogBytes({{"a.rdl", "A"}}));
    quillon::testing::WriteFile(folder / c.missionFile, "name = Mine\nnum_levels = 1\na.rdl\n");
    const std::string path = folder / "mine.txt";
    quillon::testing::WriteFile(path, "$S5\r\n$R4\r\nshown\r\nA\r\n");
    main->Load(path);
    shared.EditMode = c.mode;
    OpenPreview();
    const bool d1InD2 = c.mode == 2 && std::string_view(c.missionFile).ends_with(".msn");
    EXPECT_EQ(Shown().descent1MissionInDescent2(), d1InD2) << c.what;
    EXPECT_EQ(Shown().editMode(), d1InD2 ? 1 : c.mode) << c.what;
    EXPECT_EQ(Printed(), c.printed) << c.what;
    preview->Window().close();
  }
}

TEST_F(PreviewWindowTest, ALineBrokenThreeTimesIsListedOnceWithItsCount) {
  // 76 characters fill a line of the box: 250 break it three times.
  Attach(game.path().string());
  Load("$S5\r\nA\r\n" + std::string(250, 'D') + "\r\n$S6\r\nE\r\n");
  OpenPreview();
  const auto& layout = Shown().layout().events;
  ASSERT_EQ(layout.size(), 3u);
  QListWidget& events = preview->Window().EventList();
  ASSERT_EQ(events.count(), 1);
  EXPECT_EQ(events.item(0)->text().toStdString(), words::EventText("5", 1, 2, layout.front()) + " (3 times)");
  // The mark of the third break chooses that one entry.
  Box().moveCursor(QTextCursor::Start);
  ASSERT_NO_FATAL_FAILURE(ClickMarkOf(2));
  EXPECT_EQ(events.currentRow(), 0);
  EXPECT_EQ(Box().textCursor().blockNumber(), 1) << "line 2";
}

TEST_F(PreviewWindowTest, WithoutGameDataThePictureSaysItIsApproximate) {
  Attach();
  Load(Briefing);
  OpenPreview();
  QLabel& label = preview->Window().ApproximateLabel();
  EXPECT_TRUE(label.isVisible());
  std::vector<std::string> notes = words::ApproximationNotes(Shown());
  ASSERT_EQ(notes.size(), 2u) << "the font and the picture";
  EXPECT_EQ(label.text().toStdString(), notes[0] + "\n" + notes[1]);
  const PreviewPicture& picture = preview->Window().Picture();
  EXPECT_EQ(picture.PixelAt(0, 0), qRgb(0, 0, 0)) << "black";
  EXPECT_NE(picture.PixelAt(10, 50), qRgb(0, 0, 0)) << "the box's left edge";
  EXPECT_EQ(picture.PixelAt(9, 50), qRgb(0, 0, 0));
  EXPECT_EQ(preview->Window().findChild<QLabel*>("Lbl_Folder")->text(), "Game folder: none chosen");
}

TEST_F(PreviewWindowTest, TheGameFolderIsChosenOnceAndRemembered) {
  Attach();
  Load(Briefing);
  OpenPreview();
  ASSERT_TRUE(Shown().approximate());
  const QString folder = QString::fromStdString(game.path().string());
  {
    WhenShown<QFileDialog> choose([&](QFileDialog& dialog) {
      auto* name = dialog.findChild<QLineEdit*>("fileNameEdit");
      name->setText(folder);
      QTest::keyClick(name, Qt::Key_Return);
    });
    quillon::testing::Click(preview->Window(), "Btn_Folder");
    ASSERT_TRUE(choose.Answered());
  }
  EXPECT_EQ(settings.GameFolder(), game.path().string());
  EXPECT_EQ(preview->Window().GameFolder(), game.path().string());
  EXPECT_FALSE(Shown().approximate()) << "the game's font and picture";
  EXPECT_FALSE(preview->Window().ApproximateLabel().isVisible());
  EXPECT_EQ(preview->Window().findChild<QLabel*>("Lbl_Folder")->text(), "Game folder: " + folder);

  // The next run finds it; a folder given on the command line wins for its run.
  struct Case {
    std::string given;
    std::string used;
  };
  for (const Case& c : {Case{"", game.path().string()}, Case{dir.path().string(), dir.path().string()}}) {
    preview.reset();
    Attach(c.given);
    EXPECT_EQ(preview->Window().GameFolder(), c.used) << c.given;
    EXPECT_EQ(settings.GameFolder(), game.path().string()) << "the remembered folder stays";
  }
}

TEST(QtSettings, TheGameFolderOutlivesTheObjectBytesAndAll) {
  TempDir config;
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString::fromStdString(config.path().string()));
  for (const std::string& folder : {std::string("/games/descent 2"), std::string("/games/caf\xE9\xFF"), std::string()}) {
    services::QtSettings().SetGameFolder(folder);
    EXPECT_EQ(services::QtSettings().GameFolder(), folder);
  }
  EXPECT_TRUE(std::filesystem::exists(config.path() / "Quillon" / "Quillon.conf"));
}

}  // namespace
}  // namespace quillon::editor
