// Undo and redo through the real main window on Qt's offscreen platform:
// the keys, the page box, the lists and the message boxes as the user meets
// them; the code and scene dialogs answered by a script.
#include "editor/briefing.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "core/codec.h"
#include "forms/look.h"
#include "services/memory/memory_services.h"
#include "services/qt/page_edit.h"
#include "qt_test_support.h"
#include "test_support.h"
#include "undo_cases.h"

namespace quillon::editor {
namespace {

using quillon::testing::WhenShown;
using services::Window;

constexpr std::string_view Briefing = UndoBriefing;

// The helpers are public: the table's changes use them.
class MainWindowUndoTest : public ::testing::Test {
 public:
  void SetUp() override { forms::ApplyProgramLook(*qApp); }

  void Start() {
    window.reset();
    dialogs = std::make_unique<services::MemoryDialogs>();
    files = std::make_unique<services::MemoryFileDialogs>();
    window = std::make_unique<Frm_Brief>(shared, *dialogs, files.get());
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    const std::string path = dir / "brief.txb";
    quillon::testing::WriteFile(path, core::EncodeBriefing(Briefing));
    window->Load(path);
  }

  services::PageEdit* Box() const { return &window->PageBox(); }
  QComboBox* Combo(std::string_view name) const { return window->Get<QComboBox>(name); }

  Seen Now() const {
    const services::TextBox& box = window->editor().Controls().Txt_Edit;
    return {window->editor().document.BriefingText(), Combo("Cmb_Scene")->currentIndex(),
            Combo("Cmb_Page")->currentIndex() + 1, box.SelStart() + box.SelLength(), Box()->Bytes()};
  }

  // Picks an entry as the user does: the list opened with the keyboard.
  void Pick(std::string_view list, int entry) {
    QComboBox* combo = Combo(list);
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Home);
    for (int i = 0; i < entry; ++i) QTest::keyClick(combo, Qt::Key_Down);
  }

  void Key(QKeyCombination key) {
    // A message box just closed hands the activation back to the window
    // later: the window's keys work only while it is active.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    Box()->setFocus();
    QTest::keyClick(Box(), key.key(), key.keyboardModifiers());
  }

  void CaretAt(std::string_view line, int into) {
    const std::string text = Box()->Bytes();
    const auto at = text.find(line);
    ASSERT_NE(at, std::string::npos) << line;
    window->editor().Controls().Txt_Edit.SetSelection(static_cast<int>(at) + into, 0);
    Box()->setFocus();
  }

  void Click(std::string_view button) { QTest::mouseClick(window->Get<QPushButton>(button), Qt::LeftButton); }

  void Answer(Window dialog, std::string result) {
    dialogs->Script(dialog, [this, result = std::move(result)] { shared.CodeResult = result; });
  }

  // The next message box answered Yes.
  std::unique_ptr<WhenShown<QMessageBox>> Yes() {
    return std::make_unique<WhenShown<QMessageBox>>(
        [](QMessageBox& box) { box.button(QMessageBox::Yes)->click(); });
  }

  quillon::testing::TempDir dir;
  services::SharedState shared;
  std::unique_ptr<services::MemoryDialogs> dialogs;
  std::unique_ptr<services::MemoryFileDialogs> files;
  std::unique_ptr<Frm_Brief> window;
};

TEST_F(MainWindowUndoTest, TheKeysUndoAndRedoEveryChangeWhereItWasMade) {
  struct Change {
    const char* name;
    int scene, page;
    const char* line;
    int into;
    std::function<void(MainWindowUndoTest&)> act;
  };
  const Change changes[] = {
      {"a run of typing", 0, 1, "One", 3, [](MainWindowUndoTest& t) { QTest::keyClicks(t.Box(), " more words"); }},
      {"a word deleted", 0, 1, "One", 3, [](MainWindowUndoTest& t) { t.Key(Qt::CTRL | Qt::Key_Backspace); }},
      {"a paste", 0, 1, "One", 1,
       [](MainWindowUndoTest& t) {
         QApplication::clipboard()->setText("pasted\nlines");
         t.Key(Qt::CTRL | Qt::Key_V);
       }},
      {"Insert Code", 0, 1, "One", 0,
       [](MainWindowUndoTest& t) {
         t.Answer(Window::FRm_BInsert, "$C3\r\n");
         t.Click("Btn_Insert");
       }},
      {"Edit Code", 0, 1, "$C1", 1,
       [](MainWindowUndoTest& t) {
         t.Answer(Window::FRm_Color, "$C2\r\n");
         t.Click("Btn_Edit");
       }},
      {"Edit Code of the background pair", 0, 1, "$D1", 2,
       [](MainWindowUndoTest& t) {
         t.dialogs->Script(Window::Frm_BPCXEDit, [&t] {
           t.shared.BackgroundCode.MarginLine = "$D1 stars.pcx 0 3 10 20 30 40\r\n";
           t.shared.BackgroundCode.PictureLine = "$Zstars.pcx\r\n";
         });
         t.Click("Btn_Edit");
       }},
      {"Remove Page Break", 0, 2, "$P note", 1,
       [](MainWindowUndoTest& t) {
         const auto yes = t.Yes();
         t.Click("Btn_Edit");
         EXPECT_TRUE(yes->Answered());
       }},
      {"New Scene", 0, 2, "Two", 1,
       [](MainWindowUndoTest& t) {
         t.Answer(Window::Frm_Scene, "new");
         t.dialogs->ScriptPrompt("5");
         t.dialogs->Script(Window::Frm_BPCXEDit, [] {});
         t.Click("Btn_Scene");
       }},
      {"Delete Scene", 0, 3, "Three", 2,
       [](MainWindowUndoTest& t) {
         t.Answer(Window::Frm_Scene, "del");
         const auto yes = t.Yes();
         t.Click("Btn_Scene");
         EXPECT_TRUE(yes->Answered());
       }},
      {"New Page", 1, 2, "More", 4,
       [](MainWindowUndoTest& t) {
         t.Answer(Window::frm_Page, "before");
         t.Click("Btn_Page");
       }},
      {"Delete Page", 0, 2, "Two", 3,
       [](MainWindowUndoTest& t) {
         t.Answer(Window::frm_Page, "delete");
         t.Click("Btn_Page");
       }},
  };
  const struct {
    const char* name;
    std::function<void(MainWindowUndoTest&)> act;
  } interludes[] = {
      {"at once", [](MainWindowUndoTest&) {}},
      {"after a page change",
       [](MainWindowUndoTest& t) {
         if (t.Combo("Cmb_Page")->count() == 1) t.Pick("Cmb_Scene", t.Combo("Cmb_Scene")->currentIndex() == 0 ? 1 : 0);
         t.Pick("Cmb_Page", t.Combo("Cmb_Page")->currentIndex() == 0 ? 1 : 0);
       }},
      {"after a scene change",
       [](MainWindowUndoTest& t) { t.Pick("Cmb_Scene", t.Combo("Cmb_Scene")->currentIndex() == 0 ? 1 : 0); }},
      {"after a Save",
       [](MainWindowUndoTest& t) {
         t.files->ScriptPath(t.dir / "saved.txb");
         t.Key(Qt::CTRL | Qt::Key_S);
         EXPECT_FALSE(t.window->editor().file.Modified());
         EXPECT_TRUE(std::filesystem::exists(t.dir / "saved.txb"));
       }},
  };
  // Redo by either key.
  const QKeyCombination redoKeys[] = {Qt::CTRL | Qt::SHIFT | Qt::Key_Z, Qt::CTRL | Qt::Key_Y};
  int round = 0;
  for (const Change& change : changes) {
    for (const auto& interlude : interludes) {
      SCOPED_TRACE(std::string(change.name) + ", " + interlude.name);
      std::filesystem::remove(dir / "saved.txb");
      Start();
      Pick("Cmb_Scene", change.scene);
      Pick("Cmb_Page", change.page - 1);
      CaretAt(change.line, change.into);
      const Seen before = Now();
      change.act(*this);
      const Seen after = Now();
      ASSERT_NE(after.text, before.text) << "the change changed the briefing";
      interlude.act(*this);

      Key(Qt::CTRL | Qt::Key_Z);
      EXPECT_EQ(Now(), before) << "undone";
      EXPECT_EQ(Now().text, before.text) << "undone";
      EXPECT_TRUE(window->editor().file.Modified());
      Key(redoKeys[round++ % 2]);
      EXPECT_EQ(Now(), after) << "redone";
      EXPECT_EQ(Now().text, after.text) << "redone";
      EXPECT_TRUE(dialogs->ScriptDone() && files->ScriptDone());
      window->editor().file.Saved(true);
      window.reset();
    }
  }
}

}  // namespace
}  // namespace quillon::editor
