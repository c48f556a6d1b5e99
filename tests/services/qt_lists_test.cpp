// The lists on Qt against the rules of services::ListControl, as the in-memory
// list keeps them, on real QComboBox, QListWidget and SimpleCombo widgets
// driven by the program and by the user's mouse and keys.
#include "services/qt/qt_lists.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <functional>
#include <ostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "services/memory/memory_services.h"
#include "services/qt/simple_combo.h"

// Readable failure messages for Qt's strings.
static void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace quillon::services {
namespace {

// The widget a test runs on; the value parameter of the fixture below.
enum class Kind { Combo, ListBox, SimpleCombo };

// Gives each instantiated test a readable suffix. GoogleTest takes letters, digits and underscores
// here, and the names must differ from one another.
std::string KindName(const ::testing::TestParamInfo<Kind>& info) {
  switch (info.param) {
    case Kind::Combo:
      return "Combo";
    case Kind::ListBox:
      return "ListBox";
    case Kind::SimpleCombo:
      return "SimpleCombo";
  }
  return "Unknown";
}

// A list of one kind in a window, after a line edit that has the focus first.
class ListTest : public ::testing::TestWithParam<Kind> {
 public:
  // Builds just the widget its parameter names and leaves the pointers of the others null, which
  // the helpers below use to tell the kinds apart.
  ListTest() {
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(before);
    switch (GetParam()) {
      case Kind::Combo:
        combo = new QComboBox(&window);
        layout->addWidget(combo);
        list = std::make_unique<QtComboList>(*combo);
        break;
      case Kind::ListBox:
        items = new QListWidget(&window);
        layout->addWidget(items);
        list = std::make_unique<QtListBox>(*items);
        break;
      case Kind::SimpleCombo:
        simple = new SimpleCombo(&window);
        // The inner list stands in for a list box, so Shown(), Model() and the mouse clicks need
        // no case of their own for this kind.
        items = simple->List();
        layout->addWidget(simple);
        list = std::make_unique<QtSimpleComboList>(*simple);
        break;
    }
    // Set before the window shows, so a selection made by showing or focusing the widget would
    // appear in `handled`.
    list->SetSelectionHandler([this] { handled.push_back(list->Selected()); });
    window.show();
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    // Keeps the focus off the list, so that a test can bring it there itself and see what that
    // does.
    before->setFocus();
  }

  // The entry the widget shows as selected, -1 for none.
  int Shown() const {
    // Asks the widget and not `list`, so that a wrapper whose own idea of the selection has
    // drifted from the screen is caught.
    if (combo != nullptr) return combo->currentIndex();
    const QList<QListWidgetItem*> selected = items->selectedItems();
    // No list reports -2, so a widget showing two entries selected fails each comparison.
    if (selected.size() > 1) return -2;
    return selected.isEmpty() ? -1 : items->row(selected.front());
  }

  // The model the widget displays, for checking its raw contents and counting its insertions.
  QAbstractItemModel* Model() const { return combo != nullptr ? combo->model() : items->model(); }

  // The user clicks the entry at `position`.
  void UserPicks(int position, Qt::KeyboardModifiers modifiers = {}) {
    // A combo box has its entries in a popup, which must be open before an entry has a place to
    // click, and closed again before the next step starts.
    if (combo != nullptr) {
      combo->showPopup();
      QAbstractItemView* view = combo->view();
      ASSERT_TRUE(QTest::qWaitFor([&] { return view->isVisible(); }));
      // visualRect() is in viewport coordinates, hence the click goes to the viewport and not to
      // the view.
      const QPoint entry = view->visualRect(view->model()->index(position, 0)).center();
      QTest::mouseClick(view->viewport(), Qt::LeftButton, modifiers, entry);
      ASSERT_TRUE(QTest::qWaitFor([&] { return !view->isVisible(); }));
    } else {
      QTest::mouseClick(items->viewport(), Qt::LeftButton, modifiers,
                        items->visualItemRect(items->item(position)).center());
    }
  }

  // The user presses the down arrow where the list takes keys.
  void UserPressesDown() {
    // In a SimpleCombo the edit field takes the keys, not the list beneath it. The casts give the
    // branches of the conditional one common type.
    QWidget* keys = combo != nullptr ? static_cast<QWidget*>(combo)
                    : simple != nullptr ? static_cast<QWidget*>(simple->Edit())
                                        : static_cast<QWidget*>(items);
    QTest::keyClick(keys, Qt::Key_Down);
  }

  // The order of the members matters. `window` comes first because the widgets are created as its
  // children; `list` comes after it and is therefore destroyed earlier, while the widget it refers
  // to still exists.
  QWidget window;
  QLineEdit* before = new QLineEdit(&window);
  QComboBox* combo = nullptr;
  QListWidget* items = nullptr;
  SimpleCombo* simple = nullptr;
  std::unique_ptr<services::ListControl> list;
  std::vector<int> handled;
};

// Runs one sequence on both lists and compares them after every step, with the in-memory list as
// the measure. The steps build on each other, so one moved or left out changes what the later
// positions mean.
TEST_P(ListTest, KeepsTheRulesOfTheMemoryList) {
  MemoryList memory;
  std::vector<int> memoryHandled;
  memory.SetSelectionHandler([&] { memoryHandled.push_back(memory.Selected()); });
  // The selection can be followed by hand: "a" is selected at 1 in z, a, b, moves to 2 when "y"
  // goes in front, is back at 1 when "y" is removed, and is lost when "a" itself goes. Over the
  // whole table the handler logs 1, 1, 0, 2, 0.
  const struct {
    const char* step;
    std::function<void(services::ListControl&)> act;
  } steps[] = {
      {"append to an empty list", [](services::ListControl& l) { l.Append("a"); }},
      {"append", [](services::ListControl& l) { l.Append("b"); }},
      {"insert at the front", [](services::ListControl& l) { l.Insert(0, "z"); }},
      {"select", [](services::ListControl& l) { l.Select(1); }},
      {"select the same entry", [](services::ListControl& l) { l.Select(1); }},
      {"insert before the selection", [](services::ListControl& l) { l.Insert(0, "y"); }},
      {"insert after the selection", [](services::ListControl& l) { l.Insert(4, "c"); }},
      {"remove before the selection", [](services::ListControl& l) { l.Remove(0); }},
      {"remove after the selection", [](services::ListControl& l) { l.Remove(3); }},
      {"remove the selection", [](services::ListControl& l) { l.Remove(1); }},
      {"select nothing when nothing is selected", [](services::ListControl& l) { l.Select(-1); }},
      {"select the last", [](services::ListControl& l) { l.Select(1); }},
      {"select nothing", [](services::ListControl& l) { l.Select(-1); }},
      {"select again", [](services::ListControl& l) { l.Select(0); }},
      {"assign", [](services::ListControl& l) { l.Assign({"1", "2", "3"}); }},
      {"select after assign", [](services::ListControl& l) { l.Select(2); }},
      {"remove the last, which is selected", [](services::ListControl& l) { l.Remove(2); }},
      {"select the first", [](services::ListControl& l) { l.Select(0); }},
      {"remove the first, which is selected", [](services::ListControl& l) { l.Remove(0); }},
      {"clear", [](services::ListControl& l) { l.Clear(); }},
      {"append after clear", [](services::ListControl& l) { l.Append("again"); }},
  };
  for (const auto& step : steps) {
    step.act(memory);
    step.act(*list);
    EXPECT_EQ(list->Count(), memory.Count()) << step.step;
    // Bounded by the shorter list, so that a wrong count is reported as such and does not end the
    // test with an out_of_range from Text().
    for (int i = 0; i < std::min(list->Count(), memory.Count()); ++i) {
      EXPECT_EQ(list->Text(i), memory.Text(i)) << step.step;
    }
    EXPECT_EQ(list->Selected(), memory.Selected()) << step.step;
    EXPECT_EQ(Shown(), memory.Selected()) << step.step << ": the widget shows the selection";
    // Compares the whole history, so a step that runs the handler once too often also fails all
    // steps after it.
    EXPECT_EQ(handled, memoryHandled) << step.step;
  }
}

TEST_P(ListTest, TheUserPickingANewEntryRunsTheHandling) {
  list->Assign({"a", "b", "c"});
  UserPicks(1);
  EXPECT_EQ(handled, std::vector<int>{1});
  UserPicks(1);
  EXPECT_EQ(handled, std::vector<int>{1}) << "the entry already selected";
  UserPicks(2);
  EXPECT_EQ(handled, (std::vector<int>{1, 2}));
  list->Select(0);
  // The program's Select(0) has already logged the 0; clicking the same entry must not add
  // another.
  UserPicks(0);
  EXPECT_EQ(handled, (std::vector<int>{1, 2, 0}));
  EXPECT_EQ(list->Selected(), 0);
  EXPECT_EQ(Shown(), 0);
}

TEST_P(ListTest, TheArrowKeysPickTheNextEntry) {
  list->Assign({"a", "b", "c"});
  list->Select(0);
  // The 0 in the log comes from the program's Select and the 1 from the key.
  UserPressesDown();
  EXPECT_EQ(list->Selected(), 1);
  EXPECT_EQ(handled, (std::vector<int>{0, 1}));
}

TEST_P(ListTest, TheFocusAloneSelectsNothing) {
  list->Assign({"a", "b", "c"});
  // The constructor merely asked for the focus. Without it here, the Tab key would not show what
  // focus arriving in the list does.
  ASSERT_TRUE(QTest::qWaitFor([&] { return before->hasFocus(); }));
  QTest::keyClick(before, Qt::Key_Tab);
  // Makes sure the focus did move on; otherwise the checks below would hold for no reason.
  EXPECT_NE(QApplication::focusWidget(), before);
  EXPECT_EQ(list->Selected(), -1);
  EXPECT_EQ(Shown(), -1);
  EXPECT_TRUE(handled.empty());
}

TEST_P(ListTest, AssignReplacesEveryEntryInOneBatch) {
  list->Append("old");
  list->Select(0);
  // Drops the 0 logged by selecting "old", so that what is left at the end comes from Assign
  // alone.
  handled.clear();
  std::vector<std::string> texts;
  for (int i = 0; i < 16000; ++i) texts.push_back(std::to_string(i));
  // Attached after "old" was appended, so that insertion is not counted. The model emits
  // rowsInserted once for a whole range, which is how a batch is told from 16000 single
  // insertions.
  QSignalSpy inserted(Model(), &QAbstractItemModel::rowsInserted);
  list->Assign(texts);
  EXPECT_EQ(inserted.count(), 1) << "one insertion, not one per entry";
  EXPECT_EQ(list->Count(), 16000);
  EXPECT_EQ(list->Text(15999), "15999");
  EXPECT_EQ(list->Selected(), -1);
  EXPECT_EQ(Shown(), -1);
  EXPECT_TRUE(handled.empty());
}

// The in-memory list supplies the expected results, also for the accented bytes 0xC9 and 0xE9. "5
// comment" stands beside "5" to show that whole entries are compared, not beginnings.
TEST_P(ListTest, FindExactIgnoresLetterCaseAsTheMemoryListDoes) {
  const std::vector<std::string> entries{"5", "Ten", "ten", "\xC9mile", "5 comment"};
  MemoryList memory;
  memory.Assign(entries);
  list->Assign(entries);
  for (const char* probe : {"TEN", "ten", "5", "05", "\xC9MILE", "\xE9mile", "5 COMMENT", ""}) {
    EXPECT_EQ(list->FindExact(probe), memory.FindExact(probe)) << probe;
  }
  // A fixed result besides the comparison: of "Ten" and "ten" the first one is found.
  EXPECT_EQ(list->FindExact("TEN"), 1);
}

TEST_P(ListTest, EntriesAreTheProgramsBytes) {
  const std::string entry = "\x80\xE9\x81 \xA0\t";
  list->Append(entry);
  EXPECT_EQ(list->Text(0), entry);
  // Text() alone would also pass if the wrapper converted wrongly in both directions, so the
  // model's own string is checked: 0x80 must be there as U+20AC, and 0x81 as U+0081.
  const QString shown = Model()->index(0, 0).data().toString();
  EXPECT_EQ(shown, QString::fromUtf16(u"\u20AC\u00E9\u0081 \u00A0\t"));
}

// With two entries, Text, Remove and Select accept 0 and 1, Select also takes -1 for none, and
// Insert takes 2, the place after the last entry. A refused call must leave entries and selection
// as they were.
TEST_P(ListTest, PositionsOutsideTheListAreRefused) {
  list->Assign({"a", "b"});
  EXPECT_THROW(list->Text(2), std::out_of_range);
  EXPECT_THROW(list->Remove(-1), std::out_of_range);
  EXPECT_THROW(list->Insert(3, "x"), std::out_of_range);
  EXPECT_THROW(list->Select(2), std::out_of_range);
  EXPECT_THROW(list->Select(-2), std::out_of_range);
  EXPECT_EQ(list->Count(), 2);
  EXPECT_TRUE(handled.empty());
}

INSTANTIATE_TEST_SUITE_P(Lists, ListTest,
                         ::testing::Values(Kind::Combo, Kind::ListBox, Kind::SimpleCombo), KindName);

// A list box keeps its selected entry: the user can pick another, not none.
using ListBoxTest = ListTest;

TEST_P(ListBoxTest, AControlClickDoesNotTakeTheSelectionAway) {
  list->Assign({"a", "b", "c"});
  UserPicks(1);
  // Control-clicking the selected item of a QListWidget normally deselects it, which would leave
  // the program without an entry it counts on.
  UserPicks(1, Qt::ControlModifier);
  EXPECT_EQ(list->Selected(), 1);
  EXPECT_EQ(Shown(), 1);
  EXPECT_EQ(handled, std::vector<int>{1});
}

// The alias gives these tests a suite name of their own, so they run for the two kinds built on a
// QListWidget and not for the combo box.
INSTANTIATE_TEST_SUITE_P(ItemLists, ListBoxTest, ::testing::Values(Kind::ListBox, Kind::SimpleCombo),
                         KindName);

using SimpleComboTest = ListTest;

TEST_P(SimpleComboTest, PickingAnEntryPutsItsTextIntoTheEditField) {
  std::vector<QString> editWhenHandled;
  // Replaces the fixture's handler, so here `handled` stays empty. The handler notes the edit
  // field's text at the moment it runs, which shows the order of the two updates.
  list->SetSelectionHandler([&] { editWhenHandled.push_back(simple->Edit()->text()); });
  list->Assign({"descent.pcx", "menu.pcx", "\xE9t\xE9.pcx"});
  UserPicks(1);
  list->Select(2);
  EXPECT_EQ(simple->Edit()->text(), QString::fromUtf16(u"\u00E9t\u00E9.pcx"));
  EXPECT_EQ(editWhenHandled, (std::vector<QString>{"menu.pcx", QString::fromUtf16(u"\u00E9t\u00E9.pcx")}))
      << "the edit field shows the entry before the selection handling runs";
}

TEST_P(SimpleComboTest, ADoubleClickOnAnEntryIsSignalled) {
  list->Assign({"earth.bbm", "moon01.bbm"});
  QSignalSpy doubleClicks(simple, &SimpleCombo::entryDoubleClicked);
  const QPoint entry = items->visualItemRect(items->item(1)).center();
  // What a double-click is to a widget: a click, then the double-click.
  QTest::mouseClick(items->viewport(), Qt::LeftButton, {}, entry);
  // The second press hits an entry that is already selected, so it is signalled without running
  // the selection handling again.
  QTest::mouseDClick(items->viewport(), Qt::LeftButton, {}, entry);
  EXPECT_EQ(doubleClicks.count(), 1);
  EXPECT_EQ(simple->Edit()->text(), "moon01.bbm") << "the first click picked the entry";
  EXPECT_EQ(handled, std::vector<int>{1});
}

// Enabling, focus and typing are asked of the list but must reach the control as a whole, its edit
// field included.
TEST_P(SimpleComboTest, ItIsOneControl) {
  list->SetEnabled(false);
  EXPECT_FALSE(simple->isEnabled());
  EXPECT_FALSE(list->Enabled());
  list->SetEnabled(true);
  list->Assign({"sun.bbm", "moon01.bbm"});
  UserPicks(1);
  EXPECT_TRUE(QTest::qWaitFor([&] { return simple->Edit()->hasFocus(); })) << "a click in the list";
  // Takes the focus away first, since the click has already put it into the edit field.
  before->setFocus();
  list->SetFocus();
  EXPECT_TRUE(QTest::qWaitFor([&] { return simple->Edit()->hasFocus(); }));
  // Clears what picking "moon01.bbm" put there.
  simple->Edit()->clear();
  for (const char16_t* typed : {u"s", u"u", u"\u4E2D", u"n"}) {
    // The events carry their text directly, as no key of QTest's stands for U+4E2D.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString::fromUtf16(typed));
    QApplication::sendEvent(simple->Edit(), &press);
  }
  EXPECT_EQ(simple->Edit()->text(), "sun") << "only the code page's characters are typed";
}

// These tests use `simple`, which is null for the other kinds.
INSTANTIATE_TEST_SUITE_P(SimpleCombos, SimpleComboTest, ::testing::Values(Kind::SimpleCombo), KindName);

}  // namespace
}  // namespace quillon::services
