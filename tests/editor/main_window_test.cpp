// The main window on real widgets: a briefing paged through, typed into and
// edited, the typing rule and the modified flag, the close question.
#include "editor/briefing.h"
#include "dialogs/newpage.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <string>
#include <vector>

#include "core/codec.h"
#include "forms/look.h"
#include "services/qt/codepage.h"
#include "services/qt/page_edit.h"
#include "services/qt/qt_services.h"
#include "qt_test_support.h"
#include "test_support.h"

namespace quillon::editor {
namespace {

using quillon::testing::WhenShown;

// Each main window test writes a briefing to a temporary folder, loads it into a real window and
// sends it key and mouse events, then reads back the page box, the lists and the modified flag.
// Code dialogs are replaced by registered functions that answer through the shared state, while
// message boxes and the file dialog are answered by handlers set up before the click that opens
// them. The New Page dialog is tested alone, by its keyboard focus. This sample has three pages in
// scene 1 and one in scene 2; the "$S" and "$P" lines never show in the page box.
constexpr std::string_view Briefing =
    "$S1\r\n$C1\r\nScene one, page one\r\n$P\r\nScene one, page two\r\n$P\r\nScene one, page three\r\n"
    "$S2\r\nScene two\r\n";

// Every test gets its own folder, shared state and window. Tests may end with unsaved changes, as
// nothing here closes the window for them.
class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    forms::ApplyProgramLook(*qApp);
    window = std::make_unique<Frm_Brief>(shared, dialogs);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  }

  // A second load within one test needs no reset: the typing test loads over a modified page and
  // finds the flag cleared.
  void Load(std::string_view text, std::string_view name = "brief.txb") {
    const std::string path = dir / name;
    quillon::testing::WriteFile(path, core::EncodeBriefing(text));
    window->Load(path);
  }

  template <class T = QWidget>
  T* Get(std::string_view name) const {
    return window->Get<T>(name);
  }
  services::PageEdit* Box() const { return Get<services::PageEdit>("Txt_Edit"); }
  // The box's bytes end their lines with CR LF, as the file does, so expected texts can be copied
  // straight from the loaded briefing.
  std::string BoxBytes() const { return Box()->Bytes(); }

  // Picks an entry of a drop-down list as the user does: the list opened
  // with the keyboard, moved through, and the entry taken with Enter.
  void Pick(std::string_view list, int entry) {
    // Home goes to entry 0 and each Down one entry further, so the result doesn't depend on where
    // the list stood. Picking entry 2 passes through 0 and 1 on the way, and an edited page among
    // them has to survive that too.
    auto* combo = Get<QComboBox>(list);
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Home);
    for (int i = 0; i < entry; ++i) QTest::keyClick(combo, Qt::Key_Down);
  }

  // Types at the caret, wherever it was left; after a load that is the start of the page.
  void Type(const QString& keys) {
    Box()->setFocus();
    QTest::keyClicks(Box(), keys);
  }

  quillon::testing::TempDir dir;
  services::SharedState shared;
  services::QtDialogs dialogs;
  // Declared last so that it is destroyed first: the window uses the shared state and the dialogs
  // it was built with.
  std::unique_ptr<Frm_Brief> window;
};

TEST_F(MainWindowTest, StartsWithOnlyNewOpenAndExit) {
  window->Load("");
  EXPECT_EQ(window->windowTitle(), "Quillon [none]");
  EXPECT_EQ(Get<QLabel>("lbl_editmode")->text(), "Edit Mode:");
  for (const char* name : {"Txt_Edit", "Cmb_Scene", "Cmb_Page", "Btn_Save", "Btn_Scene", "Btn_Page", "Btn_Insert",
                           "Btn_Edit"}) {
    EXPECT_FALSE(Get(name)->isEnabled()) << name;
  }
  for (const char* name : {"btn_new", "Btn_open", "Btn_done"}) EXPECT_TRUE(Get(name)->isEnabled()) << name;
}

TEST_F(MainWindowTest, PagesThroughABriefingKeepingTheEdits) {
  Load(Briefing);
  EXPECT_EQ(window->windowTitle(), QString::fromStdString("Quillon [" + (dir / "brief.txb") + "]"));
  EXPECT_EQ(Get<QLabel>("lbl_editmode")->text(), "Edit Mode: D1");
  EXPECT_EQ(Get<QComboBox>("Cmb_Scene")->count(), 2);
  EXPECT_EQ(Get<QComboBox>("Cmb_Page")->count(), 3);
  EXPECT_EQ(BoxBytes(), "$C1\r\nScene one, page one\r\n");

  Pick("Cmb_Page", 1);
  EXPECT_EQ(BoxBytes(), "Scene one, page two\r\n");
  // The caret is put at the start so that the typed word lands in front of the page's text, where
  // the next checks expect it.
  Box()->moveCursor(QTextCursor::Start);
  Type("Edited ");
  Pick("Cmb_Page", 2);
  EXPECT_EQ(BoxBytes(), "Scene one, page three\r\n");
  Pick("Cmb_Page", 1);
  EXPECT_EQ(BoxBytes(), "Edited Scene one, page two\r\n") << "the edit stays with its page";

  Pick("Cmb_Scene", 1);
  EXPECT_EQ(BoxBytes(), "Scene two\r\n");
  EXPECT_EQ(Get<QComboBox>("Cmb_Page")->count(), 1);
  // Scene 1 was left on its second page, so index 0 below shows that the page is not remembered
  // when the scene changes.
  Pick("Cmb_Scene", 0);
  EXPECT_EQ(Get<QComboBox>("Cmb_Page")->currentIndex(), 0) << "a scene opens on its first page";
  Pick("Cmb_Page", 1);
  EXPECT_EQ(BoxBytes(), "Edited Scene one, page two\r\n") << "and across scene changes";
  EXPECT_TRUE(window->editor().file.Modified());
}

TEST_F(MainWindowTest, TypingRuleAndModifiedFlag) {
  Load(Briefing);
  Type("$");
  EXPECT_EQ(BoxBytes(), "$C1\r\nScene one, page one\r\n") << "a typed $ is discarded";
  EXPECT_FALSE(window->editor().file.Modified());
  Type("x");
  EXPECT_TRUE(window->editor().file.Modified());

  // Ways to change the page other than typing a character; each must set the modified flag by
  // itself. The name doubles as the file name, so each case loads a file of its own.
  struct Edit {
    const char* what;
    std::function<void(services::PageEdit&)> edit;
  };
  const Edit edits[] = {
      {"Delete", [](services::PageEdit& box) { QTest::keyClick(&box, Qt::Key_Delete); }},
      {"Backspace",
       [](services::PageEdit& box) {
         // At the start of the page Backspace would have nothing to remove.
         box.moveCursor(QTextCursor::End);
         QTest::keyClick(&box, Qt::Key_Backspace);
       }},
      {"cut",
       [](services::PageEdit& box) {
         // Without a selection Ctrl+X cuts nothing.
         box.selectAll();
         QTest::keyClick(&box, Qt::Key_X, Qt::ControlModifier);
       }},
      {"paste",
       [](services::PageEdit& box) {
         // Set here because the cut case before it has left the page's text on the clipboard.
         QApplication::clipboard()->setText("pasted");
         QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
       }},
  };
  for (const Edit& e : edits) {
    Load(Briefing, std::string(e.what) + ".txb");
    ASSERT_FALSE(window->editor().file.Modified()) << e.what;
    Box()->setFocus();
    e.edit(*Box());
    EXPECT_TRUE(window->editor().file.Modified()) << e.what;
  }

  Load(Briefing, "undo.txb");
  Type("y");
  // Clears the flag that "y" has set, so that only the undo can set it again. The undo brings back
  // the loaded text, and the page still counts as modified.
  window->editor().file.Saved(true);
  QTest::keyClick(Box(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(BoxBytes(), "$C1\r\nScene one, page one\r\n");
  EXPECT_TRUE(window->editor().file.Modified()) << "undo changes the page too";
}

TEST_F(MainWindowTest, DoubleClickOnACodeLineEditsIt) {
  // Stands in for the colour dialog: it reads the line from CodeResult, without its line break,
  // and leaves the replacement there with one. The old line goes together with its break, so no
  // empty line remains after "$C2".
  dialogs.Register(services::Window::FRm_Color, [this] {
    EXPECT_EQ(shared.CodeResult, "$C1") << "the dialog gets the line it edits";
    shared.CodeResult = "$C2\r\n";
  });
  Load(Briefing);
  // The caret is on the first line after the load, so its rectangle gives a point on "$C1". The
  // rectangle is in viewport coordinates, hence the click on the viewport.
  const QRect line = Box()->cursorRect(Box()->textCursor());
  QTest::mouseDClick(Box()->viewport(), Qt::LeftButton, {}, line.center());
  EXPECT_EQ(BoxBytes(), "$C2\r\nScene one, page one\r\n");
  EXPECT_TRUE(window->editor().file.Modified());
}

TEST_F(MainWindowTest, InsertCodeButtonInsertsAtTheCaret) {
  dialogs.Register(services::Window::FRm_BInsert, [this] { shared.CodeResult = "$F\r\n"; });
  Load(Briefing);
  Pick("Cmb_Page", 1);
  QTest::mouseClick(Get<QPushButton>("Btn_Insert"), Qt::LeftButton);
  EXPECT_EQ(BoxBytes(), "$F\r\nScene one, page two\r\n");
  EXPECT_TRUE(Box()->hasFocus()) << "the focus goes back to the page box";
}

// A file named at start-up by a name that is not valid UTF-8, given as the
// shell gives it, relative to the current folder: the caption shows it
// decoded, and Save, its proposed name accepted, asks before it overwrites
// that very file, and writes no other.
TEST_F(MainWindowTest, AStartUpNameThatIsNotUtf8IsSavedUnderItsOwnBytes) {
  // Neither byte forms a valid UTF-8 character here, so each shows as one U+FFFD in the caption.
  // That text can't be turned back into the name, so Save must keep the original bytes.
  const std::string name = "caf\xE9\xFF.txb";
  quillon::testing::WriteFile(dir / name, core::EncodeBriefing(Briefing));
  const std::filesystem::path started = std::filesystem::current_path();
  std::filesystem::current_path(dir.path());
  window->Load(name);
  EXPECT_EQ(window->windowTitle(), QString::fromUtf16(u"Quillon [caf\uFFFD\uFFFD.txb]"));
  Type("x");

  QString question;
  // Return in Qt's own name field accepts the proposed name unchanged.
  WhenShown<QFileDialog> accept([](QFileDialog& dialog) {
    QTest::keyClick(dialog.findChild<QLineEdit*>("fileNameEdit"), Qt::Key_Return);
  });
  WhenShown<QMessageBox> overwrite([&](QMessageBox& box) {
    question = box.text();
    box.button(QMessageBox::Yes)->click();
  });
  QTest::mouseClick(Get<QPushButton>("Btn_Save"), Qt::LeftButton);
  // The current folder belongs to the whole process. It is restored before the assertions, since a
  // failed one leaves the test at once and later tests would run in a deleted folder.
  std::filesystem::current_path(started);
  ASSERT_TRUE(accept.Answered());
  ASSERT_TRUE(overwrite.Answered()) << "the file is there: Save asks";
  EXPECT_EQ(question, "File already exists. Overwrite?");
  // Five bytes of "$S1" with its line break, then the typed "x" and the "$" of "$C1": seven in
  // all.
  EXPECT_EQ(core::DecodeBriefing(quillon::testing::ReadFile(dir / name)).substr(0, 7), "$S1\r\nx$") << "typed into";
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1) << "no other file written";
  EXPECT_EQ(window->windowTitle(), QString::fromUtf16(u"Quillon [caf\uFFFD\uFFFD.txb]"));
}

TEST_F(MainWindowTest, ClosingAsksAboutUnsavedChanges) {
  Load(Briefing);
  Type("x");
  {
    WhenShown<QMessageBox> answer([](QMessageBox& box) {
      EXPECT_EQ(box.windowTitle(), "Exit");
      EXPECT_EQ(box.text(), "Briefing not saved\nSave Changes?");
      box.button(QMessageBox::Cancel)->click();
    });
    QTest::mouseClick(Get<QPushButton>("Btn_done"), Qt::LeftButton);
    EXPECT_TRUE(answer.Answered());
  }
  EXPECT_TRUE(window->isVisible()) << "Cancel keeps the window open";
  {
    // Cancel has left the changes unsaved, so closing asks again without further typing, this time
    // through the window itself instead of the button.
    WhenShown<QMessageBox> answer([](QMessageBox& box) { box.button(QMessageBox::No)->click(); });
    window->close();
    EXPECT_TRUE(answer.Answered());
  }
  EXPECT_FALSE(window->isVisible()) << "No closes it without saving";
}

// The scene list keeps its 65 pixels: a label that does not fit shows whole
// in the pop-up, which is as wide as the longest entry, and as the list's
// tooltip while it is the chosen one.
TEST_F(MainWindowTest, ASceneLabelWiderThanTheListShowsWhole) {
  Load("$S1\r\nOne\r\n$S2\r\nTwo\r\n$S7 secret level\r\nSecret\r\n$Zdescent.pcx\r\n");
  auto* scenes = Get<QComboBox>("Cmb_Scene");
  ASSERT_EQ(scenes->count(), 3);
  ASSERT_EQ(scenes->width(), 65);
  // Starts and ends on the long label: the tooltip must go when a short one is chosen and come
  // back afterwards.
  const struct {
    int entry;
    const char* tooltip;
  } cases[] = {{2, "7 secret level"}, {0, ""}, {1, ""}, {2, "7 secret level"}};
  for (const auto& [entry, tooltip] : cases) {
    Pick("Cmb_Scene", entry);
    EXPECT_EQ(scenes->currentIndex(), entry);
    EXPECT_EQ(scenes->toolTip().toStdString(), tooltip) << entry;
  }

  scenes->showPopup();
  QAbstractItemView* view = scenes->view();
  ASSERT_TRUE(QTest::qWaitFor([&] { return view->isVisible(); }));
  for (int row = 0; row < scenes->count(); ++row) {
    // Measured against the viewport, the part of the pop-up that shows the text, without its
    // frame.
    EXPECT_LE(view->sizeHintForIndex(view->model()->index(row, 0)).width(), view->viewport()->width())
        << scenes->itemText(row).toStdString();
  }
  scenes->hidePopup();
}

// ---- The New Page dialog ---------------------------------------------------

// The control of `dialog` that has the keyboard focus.
std::string Focused(const QWidget& dialog) {
  const QWidget* focus = QApplication::focusWidget();
  // Focus in another window, or none at all, gives "(none)", so a comparison fails with a readable
  // name.
  return focus != nullptr && focus->window() == &dialog ? focus->objectName().toStdString() : "(none)";
}

// The focus starts on the chosen option, and Tab leads round the buttons and
// back into the group at its chosen option, also after the user chose the
// other one with the arrow keys.
TEST(NewPageDialog, TheFocusStartsOnTheChosenOptionAndTabReachesTheGroup) {
  forms::ApplyProgramLook(*qApp);
  // Each visited list holds one entry for the opening, one per chosen key and three for the tabs.
  // With Up that is 1 + 1 + 3 = 5: the arrow moves focus and choice to option 0, and the third Tab
  // returns there, not to option 1.
  const struct {
    std::vector<Qt::Key> choose;  // pressed before tabbing
    Qt::Key tab;
    const char* chosen;
    std::vector<std::string> visited;  // the focus at opening, after choosing, and after each Tab
  } cases[] = {
      {{}, Qt::Key_Tab, "opt_Placement(1)", {"opt_Placement(1)", "btn_ok", "btn_Cancel", "opt_Placement(1)"}},
      {{}, Qt::Key_Backtab, "opt_Placement(1)", {"opt_Placement(1)", "btn_Cancel", "btn_ok", "opt_Placement(1)"}},
      {{Qt::Key_Up}, Qt::Key_Tab, "opt_Placement(0)",
       {"opt_Placement(1)", "opt_Placement(0)", "btn_ok", "btn_Cancel", "opt_Placement(0)"}},
  };
  for (const auto& [choose, tab, chosen, visited] : cases) {
    services::SharedState shared;
    dialogs::frm_newPage dialog(shared);
    dialog.show();
    dialog.activateWindow();
    // Qt reports a focus widget only in the active window, so the first reading has to wait for
    // this.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    std::vector<std::string> seen{Focused(dialog)};
    for (const Qt::Key key : choose) {
      QTest::keyClick(QApplication::focusWidget(), key);
      seen.push_back(Focused(dialog));
    }
    // Three steps make a full round: the two buttons, then the option group, which takes a single
    // stop.
    for (int i = 0; i < 3; ++i) {
      QTest::keyClick(QApplication::focusWidget(), tab);
      seen.push_back(Focused(dialog));
    }
    EXPECT_EQ(seen, visited);
    EXPECT_TRUE(dialog.Get<QRadioButton>(chosen)->isChecked()) << chosen;
  }
}

}  // namespace
}  // namespace quillon::editor
