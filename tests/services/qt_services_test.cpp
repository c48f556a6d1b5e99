// Message boxes, file dialogs, the modal-window registry, the busy pointer
// and the small wrappers, on Qt. A modal box or dialog is answered from the
// event loop it runs, by a watcher that finds it once it shows.
#include "services/qt/qt_services.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFont>
#include <QFontMetrics>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "words/program.h"
#include "qt_test_support.h"
#include "test_support.h"

// Readable failure messages for Qt's strings.
static void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace quillon::services {
namespace {

using services::Answer;
using services::Buttons;
using services::Icon;
using quillon::testing::WhenShown;

// ---- Message boxes ----------------------------------------------------------

struct SeenBox {
  // Values are copied out while the box is up, so a test can compare them after Show has returned
  // without touching the box again.
  QString title, text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QMessageBox::StandardButtons buttons;
  Qt::TextFormat format = Qt::AutoText;
  int width = 0;
};

// Shows a box through the service; `act` answers it once it is seen.
Answer ShowBox(std::string_view text, std::string_view title, Buttons buttons, Icon icon,
               std::function<void(QMessageBox&)> act, SeenBox* seen = nullptr) {
  // The watcher has to exist before Show is called: Show does not return until the box is
  // answered, and the only thing that answers it here is this callback.
  QtMessageBoxes boxes;
  WhenShown<QMessageBox> answer([&](QMessageBox& box) {
    // Recording comes before acting, because `act` ends the box.
    if (seen != nullptr)
      *seen = {box.windowTitle(), box.text(), box.icon(), box.standardButtons(), box.textFormat(), box.width()};
    act(box);
  });
  const Answer answered = boxes.Show(text, title, buttons, icon);
  // Without this check, a Show that returned with no box on screen could pass unnoticed, and
  // `seen` would still hold whatever an earlier call put there.
  EXPECT_TRUE(answer.Answered());
  return answered;
}

// The button must belong to the set the box was asked for: QMessageBox::button gives null for one
// the box does not have, and the click goes straight through that pointer.
std::function<void(QMessageBox&)> Press(QMessageBox::StandardButton button) {
  return [button](QMessageBox& box) { box.button(button)->click(); };
}

TEST(QtMessageBoxes, ShowTheGivenTitleOrTheApplicationTitle) {
  SeenBox seen;
  ShowBox("Page number out of range", "Error", Buttons::Ok, Icon::None, Press(QMessageBox::Ok), &seen);
  EXPECT_EQ(seen.title, "Error");
  // The same record is used again, since each call replaces all of it. The empty title is the case
  // that falls back to the application title.
  ShowBox("Error loading scene", "", Buttons::Ok, Icon::None, Press(QMessageBox::Ok), &seen);
  EXPECT_EQ(seen.title, QString::fromLatin1(words::ApplicationTitle));
  EXPECT_EQ(seen.text, "Error loading scene");
}

// A window manager writes the title beside its own buttons; the box leaves
// room for both, however short its message.
TEST(QtMessageBoxes, AreAtLeastAsWideAsTheirTitleNeeds) {
  // The last case is the tightest: a single letter as message, and an empty title, so the width
  // needed comes from the application title the box puts in its place.
  const struct {
    const char* text;
    const char* title;
    Buttons buttons;
    Icon icon;
  } cases[] = {
      {"File not found", "Load Error", Buttons::Ok, Icon::None},
      {"Generating next scene #2", "New Scene", Buttons::Ok, Icon::None},
      {"Are you sure?", "Delete Scene", Buttons::YesNo, Icon::Question},
      {"x", "", Buttons::Ok, Icon::None},
  };
  for (const auto& [text, title, buttons, icon] : cases) {
    SeenBox seen;
    // The sets differ between cases, so the first button there is gets pressed. The answer does
    // not matter here, only the width recorded before it.
    ShowBox(text, title, buttons, icon, [](QMessageBox& box) { box.buttons().front()->click(); }, &seen);
    // The title measured is the one the box really carries, not the one passed in. This bound
    // comes from CaptionBarWidth; the next is worked out on the spot, so a CaptionBarWidth that
    // came out too small would still be noticed.
    EXPECT_GE(seen.width, CaptionBarWidth(seen.title)) << title;
    // The title in bold type, and at the least an icon and three buttons of
    // 16 pixels beside it.
    const QFontMetrics bold(QFont(QStringLiteral("Sans Serif"), 9, QFont::Bold));
    EXPECT_GE(seen.width, bold.horizontalAdvance(seen.title) + 4 * 16) << title;
  }
}

TEST(QtMessageBoxes, ShowTheIconsAndButtonsAsked) {
  const struct {
    Icon icon;
    QMessageBox::Icon shown;
  } icons[] = {{Icon::None, QMessageBox::NoIcon},
               {Icon::Stop, QMessageBox::Critical},
               {Icon::Question, QMessageBox::Question},
               {Icon::Exclamation, QMessageBox::Warning},
               {Icon::Information, QMessageBox::Information}};
  for (const auto& [icon, shown] : icons) {
    // A new record for each round, so that an icon left from the round before cannot satisfy the
    // check.
    SeenBox seen;
    ShowBox("text", "title", Buttons::Ok, icon, Press(QMessageBox::Ok), &seen);
    EXPECT_EQ(seen.icon, shown) << static_cast<int>(icon);
  }
  const struct {
    Buttons buttons;
    QMessageBox::StandardButtons shown;
  } sets[] = {{Buttons::Ok, QMessageBox::Ok},
              {Buttons::YesNo, QMessageBox::Yes | QMessageBox::No},
              {Buttons::YesNoCancel, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel}};
  for (const auto& [buttons, shown] : sets) {
    SeenBox seen;
    // Yes is in both of the larger sets, but an Ok box has only Ok, hence the choice of button to
    // press.
    ShowBox("text", "title", buttons, Icon::Question,
            Press(buttons == Buttons::Ok ? QMessageBox::Ok : QMessageBox::Yes), &seen);
    EXPECT_EQ(seen.buttons, shown) << static_cast<int>(buttons);
  }
}

TEST(QtMessageBoxes, ReturnTheButtonPressed) {
  const struct {
    Buttons buttons;
    QMessageBox::StandardButton pressed;
    Answer answer;
  } cases[] = {
      {Buttons::Ok, QMessageBox::Ok, Answer::Ok},          {Buttons::YesNo, QMessageBox::Yes, Answer::Yes},
      {Buttons::YesNo, QMessageBox::No, Answer::No},       {Buttons::YesNoCancel, QMessageBox::Yes, Answer::Yes},
      {Buttons::YesNoCancel, QMessageBox::No, Answer::No}, {Buttons::YesNoCancel, QMessageBox::Cancel, Answer::Cancel},
  };
  for (const auto& [buttons, pressed, answer] : cases) {
    EXPECT_EQ(ShowBox("text", "", buttons, Icon::Question, Press(pressed)), answer)
        << static_cast<int>(buttons) << " " << pressed;
  }
}

TEST(QtMessageBoxes, ClosingCountsAsCancelOrNo) {
  // A box with a lone Ok has nothing to refuse with, so closing it gives Ok. Yes and No gives No,
  // and where there is a Cancel, it wins over No.
  const struct {
    Buttons buttons;
    Answer answer;
  } cases[] = {{Buttons::Ok, Answer::Ok}, {Buttons::YesNo, Answer::No}, {Buttons::YesNoCancel, Answer::Cancel}};
  for (const auto& [buttons, answer] : cases) {
    // Closing the window and pressing Escape are separate ways out for the user, and each set of
    // buttons must give the same answer for both.
    EXPECT_EQ(ShowBox("text", "", buttons, Icon::Question, [](QMessageBox& box) { box.close(); }), answer)
        << "closed, " << static_cast<int>(buttons);
    EXPECT_EQ(ShowBox("text", "", buttons, Icon::Question,
                      [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); }),
              answer)
        << "Escape, " << static_cast<int>(buttons);
  }
}

TEST(QtMessageBoxes, ACrStartsANewLineAndTheTextIsShownAsItStands) {
  SeenBox seen;
  // A lone CR has to become a line feed, or the two sentences would run on in one line.
  ShowBox("Briefing not saved\rSave Changes?", "Exit", Buttons::YesNoCancel, Icon::Question,
          Press(QMessageBox::Cancel), &seen);
  EXPECT_EQ(seen.text, "Briefing not saved\nSave Changes?");
  // CR and LF together make one line break, not two. The byte E9 is read as the code page's e with
  // an acute accent, and the tags stay visible as typed.
  ShowBox("Error #2, <b>no</b> such file\r\n\xE9t\xE9", "Error", Buttons::Ok, Icon::None,
          Press(QMessageBox::Ok), &seen);
  EXPECT_EQ(seen.text, QString::fromUtf16(u"Error #2, <b>no</b> such file\n\u00E9t\u00E9"));
  EXPECT_EQ(seen.format, Qt::PlainText) << "no markup is read into a message";
}

// ---- File dialogs -----------------------------------------------------------

const std::string OpenTypes = "All Files (*.*)|*.*|Text Files (*.TXT)|*.txt|Encoded Files (*.TXB)|*.txb";
// Labels and patterns alternate between the bars, and a type is chosen by its number counted from
// 1: Encoded Files is type 3 in the list for opening but type 2 in this one.
const std::string SaveTypes = "All Files (*.*)|*.*|Encoded Files (*.TXB)|*.txb";

// The names the dialog lists in its folder, once the folder has been read.
QStringList Listed(QFileDialog& dialog) {
  // "listView", like "fileTypeCombo" and "fileNameEdit" below, is the object name Qt's own file
  // dialog gives its widget. A native system dialog has no such children, and the lookup would
  // give null.
  auto* view = dialog.findChild<QListView*>("listView");
  QStringList names;
  if (view == nullptr) return names;
  // Qt reads the folder in the background, so the rows arrive only while events are processed. A
  // folder with nothing to list runs into the time limit and gives an empty result.
  if (!QTest::qWaitFor([&] { return view->model()->rowCount(view->rootIndex()) > 0; })) return names;
  // Rows are counted under the view's root index because the model is a tree of the file system;
  // without that parent the count would be of its top level.
  for (int row = 0; row < view->model()->rowCount(view->rootIndex()); ++row) {
    names.append(view->model()->index(row, 0, view->rootIndex()).data().toString());
  }
  return names;
}

// The entries come in the order of the list, so position 0 here is type 1 in a request.
QStringList TypeList(QFileDialog& dialog) {
  QStringList types;
  if (auto* combo = dialog.findChild<QComboBox*>("fileTypeCombo")) {
    for (int i = 0; i < combo->count(); ++i) types.append(combo->itemText(i));
  }
  return types;
}

// The user types `name` and presses Enter.
void TypeName(QFileDialog& dialog, const QString& name) {
  // The ASSERT macros leave the function with a plain return, so a helper that uses them must
  // return void.
  auto* edit = dialog.findChild<QLineEdit*>("fileNameEdit");
  ASSERT_NE(edit, nullptr);
  edit->setText(name);
  QTest::keyClick(edit, Qt::Key_Return);
}

class QtFileDialogsTest : public ::testing::Test {
 protected:
  // Two names match *.txb, one of them in capitals, one is a text file and one has no dot at all.
  // Between them they show whether a filter ignores case and whether *.* demands a dot.
  QtFileDialogsTest() {
    for (const char* name : {"BRIEF.TXB", "mission.txb", "notes.txt", "README"}) {
      quillon::testing::WriteFile(folder / name, "x");
    }
  }
  QString Folder() const { return QString::fromStdString(folder.path().string()); }
  std::string In(const char* name) const { return folder / name; }

  // GoogleTest builds a new fixture for every test, so each one starts with its own folder holding
  // just the four files above.
  quillon::testing::TempDir folder;
  QtFileDialogs dialogs;
};

TEST_F(QtFileDialogsTest, OpenListsTheFilesOfTheSelectedTypeWithoutRegardToCase) {
  QStringList types, encoded, all;
  WhenShown<QFileDialog> answer([&](QFileDialog& dialog) {
    // The request names no initial file, so the dialog has to be pointed at the test's folder
    // before anything is listed.
    dialog.setDirectory(Folder());
    types = TypeList(dialog);
    encoded = Listed(dialog);
    // The filter is taken from NameFilters, so that it is spelled as the dialog's own entry and
    // not as the label and pattern in OpenTypes.
    dialog.selectNameFilter(NameFilters(OpenTypes).front());
    // Listed waits only until there is some row, and the rows of the former filter would already
    // satisfy it. Waiting for README, which *.txb leaves out, shows that the new filter has taken
    // effect.
    EXPECT_TRUE(QTest::qWaitFor([&] { return Listed(dialog).contains("README"); }));
    all = Listed(dialog);
    dialog.reject();
  });
  // The request holds the types, the number of the selected type, the proposed name and the
  // default extension, in that order.
  const services::FileChoice choice = dialogs.Open({OpenTypes, 3, "", "txb"});
  ASSERT_TRUE(answer.Answered());
  EXPECT_EQ(choice.status, services::FileChoice::Status::Cancelled);
  EXPECT_EQ(types, (QStringList{"All Files (*.*)", "Text Files (*.TXT)", "Encoded Files (*.TXB)"}));
  EXPECT_TRUE(encoded.contains("BRIEF.TXB")) << encoded.join(", ").toStdString();
  EXPECT_TRUE(encoded.contains("mission.txb"));
  EXPECT_FALSE(encoded.contains("notes.txt"));
  EXPECT_FALSE(encoded.contains("README"));
  EXPECT_TRUE(all.contains("README")) << "All Files (*.*) also lists a name without a dot";
  EXPECT_TRUE(all.contains("notes.txt"));
}

// The user clicks `name` in the dialog's list of files.
void ClickListed(QFileDialog& dialog, const QString& name) {
  auto* view = dialog.findChild<QListView*>("listView");
  ASSERT_NE(view, nullptr);
  // The search below starts from row 0, so the rows must be there first.
  ASSERT_TRUE(QTest::qWaitFor([&] { return Listed(dialog).contains(name); }));
  const QModelIndexList hits =
      view->model()->match(view->model()->index(0, 0, view->rootIndex()), Qt::DisplayRole, name, 1, Qt::MatchExactly);
  ASSERT_EQ(hits.size(), 1);
  // The click goes to the viewport because visualRect is given in its coordinates, not in those of
  // the view with its frame.
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(hits.front()).center());
}

TEST_F(QtFileDialogsTest, OpenReturnsTheChosenFile) {
  // No file is called "mission", so the default extension completes it to mission.txb. README has
  // no extension either, but it is a file that exists, and it comes back without .txb.
  const struct {
    int type;
    const char* name;
    bool clicked;
    const char* chosen;
  } cases[] = {
      {3, "mission", false, "mission.txb"},  // typed without an extension
      {3, "BRIEF.TXB", true, "BRIEF.TXB"},
      {1, "README", true, "README"},  // a file without an extension, under All Files
      {2, "notes.txt", false, "notes.txt"},
  };
  for (const auto& [type, name, clicked, chosen] : cases) {
    WhenShown<QFileDialog> answer([&](QFileDialog& dialog) {
      dialog.setDirectory(Folder());
      if (clicked) {
        ClickListed(dialog, name);
        // A click only selects the file and puts its name in the edit field; Return is what
        // accepts the dialog.
        QTest::keyClick(dialog.findChild<QLineEdit*>("fileNameEdit"), Qt::Key_Return);
      } else {
        TypeName(dialog, name);
      }
    });
    const services::FileChoice choice = dialogs.Open({OpenTypes, type, "", "txb"});
    ASSERT_TRUE(answer.Answered());
    EXPECT_EQ(choice.status, services::FileChoice::Status::Chosen) << name;
    EXPECT_EQ(choice.path, In(chosen)) << name;
  }
}

TEST_F(QtFileDialogsTest, SaveProposesTheInitialNameAndType) {
  QString shownName, shownType, shownFolder;
  WhenShown<QFileDialog> answer([&](QFileDialog& dialog) {
    // The proposals are read before Return is pressed, since that ends the dialog.
    shownName = dialog.findChild<QLineEdit*>("fileNameEdit")->text();
    shownType = dialog.selectedNameFilter();
    shownFolder = dialog.directory().absolutePath();
    QTest::keyClick(dialog.findChild<QLineEdit*>("fileNameEdit"), Qt::Key_Return);
  });
  // One full path goes in and the dialog splits it: the folder becomes its directory, and the edit
  // field shows just BRIEF.TXB.
  const services::FileChoice choice = dialogs.Save({SaveTypes, 2, In("BRIEF.TXB"), "txb"});
  ASSERT_TRUE(answer.Answered());
  EXPECT_EQ(shownName, "BRIEF.TXB");
  EXPECT_EQ(shownType, "Encoded Files (*.TXB)");
  EXPECT_EQ(shownFolder, Folder());
  EXPECT_EQ(choice.status, services::FileChoice::Status::Chosen);
  EXPECT_EQ(choice.path, In("BRIEF.TXB")) << "the name as proposed, its extension untouched";
}

TEST_F(QtFileDialogsTest, SaveAddsTheDefaultExtensionAndDoesNotAskAboutOverwriting) {
  // "new" gets the default extension. "new.TXT" has one already and keeps it, although the
  // selected type is *.txb. "mission.txb" is already in the folder, so it is the one that could
  // raise a question about overwriting.
  const struct {
    const char* typed;
    const char* chosen;
  } cases[] = {{"new", "new.txb"}, {"new.TXT", "new.TXT"}, {"mission.txb", "mission.txb"}};
  for (const auto& [typed, chosen] : cases) {
    bool asked = false;
    // This watcher is there for a question that must not come. Should one appear, rejecting it
    // lets Save go on, and the test fails on `asked` instead of hanging in a modal box.
    WhenShown<QMessageBox> overwrite([&](QMessageBox& box) {
      asked = true;
      box.reject();
    });
    WhenShown<QFileDialog> answer([&](QFileDialog& dialog) {
      dialog.setDirectory(Folder());
      // Called for its wait alone: the name is entered once the folder has been read, and with it
      // the file that already exists.
      Listed(dialog);
      TypeName(dialog, typed);
    });
    const services::FileChoice choice = dialogs.Save({SaveTypes, 2, "", "txb"});
    ASSERT_TRUE(answer.Answered());
    EXPECT_EQ(choice.status, services::FileChoice::Status::Chosen) << typed;
    EXPECT_EQ(choice.path, In(chosen)) << typed;
    EXPECT_FALSE(asked) << typed;
  }
}

// A name that is not valid UTF-8 loses its bytes on the way into Qt's text
// (each bad byte is shown as U+FFFD). The proposed name, accepted as it
// stands, is still the path the system spells with those bytes: whole or
// relative to the current folder, of a file that is there or not yet, in a
// folder whose own name is not UTF-8.
TEST_F(QtFileDialogsTest, TheProposedNameKeepsItsBytes) {
  // The byte FF never occurs in UTF-8, so a name that contains it cannot survive a conversion to
  // QString and back.
  const std::string oddFolder = folder / "d\xFF";
  std::filesystem::create_directory(oddFolder);
  quillon::testing::WriteFile(In("caf\xE9\xFF.txb"), "x");
  quillon::testing::WriteFile(oddFolder + "/inside.txb", "x");
  const std::filesystem::path started = std::filesystem::current_path();
  // The last two cases are relative paths, which are resolved from here. The current folder
  // belongs to the whole process, so it is put back after the loop.
  std::filesystem::current_path(folder.path());
  const struct {
    std::string name;
    QString shown;
  } cases[] = {
      {In("caf\xE9\xFF.txb"), QString::fromUtf16(u"caf\uFFFD\uFFFD.txb")},
      {In("new\xFF.txb"), QString::fromUtf16(u"new\uFFFD.txb")},
      // The dialog cannot enter that folder: it shows it from the one above.
      {oddFolder + "/inside.txb", QString::fromUtf16(u"d\uFFFD/inside.txb")},
      {"caf\xE9\xFF.txb", QString::fromUtf16(u"caf\uFFFD\uFFFD.txb")},
      {"./d\xFF/inside.txb", QString::fromUtf16(u"d\uFFFD/inside.txb")},
  };
  for (const auto& [name, shownName] : cases) {
    QString shown;
    WhenShown<QFileDialog> answer([&](QFileDialog& dialog) {
      shown = dialog.findChild<QLineEdit*>("fileNameEdit")->text();
      QTest::keyClick(dialog.findChild<QLineEdit*>("fileNameEdit"), Qt::Key_Return);
    });
    const services::FileChoice choice = dialogs.Save({SaveTypes, 2, name, "txb"});
    ASSERT_TRUE(answer.Answered()) << name;
    EXPECT_EQ(choice.status, services::FileChoice::Status::Chosen) << name;
    // The path is compared byte for byte with what was passed in. A path rebuilt from the shown
    // text would hold EF BF BD, the UTF-8 form of U+FFFD, where FF stood. The relative names must
    // also come back relative, even with the leading "./".
    EXPECT_EQ(choice.path, name);
    EXPECT_EQ(shown, shownName) << name;
  }
  std::filesystem::current_path(started);
}

TEST_F(QtFileDialogsTest, ACancelIsToldApartFromAChoice) {
  // The save round proposes a name and the open round does not. A cancel must leave the path empty
  // in both, so the proposal is not mistaken for a choice.
  for (const bool save : {false, true}) {
    WhenShown<QFileDialog> answer([](QFileDialog& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); });
    const services::FileChoice choice =
        save ? dialogs.Save({SaveTypes, 2, In("BRIEF.TXB"), "txb"}) : dialogs.Open({OpenTypes, 3, "", "txb"});
    ASSERT_TRUE(answer.Answered());
    EXPECT_EQ(choice.status, services::FileChoice::Status::Cancelled) << save;
    EXPECT_TRUE(choice.path.empty());
  }
}

// ---- Modal windows ----------------------------------------------------------

TEST(QtDialogs, ShowTheRegisteredWindow) {
  QtDialogs dialogs;
  std::vector<services::Window> shown;
  // Windows are registered in one order and shown in the other, so the record can match only if
  // each is looked up by its own key.
  dialogs.Register(services::Window::FRm_Color, [&] { shown.push_back(services::Window::FRm_Color); });
  dialogs.Register(services::Window::frm_mode, [&] { shown.push_back(services::Window::frm_mode); });
  dialogs.ShowModal(services::Window::frm_mode);
  dialogs.ShowModal(services::Window::FRm_Color);
  EXPECT_EQ(shown, (std::vector<services::Window>{services::Window::frm_mode, services::Window::FRm_Color}));
  EXPECT_THROW(dialogs.ShowModal(services::Window::Frm_Robots), std::logic_error);
}

// The list chooser shows the code page's characters and gives back the
// position of the item, so that a name that is not UTF-8 comes back as its
// bytes; the window closed chooses nothing, and an empty list shows nothing.
TEST(QtDialogs, TheListChooserGivesThePositionOfTheItemChosen) {
  QtDialogs dialogs;
  // No watcher is set up for this call: it has to return by itself, as a chooser that opened here
  // would wait for an answer nobody gives.
  EXPECT_EQ(dialogs.ChooseFromList("Which?", "Open", {}), std::nullopt);
  struct Case {
    const char* what;
    bool close;
    std::optional<std::size_t> chosen;
  };
  // Positions count from 0, so the second item gives 1.
  const Case cases[] = {{"the second, Enter", false, 1}, {"closed", true, std::nullopt}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QStringList shown;
    QString title;
    WhenShown<QDialog> answer([&](QDialog& chooser) {
      title = chooser.windowTitle();
      auto* list = chooser.findChild<QListWidget*>("Lst_Items");
      for (int i = 0; i < list->count(); ++i) shown << list->item(i)->text();
      if (c.close) {
        chooser.close();
        // Once closed, the chooser must not get the selection and the key as well, or the case
        // would no longer be one of closing alone.
        return;
      }
      list->setCurrentRow(1);
      // Key_Enter is the key on the number pad, which Qt tells apart from the Key_Return used in
      // the file dialogs.
      QTest::keyClick(list, Qt::Key_Enter);
    });
    EXPECT_EQ(dialogs.ChooseFromList("Which?", "Open", {"a.txb", "caf\xE9.txb"}), c.chosen);
    EXPECT_TRUE(answer.Answered());
    EXPECT_EQ(title, "Open");
    EXPECT_EQ(shown, (QStringList{"a.txb", QString::fromUtf8("caf\u00E9.txb")}));
  }
}

TEST(QtDialogs, PromptForTextAsksTheRegisteredPrompt) {
  QtDialogs dialogs;
  // With no prompt registered there is nobody to ask, and that is an error rather than a silent
  // return of the default text.
  EXPECT_THROW(dialogs.PromptForText("Please enter the Tab Length", "Tab Code", "45"), std::logic_error);
  std::vector<std::string> asked;
  dialogs.RegisterPrompt([&](std::string_view prompt, std::string_view title, std::string_view defaultText) {
    // The arguments are views, so they are copied into strings that can still be compared after
    // the call.
    asked = {std::string(prompt), std::string(title), std::string(defaultText)};
    // The reply differs from the default of 45, so the test can tell an answer passed on from a
    // default handed back.
    return std::string("60");
  });
  EXPECT_EQ(dialogs.PromptForText("Please enter the Tab Length", "Tab Code", "45"), "60");
  EXPECT_EQ(asked, (std::vector<std::string>{"Please enter the Tab Length", "Tab Code", "45"}));
}

// ---- Busy pointer -----------------------------------------------------------

Qt::CursorShape Pointer() {
  // Having no override at all reads as an arrow here. Tests that must know the override is gone
  // compare overrideCursor with null instead.
  const QCursor* cursor = QGuiApplication::overrideCursor();
  return cursor == nullptr ? Qt::ArrowCursor : cursor->shape();
}

TEST(QtBusyPointer, ShowsWhileAScopeLivesAndNestedScopesBalance) {
  QtBusyPointer busy;
  {
    const services::BusyScope outer(busy);
    EXPECT_EQ(Pointer(), Qt::WaitCursor);
    {
      const services::BusyScope inner(busy);
      EXPECT_EQ(Pointer(), Qt::WaitCursor);
    }
    // Ending the inner scope may take back only its own request; a plain on and off switch would
    // show the normal pointer here.
    EXPECT_EQ(Pointer(), Qt::WaitCursor) << "the outer scope still lives";
  }
  // Qt keeps override pointers on a stack, so null means that every one set has also been removed.
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  try {
    // The scope is destroyed while the stack unwinds, before the handler runs, so the pointer is
    // already back when it is checked.
    const services::BusyScope scope(busy);
    throw std::runtime_error("failure while busy");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "restored on the failure's path too";
}

TEST(QtBusyPointer, AnOffWithoutAnOnLeavesOtherPointersAlone) {
  QGuiApplication::setOverrideCursor(Qt::CrossCursor);
  {
    QtBusyPointer busy;
    // Qt's restore call removes the top pointer of the whole application, whoever set it. An Off
    // passed on blindly would take away the cross set above.
    busy.Off();
    EXPECT_EQ(Pointer(), Qt::CrossCursor);
    // This On is left without an Off on purpose: the end of the block destroys `busy`, which has
    // to remove its own pointer and leave the cross beneath it.
    busy.On();
  }
  EXPECT_EQ(Pointer(), Qt::CrossCursor) << "a pointer still shown goes with its owner";
  // The test removes the pointer it set itself, since the stack is shared by the whole process and
  // later tests expect it empty.
  QGuiApplication::restoreOverrideCursor();
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// ---- Controls, captions, validator -----------------------------------------

TEST(QtControl, EnabledIsTheControlsOwnSetting) {
  QWidget window;
  auto* button = new QWidget(&window);
  QtControl control(*button);
  // Qt's isEnabled is false for a child of a disabled window, so Enabled cannot simply report
  // that. It has to tell the control's own setting from the inherited one.
  window.setEnabled(false);
  EXPECT_TRUE(control.Enabled()) << "disabled with its window, not by the program";
  // The control is switched off while its window is disabled too. Enabling the window then must
  // not bring it back, as its own setting still says no.
  control.SetEnabled(false);
  window.setEnabled(true);
  EXPECT_FALSE(control.Enabled());
  EXPECT_FALSE(button->isEnabled());
  control.SetEnabled(true);
  EXPECT_TRUE(button->isEnabled());
}

TEST(QtControl, SetFocusFocusesTheWidget) {
  QWidget window;
  auto* first = new QLineEdit(&window);
  auto* second = new QLineEdit(&window);
  second->move(0, 40);
  window.show();
  window.activateWindow();
  // A widget has the keyboard focus only in the active window, so hasFocus below would stay false
  // without this wait.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  // The focus is put on the other field first, so that finding it on the second one proves it was
  // moved.
  first->setFocus();
  QtControl(*second).SetFocus();
  EXPECT_TRUE(QTest::qWaitFor([&] { return second->hasFocus(); }));
}

TEST(QtLabelCaption, ShowsTheBytesAsTheyStand) {
  QLabel label;
  QtLabelCaption caption(label);
  // The label holds Qt text while the caption takes and gives bytes, so bytes above 7F must
  // survive the trip both ways. The empty text comes last and must replace the one before it.
  for (const std::string text : {"Edit Mode: D1", "<b>Class 1 Drone</b> & \x80\xE9", ""}) {
    caption.SetText(text);
    EXPECT_EQ(caption.Text(), text);
  }
  caption.SetText("<i>x</i>");
  EXPECT_EQ(label.text(), "<i>x</i>");
  // Under Qt's default of guessing the format, this text would be taken for markup and drawn as an
  // italic x without its tags.
  EXPECT_EQ(label.textFormat(), Qt::PlainText);
}

TEST(QtWindowCaption, ShowsATitleHoldingTheModifiedMarkAsItStands) {
  QWidget window;
  window.show();
  // The native window read below exists only once the widget has been shown.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  QtWindowCaption caption(window);
  // Qt treats [*] in a window title as the place for its modified mark and reads a doubled one as
  // a literal [*]. Set unchanged, the second title would lose the mark from its path, and the
  // third would shrink to "[*] x".
  for (const std::string text : {"Quillon [none]", "Quillon [/tmp/a[*]b.txb]", "[*][*] x"}) {
    caption.SetText(text);
    EXPECT_EQ(caption.Text(), text);
    // The native window's title is what the user sees, after Qt has dealt with the marks;
    // windowTitle would give the text as it was set.
    EXPECT_EQ(window.windowHandle()->title().toStdString(), text);
  }
}

// The title names the briefing's file: a path as the file system spells it.
TEST(QtWindowCaption, ShowsAPathInTheFileSystemsEncoding) {
  // The bytes C3 9C decode to one capital U with two dots only if the local encoding is UTF-8.
  // Under another one the expected text below would not hold.
  if (QString::fromLocal8Bit("\xC3\x9C") != QString::fromUtf16(u"\u00DC")) GTEST_SKIP() << "not a UTF-8 locale";
  QWidget window;
  QtWindowCaption caption(window);
  // The literal is broken before "bung" because a hexadecimal escape takes in every hex digit that
  // follows, and b is one.
  const std::string path = "Quillon [/home/modder/M\xC3\xBC" "nchen/\xC3\x9C" "bung.txb]";
  caption.SetText(path);
  EXPECT_EQ(window.windowTitle(), QString::fromUtf16(u"Quillon [/home/modder/M\u00FCnchen/\u00DCbung.txb]"));
  EXPECT_EQ(caption.Text(), path);
}

TEST(CodePageValidator, KeepsOutCharactersTheCodePageCannotHold) {
  QLineEdit edit;
  // A line edit does not take over its validator, so the validator is given the edit as its parent
  // and is deleted with it.
  edit.setValidator(new CodePageValidator(&edit));
  // Five characters go in together, as in a paste. The Chinese character and the emoji, which is
  // two units in a QString, are dropped, while the euro sign is in the code page and stays. Four
  // characters remain.
  edit.insert(QString::fromUtf16(u"a\u4E2Db\u20AC\U0001F600c"));
  EXPECT_EQ(edit.text(), QString::fromUtf16(u"ab\u20ACc"));
  EXPECT_EQ(edit.cursorPosition(), 4) << "the caret after what was kept";
  edit.setCursorPosition(1);
  // With the caret after the a, the a with a macron is dropped rather than turned into a plain a,
  // and the accented e goes in. The caret moves on by the one character kept, from 1 to 2.
  edit.insert(QString::fromUtf16(u"\u0101\u00E9"));
  EXPECT_EQ(edit.text(), QString::fromUtf16(u"a\u00E9b\u20ACc"));
  EXPECT_EQ(edit.cursorPosition(), 2);
}

}  // namespace
}  // namespace quillon::services
