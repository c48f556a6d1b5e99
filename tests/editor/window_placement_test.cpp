// Where the windows open on a screen of 1280 x 1024 (the offscreen platform
// given that screen by tests/fixtures/screen_1280x1024.json), as on a small
// desktop: the preview beside the main window where it fits, else where the
// user last put it, else clear of the command buttons; only the scales that
// fit; its height the same with and without its notes; its event list as
// wide as the window, whole rows high; hidden and shown again with the main
// window when that is minimised and restored.
#include "editor/main_window_preview.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "editor/briefing.h"
#include "forms/look.h"
#include "forms/utility.h"
#include "qt_test_support.h"
#include "services/memory/memory_services.h"
#include "services/qt/qt_services.h"
#include "test_support.h"

namespace quillon::editor {
namespace {

// One line long enough to break at the box's right edge: an event to list.
const std::string Briefing = "$S1\r\n" + std::string(200, 'D') + "\r\n";

class PlacementTest : public ::testing::Test {
 protected:
  void SetUp() override {
    forms::ApplyProgramLook(*qApp);
    ASSERT_EQ(Screen(), QRect(0, 0, 1280, 1024)) << "the test's own screen";
    main = std::make_unique<Frm_Brief>(shared, dialogs);
    const std::string path = dir / "brief.txt";
    quillon::testing::WriteFile(path, Briefing);
    main->Load(path);
  }
  void TearDown() override {
    preview.reset();
    main.reset();
  }

  static QRect Screen() { return QGuiApplication::primaryScreen()->availableGeometry(); }

  // The main window shown with its frame's top left at `at`.
  // (Moved once shown: the window centres itself as it shows.)
  void ShowMainAt(QPoint at) {
    main->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main.get()));
    main->move(at);
    QApplication::processEvents();
    ASSERT_EQ(main->frameGeometry().topLeft(), at);
  }
  void ShowMainCentred() {
    forms::CenterForm(*main);
    main->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main.get()));
  }

  PreviewWindow& Open() {
    if (!preview) preview = std::make_unique<MainWindowPreview>(*main, settings, "");
    preview->Open();
    QApplication::processEvents();
    return preview->Window();
  }

  // The main window's command buttons, on the screen.
  QRect Buttons() const {
    QRect buttons;
    for (const QPushButton* button : main->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly)) {
      buttons |= QRect(button->mapToGlobal(QPoint(0, 0)), button->size());
    }
    return buttons;
  }

  quillon::testing::TempDir dir;
  services::SharedState shared;
  services::QtDialogs dialogs;
  services::MemorySettings settings;
  std::unique_ptr<Frm_Brief> main;
  std::unique_ptr<MainWindowPreview> preview;
};

TEST_F(PlacementTest, ThePreviewOpensBesideTheMainWindowWhereItFits) {
  struct Case {
    const char* what;
    QPoint main;
    bool right;  // on the main window's right, else on its left
  };
  const Case cases[] = {
      {"at the screen's left", {0, 40}, true},
      {"at the screen's right", {1280 - 600, 40}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    preview.reset();
    main = std::make_unique<Frm_Brief>(shared, dialogs);
    ShowMainAt(c.main);
    const QRect beside = main->frameGeometry();
    const QRect frame = Open().frameGeometry();
    EXPECT_EQ(frame.top(), beside.top());
    if (c.right) {
      EXPECT_EQ(frame.left(), beside.right() + 1);
    } else {
      EXPECT_EQ(frame.right(), beside.left() - 1);
    }
    EXPECT_TRUE(Screen().contains(frame));
  }
}

// With the main window centred there is room on neither side: the preview
// keeps clear of the command buttons, then comes back where the user put it,
// even over the buttons; F5 on an open preview moves nothing.
TEST_F(PlacementTest, WithoutRoomBesideItKeepsClearOfTheButtonsOrGoesWhereTheUserPutIt) {
  ShowMainCentred();
  PreviewWindow& window = Open();
  const QRect first = window.frameGeometry();
  ASSERT_LT(Screen().right() - main->frameGeometry().right(), first.width()) << "no room on the right";
  ASSERT_LT(main->frameGeometry().left() - Screen().left(), first.width()) << "no room on the left";
  EXPECT_TRUE(Screen().contains(first));
  EXPECT_FALSE(first.intersects(Buttons())) << "over the command buttons";
  EXPECT_EQ(settings.PreviewPosition(), std::nullopt) << "not moved by the user";

  // The user puts it over the buttons and closes it.
  const QPoint put = Buttons().topLeft() + QPoint(4, 4);
  window.move(put);
  QApplication::processEvents();
  preview->Open();  // F5 while it is open
  EXPECT_EQ(window.frameGeometry().topLeft(), put);
  window.close();
  ASSERT_EQ(settings.PreviewPosition(), (services::WindowPosition{put.x(), put.y()}));
  Open();
  EXPECT_EQ(window.frameGeometry().topLeft(), put);

  // In the next run too, while there is still no room beside.
  preview.reset();
  PreviewWindow& again = Open();
  EXPECT_EQ(again.frameGeometry().topLeft(), put);
}

TEST_F(PlacementTest, OnlyTheScalesThatFitTheScreenAreOffered) {
  ShowMainAt({0, 0});
  PreviewWindow& window = Open();
  auto& scales = *window.findChild<QComboBox*>("Cmb_Scale");
  std::vector<int> offered;
  for (int i = 0; i < scales.count(); ++i) offered.push_back(scales.itemData(i).toInt());
  EXPECT_EQ(offered, (std::vector<int>{1, 2, 3})) << "4x is 1302 pixels wide";
  for (int i = 0; i < scales.count(); ++i) {
    scales.setCurrentIndex(i);
    QApplication::processEvents();
    SCOPED_TRACE(offered[static_cast<std::size_t>(i)]);
    EXPECT_LE(window.frameGeometry().width(), Screen().width());
    EXPECT_LE(window.frameGeometry().height(), Screen().height());
  }
}

TEST_F(PlacementTest, ItsHeightStaysAndItsListIsAsWideAsTheWindowInWholeRows) {
  ShowMainAt({0, 0});
  PreviewWindow& window = Open();
  auto& scales = *window.findChild<QComboBox*>("Cmb_Scale");
  QLabel& notes = window.ApproximateLabel();
  QListWidget& events = window.EventList();
  for (int i = 0; i < scales.count(); ++i) {
    scales.setCurrentIndex(i);
    QApplication::processEvents();
    SCOPED_TRACE(scales.currentText().toStdString());
    // Without game data both notes show; they fit in the room kept for them,
    // and the window is as high without them.
    ASSERT_TRUE(notes.isVisible());
    EXPECT_GE(notes.height(), notes.heightForWidth(notes.width()));
    const int withNotes = window.height();
    notes.hide();
    QApplication::processEvents();
    EXPECT_EQ(window.height(), withNotes);
    notes.show();
    QApplication::processEvents();

    const QRect inside = window.contentsRect().marginsRemoved(window.layout()->contentsMargins());
    EXPECT_EQ(events.geometry().left(), inside.left());
    EXPECT_EQ(events.geometry().right(), inside.right());
    const int row = events.sizeHintForRow(0);
    ASSERT_GT(row, 0);
    EXPECT_EQ((events.height() - 2 * events.frameWidth()) % row, 0) << "a row cut";
  }
}

TEST_F(PlacementTest, ThePreviewGoesAndComesBackWithTheMinimisedMainWindow) {
  ShowMainAt({0, 0});
  PreviewWindow& window = Open();
  ASSERT_TRUE(window.isVisible());
  main->setWindowState(Qt::WindowMinimized);
  QApplication::processEvents();
  EXPECT_FALSE(window.isVisible());
  main->setWindowState(Qt::WindowNoState);
  QApplication::processEvents();
  EXPECT_TRUE(window.isVisible());

  // A preview the user closed stays closed.
  window.close();
  main->setWindowState(Qt::WindowMinimized);
  QApplication::processEvents();
  main->setWindowState(Qt::WindowNoState);
  QApplication::processEvents();
  EXPECT_FALSE(window.isVisible());
}

}  // namespace
}  // namespace quillon::editor
