// The colour dialog with its real widgets: the options made when it opens,
// the colour an existing code selects, and what each way of closing it
// leaves in CodeResult.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QWindow>
#include <optional>
#include <string>
#include <vector>

#include "dialogs/bcolor.h"
#include "services/memory/memory_services.h"
#include "qt_test_support.h"

namespace quillon::dialogs {
namespace {

using quillon::testing::Click;
using quillon::testing::UserClose;

QRadioButton* Option(const FRm_Color& dialog, int index) {
  return qobject_cast<QRadioButton*>(forms::FindControl(dialog, "Opt_Color(" + std::to_string(index) + ")"));
}

// The captions of the options, in the order of their array.
std::vector<std::string> OptionCaptions(const FRm_Color& dialog) {
  std::vector<std::string> captions;
  for (int i = 0; QRadioButton* option = Option(dialog, i); ++i) captions.push_back(option->text().toStdString());
  return captions;
}

// The index of the selected option, or -1.
int SelectedOption(const FRm_Color& dialog) {
  for (int i = 0; QRadioButton* option = Option(dialog, i); ++i)
    if (option->isChecked()) return i;
  return -1;
}

// A click on the option's round button, which takes clicks whatever the
// length of its caption.
void Choose(const FRm_Color& dialog, int index) {
  QRadioButton* option = Option(dialog, index);
  QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(4, option->height() / 2));
  ASSERT_TRUE(option->isChecked()) << index;
}

class ColorDialogTest : public ::testing::Test {
 protected:
  // Opens the dialog on `code` in `mode`, as Edit Code or the chooser would.
  FRm_Color& Open(std::int16_t mode, std::string code) {
    shared.EditMode = mode;
    shared.CodeResult = std::move(code);
    dialog.emplace(shared, messages);
    quillon::testing::ShowActive(*dialog);
    return *dialog;
  }

  services::SharedState shared;
  services::MemoryMessageBoxes messages;
  std::optional<FRm_Color> dialog;
};

const std::vector<std::string> Descent1Colors{"Green", "White"};
const std::vector<std::string> Descent2Colors{"Green",  "Off-White/Grey", "Blue",
                                              "Black",  "3D Red",         "3D Green",
                                              "3D Off-White/Grey", "3D Blue"};

TEST_F(ColorDialogTest, OneOptionPerColourOfTheGameStackedThirtyTwipsApart) {
  for (const auto& [mode, names] : {std::pair{std::int16_t{1}, Descent1Colors}, std::pair{std::int16_t{2}, Descent2Colors}}) {
    FRm_Color& colours = Open(mode, "");
    EXPECT_EQ(OptionCaptions(colours), names) << "mode " << mode;
    const QRect first = Option(colours, 0)->geometry();
    for (int i = 1; i < static_cast<int>(names.size()); ++i) {
      QRadioButton* option = Option(colours, i);
      EXPECT_TRUE(option->isVisible()) << i;
      // 13 pixels high, then 30 twips (2 pixels) to the next.
      EXPECT_EQ(option->geometry(), first.translated(0, 15 * i)) << i;
      EXPECT_LE(option->geometry().bottom(), colours.height()) << "inside the window";
    }
  }
}

struct OpeningCase {
  std::int16_t mode;
  const char* code;
  int selected;  // the option selected on opening
  bool invalid;  // the invalid-colour message is shown
};

const OpeningCase OpeningCases[] = {
    {1, "", 0, false},         {2, "", 0, false},
    {1, "$C1", 0, false},      {1, "$C2", 1, false},
    {1, "$c2", 1, false},      {2, "$C8", 7, false},
    {2, "$C4", 3, false},      {1, "$C3", 0, true},
    {2, "$C9", 0, true},       {1, "$C0", 0, true},
    {2, "$C0", 0, true},       {1, "$Cx", 0, true},
    {2, "$Cx", 0, true},       {2, "$C-1", 0, true},
    // The number is rounded to the nearest option, halves to the even one.
    {2, "$C2.5", 2, false},    {2, "$C3.5", 2, false},
    {1, "$C1.5", 0, false},    {2, "$C 7", 6, false},
    {2, "$C&H3", 2, false},
};

TEST_F(ColorDialogTest, OpeningSelectsTheCodesColourOrReportsAnInvalidOne) {
  for (const OpeningCase& c : OpeningCases) {
    SCOPED_TRACE(std::string("mode ") + std::to_string(c.mode) + " " + c.code);
    messages.ClearLog();
    FRm_Color& colours = Open(c.mode, c.code);
    EXPECT_EQ(SelectedOption(colours), c.selected);
    quillon::testing::ExpectErrorBox(messages, c.invalid ? "Error, Invalid color code" : nullptr);
    // Delete is there for an existing code only, valid or not.
    EXPECT_EQ(colours.Get<QPushButton>("Btn_Delete")->isEnabled(), std::string_view(c.code) != "");
    // OK writes the selected colour, always with an upper-case code letter.
    Click(colours, "BTn_OK");
    EXPECT_FALSE(colours.isVisible());
    EXPECT_EQ(shared.CodeResult, "$C" + std::to_string(c.selected + 1) + "\r\n");
  }
}

TEST_F(ColorDialogTest, TheChosenColourIsWrittenByOkAndByEnter) {
  FRm_Color& colours = Open(2, "$C2");
  Choose(colours, 4);
  Click(colours, "BTn_OK");
  EXPECT_EQ(shared.CodeResult, "$C5\r\n");

  FRm_Color& again = Open(2, "");
  Choose(again, 7);
  Choose(again, 2);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_FALSE(again.isVisible());
  EXPECT_EQ(shared.CodeResult, "$C3\r\n");
}

TEST_F(ColorDialogTest, DeleteEmptiesTheCodeAndCancelOrClosingLeavesIt) {
  FRm_Color& deleting = Open(1, "$C2");
  Click(deleting, "Btn_Delete");
  EXPECT_FALSE(deleting.isVisible());
  EXPECT_EQ(shared.CodeResult, "");

  // A colour chosen and then cancelled is not written.
  FRm_Color& cancelled = Open(1, "$C2");
  Choose(cancelled, 0);
  Click(cancelled, "BTn_Cancel");
  EXPECT_FALSE(cancelled.isVisible());
  EXPECT_EQ(shared.CodeResult, "$C2");

  FRm_Color& escaped = Open(2, "$C3");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  EXPECT_FALSE(escaped.isVisible());
  EXPECT_EQ(shared.CodeResult, "$C3");

  // The user closing the window, as Alt+F4 asks.
  FRm_Color& closed = Open(2, "$C9");
  UserClose(closed);
  QTRY_VERIFY(!closed.isVisible());
  EXPECT_EQ(shared.CodeResult, "$C9");
}

}  // namespace
}  // namespace quillon::dialogs
