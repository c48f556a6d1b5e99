// The main window as a desktop program: the keys of the file commands, the
// window grown and its size remembered, the page box's type made larger and
// remembered, a briefing file dropped on the window, and the name Save
// proposes in its dialog.
#include "editor/briefing.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QListWidget>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QTest>
#include <QUrl>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/codec.h"
#include "gamedata_writers.h"
#include "qt_test_support.h"
#include "forms/form.h"
#include "forms/look.h"
#include "services/memory/memory_services.h"
#include "services/qt/page_edit.h"
#include "services/qt/qt_services.h"
#include "services/qt/qt_settings.h"
#include "test_support.h"

namespace quillon::editor {
namespace {

using quillon::testing::ReadFile;
using quillon::testing::WhenShown;
using quillon::testing::WriteFile;

constexpr std::string_view First = "$S1\r\nFirst briefing\r\n";
constexpr std::string_view Dropped = "$S1\r\nDropped briefing\r\n";

const QSize LayoutSize(595, 378);

// A control's rectangle as the layout gives it, in pixels.
QRect LayoutRect(std::string_view name) {
  const forms::ControlLayout& c = *forms::FindControlLayout(forms::LayoutOf(services::Window::Frm_Brief), name);
  return {forms::TwipsToPixels(c.left), forms::TwipsToPixels(c.top), forms::TwipsToPixels(c.width),
          forms::TwipsToPixels(c.height)};
}

// A local file's address, from the bytes of its path.
QUrl FileUrl(const std::string& path) {
  return QUrl::fromEncoded("file://" + QByteArray::fromStdString(path).toPercentEncoding("/"));
}

std::unique_ptr<QMimeData> Urls(const QList<QUrl>& urls) {
  auto data = std::make_unique<QMimeData>();
  data->setUrls(urls);
  return data;
}

// A drag over the middle of `target` and, when it was taken, its drop, as
// the window system delivers them; true when the drop was taken.
bool DragAndDrop(QWidget& target, const QMimeData& data,
                 Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction) {
  const QPoint middle(target.width() / 2, target.height() / 2);
  QDragEnterEvent enter(middle, actions, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&target, &enter);
  if (!enter.isAccepted()) {
    QDragLeaveEvent leave;
    QCoreApplication::sendEvent(&target, &leave);
    return false;
  }
  QDropEvent drop(middle, actions, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&target, &drop);
  return drop.isAccepted();
}

class DesktopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    forms::ApplyProgramLook(*qApp);
    dialogs.Register(services::Window::frm_mode, [this] {
      ++newBriefings;
      shared.EditMode = 1;
      shared.CodeResult = newAnswer;
    });
  }
  // A main window, shown and active, as the user has it: a window's keys
  // work only while it is active. With `remembers`, remembering in
  // `settings`, as the program's start makes it.
  std::unique_ptr<Frm_Brief> Show(bool remembers = false, services::FileDialogs* files = nullptr) {
    auto window = std::make_unique<Frm_Brief>(shared, dialogs, files);
    if (remembers) window->RememberSettings(settings);
    quillon::testing::ShowActive(*window);
    return window;
  }

  // Writes `text` to a file of the test's folder, encoded when the name's
  // extension is txb.
  std::string Write(const std::string& name, std::string_view text) {
    const std::string path = dir / name;
    const bool encoded = name.size() >= 4 && QString::fromStdString(name).endsWith(".txb", Qt::CaseInsensitive);
    WriteFile(path, encoded ? core::EncodeBriefing(text) : std::string(text));
    return path;
  }

  static services::PageEdit& Box(const Frm_Brief& window) { return *window.Get<services::PageEdit>("Txt_Edit"); }

  quillon::testing::TempDir dir;
  services::SharedState shared;
  services::QtDialogs dialogs;
  services::MemorySettings settings;
  int newBriefings = 0;
  // What the game-version chooser leaves in CodeResult: "cancel", or empty
  // for a game chosen.
  std::string newAnswer = "cancel";
};

// ---- Keys -------------------------------------------------------------------

// Each key presses its button: it runs the button's command, and nothing
// while the button is disabled (Save before any briefing).
TEST_F(DesktopTest, TheFileCommandsKeysRunWhatTheirButtonsRun) {
  struct Case {
    const char* what;
    Qt::Key key;
    bool briefing;  // a briefing open, the focus in the page box
    const char* ran;
  };
  const Case cases[] = {
      {"Ctrl+O", Qt::Key_O, false, "Open"},
      {"Ctrl+S, Save disabled", Qt::Key_S, false, ""},
      {"Ctrl+N", Qt::Key_N, false, "New"},
      {"Ctrl+Q", Qt::Key_Q, false, "Exit"},
      {"Ctrl+O in the page box", Qt::Key_O, true, "Open"},
      {"Ctrl+S in the page box", Qt::Key_S, true, "Save"},
      {"Ctrl+N in the page box", Qt::Key_N, true, "New"},
      {"Ctrl+Q in the page box", Qt::Key_Q, true, "Exit"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    services::MemoryFileDialogs files;
    files.ScriptCancel();
    const auto window = Show(false, &files);
    if (c.briefing) window->Load(Write("brief.txb", First));
    QWidget* focus = c.briefing ? window->Get("Txt_Edit") : window->Get("Btn_open");
    focus->setFocus();
    const int newBefore = newBriefings;

    QTest::keyClick(focus, c.key, Qt::ControlModifier);
    std::string ran;
    if (!files.Shown().empty()) ran += files.Shown().back().filterIndex == 3 ? "Open" : "Save";
    if (newBriefings > newBefore) ran += "New";
    if (!window->isVisible()) ran += "Exit";
    EXPECT_EQ(ran, c.ran);
  }
}

// Ctrl+Q is a request to close like any other: unsaved changes are asked
// about first.
TEST_F(DesktopTest, CtrlQAsksAboutUnsavedChangesFirst) {
  struct Case {
    QMessageBox::StandardButton answer;
    bool open;  // the window afterwards
  };
  const Case cases[] = {{QMessageBox::Cancel, true}, {QMessageBox::No, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    const auto window = Show();
    window->Load(Write("brief.txb", First));
    Box(*window).setFocus();
    QTest::keyClick(&Box(*window), Qt::Key_X);
    QString title;
    WhenShown<QMessageBox> answer([&](QMessageBox& box) {
      title = box.windowTitle();
      box.button(c.answer)->click();
    });
    QTest::keyClick(&Box(*window), Qt::Key_Q, Qt::ControlModifier);
    EXPECT_TRUE(answer.Answered());
    EXPECT_EQ(title, "Exit");
    EXPECT_EQ(window->isVisible(), c.open);
  }
}

// ---- Size -------------------------------------------------------------------

// The page box grows right and down with the window, its frame with it, and
// the window's own frame stays along its edge; the left column stays where
// the layout puts it, and the window never gets smaller than its layout.
TEST_F(DesktopTest, ThePageBoxGrowsWithTheWindowAndTheLeftColumnStays) {
  struct Case {
    const char* what;
    QSize asked;
    QSize shown;
  };
  const Case cases[] = {
      {"the layout's size", LayoutSize, LayoutSize},
      {"larger", {800, 560}, {800, 560}},
      {"wider only", {700, LayoutSize.height()}, {700, LayoutSize.height()}},
      {"taller only", {LayoutSize.width(), 500}, {LayoutSize.width(), 500}},
      {"smaller than the layout", {400, 300}, LayoutSize},
      {"narrower and taller", {500, 450}, {LayoutSize.width(), 450}},
  };
  const QColor black(0, 0, 0);
  const QColor white(255, 255, 255);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto window = Show();
    window->resize(c.asked);
    QCoreApplication::processEvents();
    ASSERT_EQ(window->size(), c.shown);

    const QSize grown = c.shown - LayoutSize;
    const QRect box = LayoutRect("Txt_Edit").adjusted(0, 0, grown.width(), grown.height());
    EXPECT_EQ(window->Get("Txt_Edit")->geometry(), box);
    for (const forms::ControlLayout& control : forms::LayoutOf(services::Window::Frm_Brief).controls) {
      if (control.name == "Txt_Edit") continue;
      EXPECT_EQ(window->Get(control.name)->geometry(), LayoutRect(control.name)) << control.name;
    }

    const QImage drawn = window->grab().toImage();
    const int w = c.shown.width();
    const int h = c.shown.height();
    const struct {
      const char* where;
      QPoint pixel;
      QColor colour;
    } pixels[] = {
        {"the page box's frame, left", {box.x() - 2, box.center().y()}, black},
        {"the page box's frame, right", {box.x() + box.width() + 2, box.center().y()}, white},
        {"the page box's frame, bottom", {box.center().x(), box.y() + box.height() + 2}, white},
        {"the window's frame, left", {0, h / 2}, white},
        {"the window's frame, right", {w - 1, h / 2}, black},
        {"the window's frame, bottom", {w / 2, h - 1}, black},
    };
    for (const auto& [where, pixel, colour] : pixels) EXPECT_EQ(drawn.pixelColor(pixel), colour) << where;
  }
}

// The window opens at the size it last closed with, within the screen and
// never below its layout; with nothing remembered, or made by a test or a
// tool, at its layout's size. It is centred for the size it opens at; one
// larger than the screen opens as large as the screen's available area holds
// with its frame and title bar, all of them on the screen.
TEST_F(DesktopTest, TheWindowOpensAtTheSizeItRemembers) {
  const QSize screen = QGuiApplication::primaryScreen()->availableSize();
  // The client area of a window whose frame fills the available area.
  const QSize filled = [&] {
    const auto window = Show(false);
    return screen - (window->frameGeometry().size() - window->size());
  }();
  struct Case {
    const char* what;
    std::optional<services::WindowSize> remembered;
    bool remembers;
    QSize opens;
  };
  const Case cases[] = {
      {"nothing remembered", std::nullopt, true, LayoutSize},
      {"a larger size", services::WindowSize{720, 480}, true, {720, 480}},
      {"a size below the layout's", services::WindowSize{300, 200}, true, LayoutSize},
      {"a size beyond the screen", services::WindowSize{screen.width() + 400, screen.height() + 300}, true, filled},
      {"a window that remembers nothing", services::WindowSize{720, 480}, false, LayoutSize},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    settings = services::MemorySettings();
    if (c.remembered) settings.SetMainWindowSize(*c.remembered);
    const auto window = Show(c.remembers);
    EXPECT_EQ(window->size(), c.opens);
    EXPECT_EQ(window->Get("Txt_Edit")->width(), LayoutRect("Txt_Edit").width() + c.opens.width() - LayoutSize.width());
    const QRect frame = window->frameGeometry();
    EXPECT_TRUE(QGuiApplication::primaryScreen()->availableGeometry().contains(frame));
    const QRect whole = QGuiApplication::primaryScreen()->geometry();
    EXPECT_LE(std::abs(frame.center().x() - whole.center().x()), 1);
    EXPECT_LE(std::abs(frame.center().y() - whole.center().y()), 1);
  }
}

// The size is remembered when the window closes; a close the user refuses
// remembers nothing, nor does a window that does not remember.
TEST_F(DesktopTest, ClosingRemembersTheSize) {
  struct Case {
    const char* what;
    bool remembers;
    bool refused;
    QSize next;  // the size the next window opens at
  };
  const Case cases[] = {
      {"closed", true, false, {700, 450}},
      {"the close refused", true, true, LayoutSize},
      {"a window that remembers nothing", false, false, LayoutSize},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    settings = services::MemorySettings();
    {
      const auto window = Show(c.remembers);
      window->resize(700, 450);
      if (c.refused) {
        window->Load(Write("brief.txb", First));
        window->editor().file.Changed();
        WhenShown<QMessageBox> cancel([](QMessageBox& box) { box.button(QMessageBox::Cancel)->click(); });
        window->close();
        ASSERT_TRUE(cancel.Answered());
        ASSERT_TRUE(window->isVisible());
        window->editor().file.Saved(true);
        window->hide();
      } else {
        window->close();
      }
    }
    EXPECT_EQ(Show(true)->size(), c.next);
  }
}

// ---- Type size --------------------------------------------------------------

// Ctrl+plus and Ctrl+minus make the page box's type larger and smaller, two
// pixels a step, from the layout's size up to a largest one; the other
// controls keep theirs, and the next window takes the size on.
TEST_F(DesktopTest, CtrlPlusAndCtrlMinusSizeThePageBoxsType) {
  const int layout = forms::NormalTypePixels;
  struct Case {
    const char* what;
    std::vector<Qt::Key> keys;
    int pixels;
  };
  const Case cases[] = {
      {"Ctrl+plus", {Qt::Key_Plus}, layout + 2},
      {"three times", {Qt::Key_Plus, Qt::Key_Plus, Qt::Key_Plus}, layout + 6},
      {"and back", {Qt::Key_Plus, Qt::Key_Plus, Qt::Key_Minus}, layout + 2},
      {"Ctrl+minus at the layout's size", {Qt::Key_Minus}, layout},
      {"as far as it goes", std::vector<Qt::Key>(15, Qt::Key_Plus), layout + 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    settings = services::MemorySettings();
    {
      const auto window = Show(true);
      window->Load(Write("brief.txb", First));
      Box(*window).setFocus();
      for (const Qt::Key key : c.keys) QTest::keyClick(&Box(*window), key, Qt::ControlModifier);
      EXPECT_EQ(Box(*window).font().pixelSize(), c.pixels);
      EXPECT_EQ(window->Get("Cmb_Scene")->font().pixelSize(), layout) << "only the page box";
      EXPECT_EQ(window->Get("Btn_open")->font().pixelSize(), layout) << "only the page box";
    }
    EXPECT_EQ(Box(*Show(true)).font().pixelSize(), c.pixels) << "remembered";
    EXPECT_EQ(Box(*Show(false)).font().pixelSize(), layout) << "a window that remembers nothing";
  }
}

// A window that does not remember leaves the next one the layout's type.
TEST_F(DesktopTest, ATypeSizeIsRememberedOnlyByAWindowThatRemembers) {
  {
    const auto window = Show(false);
    window->ZoomPageBox(3);
    EXPECT_EQ(Box(*window).font().pixelSize(), forms::NormalTypePixels + 6);
  }
  EXPECT_EQ(Box(*Show(true)).font().pixelSize(), forms::NormalTypePixels);
}

// ---- Dropping a file --------------------------------------------------------

// A file dropped on the window, on its surface or on the page box, opens as
// the Open command opens the file its dialog returns: with unsaved changes
// the question comes first, and its answers act as they do in Open.
TEST_F(DesktopTest, AFileDroppedOnTheWindowOpensAsOpenWouldOpenIt) {
  enum class Over { Surface, PageBox };
  struct Case {
    const char* what;
    Over over;
    bool briefing;  // one open before
    bool modified;
    QMessageBox::StandardButton answer;  // to the unsaved-changes question; NoButton: none asked
    std::string dropped;                 // the file's name
    const char* shown;                   // the page box afterwards
  };
  const Case cases[] = {
      {"on the window's surface", Over::Surface, false, false, QMessageBox::NoButton, "drop.txb", "Dropped briefing\r\n"},
      {"on the page box", Over::PageBox, true, false, QMessageBox::NoButton, "drop.txb", "Dropped briefing\r\n"},
      {"on the page box before any briefing", Over::PageBox, false, false, QMessageBox::NoButton, "drop.txb",
       "Dropped briefing\r\n"},
      {"a plain file", Over::Surface, true, false, QMessageBox::NoButton, "drop.txt", "Dropped briefing\r\n"},
      {"a name that is not UTF-8", Over::Surface, true, false, QMessageBox::NoButton, "caf\xE9\xFF.txb",
       "Dropped briefing\r\n"},
      {"unsaved changes, No", Over::PageBox, true, true, QMessageBox::No, "drop.txb", "Dropped briefing\r\n"},
      {"unsaved changes, Cancel", Over::PageBox, true, true, QMessageBox::Cancel, "drop.txb", "xFirst briefing\r\n"},
      {"unsaved changes, Yes", Over::Surface, true, true, QMessageBox::Yes, "drop.txb", "Dropped briefing\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    services::MemoryFileDialogs files;
    const std::string kept = dir / "kept.txb";
    files.ScriptPath(kept);  // the Save that Yes runs
    const auto window = Show(false, &files);
    if (c.briefing) window->Load(Write("first.txb", First));
    if (c.modified) {
      Box(*window).setFocus();
      QTest::keyClick(&Box(*window), Qt::Key_X);
    }
    const std::string path = Write(c.dropped, Dropped);

    bool asked = false;
    QString question, title;
    WhenShown<QMessageBox> answer([&](QMessageBox& box) {
      asked = true;
      question = box.text();
      title = box.windowTitle();
      box.button(c.answer != QMessageBox::NoButton ? c.answer : QMessageBox::Cancel)->click();
    });
    QWidget& target = c.over == Over::PageBox ? *Box(*window).viewport() : *window;
    const auto data = Urls({FileUrl(path)});
    ASSERT_TRUE(DragAndDrop(target, *data));
    const bool settled = QTest::qWaitFor([&] {
      return c.answer != QMessageBox::NoButton ? answer.Answered() : Box(*window).Bytes() == c.shown;
    });
    QCoreApplication::processEvents();

    EXPECT_TRUE(settled);
    EXPECT_EQ(asked, c.answer != QMessageBox::NoButton);
    if (asked) {
      EXPECT_EQ(title, "Open");
      EXPECT_EQ(question, "Briefing not saved\nSave Changes?");
    }
    EXPECT_EQ(Box(*window).Bytes(), c.shown);
    const bool opened = std::string_view(c.shown) == "Dropped briefing\r\n";
    EXPECT_EQ(window->editor().file.CurrentFileName(), opened ? path : dir / "first.txb");
    EXPECT_EQ(window->editor().file.Modified(), !opened);
    EXPECT_EQ(files.Shown().size(), c.answer == QMessageBox::Yes ? 1u : 0u) << "no Open dialog, only Yes's Save";
    if (c.answer == QMessageBox::Yes) {
      EXPECT_EQ(core::DecodeBriefing(ReadFile(kept)), "$S1\r\nxFirst briefing\r\n$S");
    }
  }
}

// A HOG of several briefings, named at start-up, opened or dropped: its
// briefing entries offered in a list, in archive order, the first selected;
// OK, Enter or a double-click opens the one chosen, Cancel or Escape nothing.
TEST_F(DesktopTest, AHogsBriefingsAreChosenFromAList) {
  enum class Way { StartUp, Open, Drop };
  enum class Answer { Ok, DownEnter, DoubleClickThird, DownOk, Cancel, Escape };
  struct Case {
    const char* what;
    Way way;
    Answer answer;
    const char* entry;  // opened; empty: none
  };
  const Case cases[] = {
      {"at start-up, OK on the first", Way::StartUp, Answer::Ok, "one.txb"},
      {"at start-up, Down and Enter", Way::StartUp, Answer::DownEnter, "TWO.TEX"},
      {"Open, a double-click", Way::Open, Answer::DoubleClickThird, "three.txb"},
      {"Open, Down and OK", Way::Open, Answer::DownOk, "TWO.TEX"},
      {"Open, Cancel", Way::Open, Answer::Cancel, ""},
      {"dropped, Escape", Way::Drop, Answer::Escape, ""},
      {"dropped, a double-click", Way::Drop, Answer::DoubleClickThird, "three.txb"},
  };
  const std::string hog = dir / "mine.hog";
  WriteFile(hog, quillon::testing::HogBytes({{"one.txb", core::EncodeBriefing("$S1\r\nFirst\r\n")},
                                             {"level.rl2", "LEVEL"},
                                             {"TWO.TEX", "$S1\r\nSecond\r\n"},
                                             {"three.txb", core::EncodeBriefing("$S1\r\nThird\r\n")}}));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    services::MemoryFileDialogs files;
    if (c.way == Way::Open) files.ScriptPath(hog);
    const auto window = Show(false, &files);

    QStringList items;
    int selected = -2;
    QString title, prompt;
    WhenShown<QDialog> answer([&](QDialog& chooser) {
      auto* list = chooser.findChild<QListWidget*>("Lst_Items");
      auto* buttons = chooser.findChild<QDialogButtonBox*>();
      if (list == nullptr || buttons == nullptr) {
        ADD_FAILURE() << "no list chooser";
        chooser.reject();
        return;
      }
      title = chooser.windowTitle();
      prompt = chooser.findChild<QLabel*>()->text();
      for (int i = 0; i < list->count(); ++i) items << list->item(i)->text();
      selected = list->currentRow();
      switch (c.answer) {
        case Answer::Ok:
          buttons->button(QDialogButtonBox::Ok)->click();
          break;
        case Answer::DownEnter:
          QTest::keyClick(list, Qt::Key_Down);
          QTest::keyClick(list, Qt::Key_Return);
          break;
        case Answer::DoubleClickThird: {
          const QRect third = list->visualItemRect(list->item(2));
          QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, third.center());
          QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, third.center());
          break;
        }
        case Answer::DownOk:
          QTest::keyClick(list, Qt::Key_Down);
          buttons->button(QDialogButtonBox::Ok)->click();
          break;
        case Answer::Cancel:
          buttons->button(QDialogButtonBox::Cancel)->click();
          break;
        case Answer::Escape:
          QTest::keyClick(&chooser, Qt::Key_Escape);
          break;
      }
    });
    if (c.way == Way::StartUp) {
      window->Load(hog);
    } else if (c.way == Way::Open) {
      QTest::mouseClick(window->Get("Btn_open"), Qt::LeftButton);
    } else {
      const auto data = Urls({FileUrl(hog)});
      ASSERT_TRUE(DragAndDrop(*window, *data));
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return answer.Answered(); }));
    QCoreApplication::processEvents();

    EXPECT_EQ(title, "Open from HOG");
    EXPECT_EQ(prompt, "Briefings in this HOG file:");
    EXPECT_EQ(items, (QStringList{"one.txb", "TWO.TEX", "three.txb"}));
    EXPECT_EQ(selected, 0);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the chooser closed";
    EXPECT_EQ(window->editor().file.HogEntry(), c.entry);
    EXPECT_EQ(window->editor().file.CurrentFileName(), *c.entry != '\0' ? hog : "");
    if (*c.entry != '\0') {
      EXPECT_EQ(window->windowTitle().toStdString(), "Quillon [" + hog + ": " + c.entry + "]");
    }
  }
}

// Only a drag of one file that the window may copy (open) is taken; the page
// box keeps dragged text for itself, but never takes files' names as text.
TEST_F(DesktopTest, OnlyADragOfOneFileIsTaken) {
  enum class Over { Surface, PageBox };
  const std::string one = Write("one.txb", Dropped);
  const std::string two = Write("two.txb", Dropped);
  struct Case {
    const char* what;
    Over over;
    std::function<std::unique_ptr<QMimeData>()> data;
    Qt::DropActions actions;
    bool taken;
  };
  const auto text = [] {
    auto data = std::make_unique<QMimeData>();
    data->setText("dragged text");
    return data;
  };
  const Qt::DropActions any = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
  const Case cases[] = {
      {"two files", Over::Surface, [&] { return Urls({FileUrl(one), FileUrl(two)}); }, any, false},
      {"two files on the page box", Over::PageBox, [&] { return Urls({FileUrl(one), FileUrl(two)}); }, any, false},
      {"a folder", Over::Surface, [&] { return Urls({FileUrl(dir.path().string())}); }, any, false},
      {"a web address", Over::Surface, [] { return Urls({QUrl("https://example.org/brief.txb")}); }, any, false},
      {"a file offered only to be moved", Over::Surface, [&] { return Urls({FileUrl(one)}); }, Qt::MoveAction, false},
      {"text on the surface", Over::Surface, text, any, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto window = Show();
    window->Load(Write("first.txb", First));
    QWidget& target = c.over == Over::PageBox ? *Box(*window).viewport() : *window;
    const auto data = c.data();
    EXPECT_EQ(DragAndDrop(target, *data, c.actions), c.taken);
    QCoreApplication::processEvents();
    EXPECT_EQ(window->editor().file.CurrentFileName(), dir / "first.txb");
    EXPECT_EQ(Box(*window).Bytes(), "First briefing\r\n") << "nothing dropped into the page";
    EXPECT_FALSE(window->editor().file.Modified());
  }

  const auto window = Show();
  window->Load(Write("first.txb", First));
  const auto dragged = text();
  EXPECT_TRUE(DragAndDrop(*Box(*window).viewport(), *dragged)) << "text is the page box's";
  EXPECT_NE(Box(*window).Bytes().find("dragged text"), std::string::npos);
}

// ---- The name Save proposes -------------------------------------------------

// The Save dialog proposes a name that Open reads as encoded, as Save writes
// it, in the folder of the file; after New, an untitled name there.
TEST_F(DesktopTest, TheSaveDialogProposesANameThatOpensAgain) {
  struct Case {
    const char* what;
    std::string opened;
    bool asksWhichReader;
    bool thenNew;
    const char* proposed;
  };
  const Case cases[] = {
      {"a plain file", "one.txt", false, false, "one.txb"},
      {"an encoded file named in capitals", "BRIEF.TXB", false, false, "BRIEF.TXB"},
      {"a file without an extension", "brief", true, false, "brief.txb"},
      {"New after a file", "one.txt", false, true, "untitled.txb"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto window = Show();
    const std::string path = Write(c.opened, First);
    {
      // Read as plain: the file holds plain text.
      WhenShown<QMessageBox> plain([](QMessageBox& box) { box.button(QMessageBox::No)->click(); });
      window->Load(path);
      EXPECT_EQ(plain.Answered(), c.asksWhichReader);
      // The main window active again, as the question leaves it.
      quillon::testing::ShowActive(*window);
    }
    ASSERT_EQ(window->editor().file.CurrentFileName(), path);
    if (c.thenNew) {
      newAnswer.clear();
      QTest::keyClick(&Box(*window), Qt::Key_N, Qt::ControlModifier);
      ASSERT_EQ(window->windowTitle(), "Quillon [untitled]");
    }

    QString name, folder;
    WhenShown<QFileDialog> look([&](QFileDialog& dialog) {
      name = dialog.findChild<QLineEdit*>("fileNameEdit")->text();
      folder = dialog.directory().absolutePath();
      dialog.reject();
    });
    QTest::keyClick(&Box(*window), Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(look.Answered());
    EXPECT_EQ(name, c.proposed);
    EXPECT_EQ(folder, QString::fromStdString(dir.path().string()));
  }
}

// ---- The settings on Qt -----------------------------------------------------

// The main window's size and the page box's type size outlive the settings
// object, in the user's configuration folder (here a folder of the test's).
TEST(QtSettings, TheWindowSizeAndTheTypeSizeOutliveTheObject) {
  quillon::testing::TempDir config;
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString::fromStdString(config.path().string()));
  EXPECT_EQ(services::QtSettings().MainWindowSize(), std::nullopt) << "nothing remembered yet";
  EXPECT_EQ(services::QtSettings().PageTypePixels(), std::nullopt) << "nothing remembered yet";
  const struct {
    services::WindowSize size;
    int pixels;
  } cases[] = {{{720, 480}, 13}, {{595, 378}, 11}, {{1920, 1080}, 31}};
  for (const auto& [size, pixels] : cases) {
    services::QtSettings().SetMainWindowSize(size);
    services::QtSettings().SetPageTypePixels(pixels);
    EXPECT_EQ(services::QtSettings().MainWindowSize(), size);
    EXPECT_EQ(services::QtSettings().PageTypePixels(), pixels);
  }
  EXPECT_TRUE(std::filesystem::exists(config.path() / "Quillon" / "Quillon.conf"));
}

// A settings file that is a FIFO nothing writes to, or one that is not
// readable, would keep QSettings waiting or failing: the settings are
// ignored, read and written, and the editor goes on. Each try runs in a
// child that an alarm ends should it wait.
TEST(QtSettings, ASettingsFileThatIsNoRegularFileIsIgnored) {
  for (const bool organisation : {false, true}) {
    SCOPED_TRACE(organisation ? "the organisation's file" : "the program's file");
    quillon::testing::TempDir config;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString::fromStdString(config.path().string()));
    std::filesystem::create_directory(config.path() / "Quillon");
    const auto fifo = organisation ? config.path() / "Quillon.conf" : config.path() / "Quillon" / "Quillon.conf";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const int result = quillon::testing::RunInChild([] {
      ::alarm(5);
      services::QtSettings settings;
      settings.SetMainWindowSize({720, 480});
      settings.SetGameFolder("/games/descent");
      settings.SetPreviewPosition({10, 20});
      return settings.MainWindowSize() == std::nullopt && settings.GameFolder().empty() &&
                     settings.PreviewPosition() == std::nullopt
                 ? 0
                 : 1;
    });
    EXPECT_EQ(result, 0) << (result < 0 ? "reading the settings waited" : "settings were read or written");
    struct stat info {};
    ASSERT_EQ(::stat(fifo.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode)) << "the FIFO is left as it was";
  }
}

}  // namespace
}  // namespace quillon::editor
