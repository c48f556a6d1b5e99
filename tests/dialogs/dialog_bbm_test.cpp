// The background bitmap dialog with its real widgets: the game's bitmaps,
// the name cut at its first full stop, OK refused without a name, and what
// each way of closing it leaves in CodeResult.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QClipboard>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <optional>
#include <string>
#include <vector>

#include "dialogs/bbm.h"
#include "services/memory/memory_services.h"
#include "services/qt/codepage.h"
#include "services/qt/simple_combo.h"
#include "qt_test_support.h"

namespace quillon::dialogs {
namespace {

using quillon::testing::Click;
using quillon::testing::UserClose;

services::SimpleCombo& Combo(const Frm_BBM& dialog) { return *dialog.Get<services::SimpleCombo>("Cmb_BBM"); }
std::string Field(const Frm_BBM& dialog) { return services::ToCodePage(Combo(dialog).Edit()->text()); }

std::vector<std::string> Entries(const Frm_BBM& dialog) {
  std::vector<std::string> entries;
  QListWidget* list = Combo(dialog).List();
  for (int row = 0; row < list->count(); ++row) entries.push_back(list->item(row)->text().toStdString());
  return entries;
}

// The user replacing the field's text by typing `text`.
void Type(const Frm_BBM& dialog, const QString& text) {
  QLineEdit* edit = Combo(dialog).Edit();
  edit->selectAll();
  QTest::keyClick(edit, Qt::Key_Delete);
  QTest::keyClicks(edit, text);
}

class BitmapDialogTest : public ::testing::Test {
 protected:
  Frm_BBM& Open(std::string code) {
    shared.EditMode = 1;
    shared.CodeResult = std::move(code);
    dialog.emplace(shared, messages);
    quillon::testing::ShowActive(*dialog);
    return *dialog;
  }

  services::SharedState shared;
  services::MemoryMessageBoxes messages;
  std::optional<Frm_BBM> dialog;
};

TEST_F(BitmapDialogTest, ANewCodeOffersTheGamesBitmapsAndWritesThePickedOneWithoutExtension) {
  Frm_BBM& bitmaps = Open("");
  EXPECT_EQ(Entries(bitmaps), (std::vector<std::string>{"lev01ter.bbm", "earth.bbm", "earth2.bbm", "moon01.bbm",
                                                        "moon02.bbm", "moon03.bbm", "moon04.bbm", "empty.bbm",
                                                        "sun.bbm", "endguy.bbm"}));
  EXPECT_EQ(Field(bitmaps), "(None)");
  EXPECT_FALSE(bitmaps.Get<QPushButton>("Btn_Delete")->isEnabled());

  QListWidget* list = Combo(bitmaps).List();
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
  EXPECT_EQ(Field(bitmaps), "earth.bbm");
  Click(bitmaps, "Btn_Ok");
  EXPECT_FALSE(bitmaps.isVisible());
  EXPECT_EQ(shared.CodeResult, "$Bearth\r\n");
}

struct TypedCase {
  const char* typed;
  const char* written;  // the code line OK writes, or nothing: OK is refused
  const char* shown;    // the field after OK
};

const TypedCase TypedCases[] = {
    {"sun.bbm.old", "$Bsun\r\n", "sun"},
    {"my pic", "$Bmy pic\r\n", "my pic"},
    {"Lev01Ter", "$BLev01Ter\r\n", "Lev01Ter"},
    {" moon01 ", "$B moon01 \r\n", " moon01 "},
    {"(None)x", "$B(None)x\r\n", "(None)x"},
    // No name: the dialog stays open and writes nothing.
    {"(None)", nullptr, "(None)"},
    {"(none)", nullptr, "(none)"},
    {"(NONE)", nullptr, "(NONE)"},
    {"", nullptr, ""},
    // Nothing before the full stop: no name is left once the extension goes.
    {".bbm", nullptr, ""},
    {"(none).bbm", nullptr, "(none)"},
};

TEST_F(BitmapDialogTest, OkWritesTheTypedNameCutAtItsFirstFullStop) {
  for (const TypedCase& c : TypedCases) {
    SCOPED_TRACE(c.typed);
    Frm_BBM& bitmaps = Open("");
    Type(bitmaps, QString::fromLatin1(c.typed));
    Click(bitmaps, "Btn_Ok");
    EXPECT_EQ(Field(bitmaps), c.shown);
    if (c.written != nullptr) {
      EXPECT_FALSE(bitmaps.isVisible());
      EXPECT_EQ(shared.CodeResult, c.written);
    } else {
      EXPECT_TRUE(bitmaps.isVisible());
      EXPECT_EQ(shared.CodeResult, "");
    }
  }
}

TEST_F(BitmapDialogTest, AnExistingCodeShowsItsNameAndCanBeDeleted) {
  Frm_BBM& cancelled = Open("$Bmoon02");
  EXPECT_EQ(Field(cancelled), "moon02");
  EXPECT_TRUE(cancelled.Get<QPushButton>("Btn_Delete")->isEnabled());
  Type(cancelled, "earth");
  Click(cancelled, "Btn_Cancel");
  EXPECT_FALSE(cancelled.isVisible());
  EXPECT_EQ(shared.CodeResult, "$Bmoon02");

  Frm_BBM& deleted = Open("$Bmoon02");
  Click(deleted, "Btn_Delete");
  EXPECT_FALSE(deleted.isVisible());
  EXPECT_EQ(shared.CodeResult, "");

  // Enter presses OK; the name keeps the letter case and the bytes it had.
  Frm_BBM& kept = Open("$bMy\xE9t\xE9");
  EXPECT_EQ(Combo(kept).Edit()->text(), QString::fromUtf16(u"My\u00E9t\u00E9"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_FALSE(kept.isVisible());
  EXPECT_EQ(shared.CodeResult, "$BMy\xE9t\xE9\r\n");

  // A code without a name shows none, and OK still wants one.
  Frm_BBM& bare = Open("$B");
  EXPECT_EQ(Field(bare), "");
  EXPECT_TRUE(bare.Get<QPushButton>("Btn_Delete")->isEnabled());
  Click(bare, "Btn_Ok");
  EXPECT_TRUE(bare.isVisible());
  EXPECT_EQ(shared.CodeResult, "$B");

  Frm_BBM& escaped = Open("$Bsun");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  EXPECT_FALSE(escaped.isVisible());
  EXPECT_EQ(shared.CodeResult, "$Bsun");

  Frm_BBM& closed = Open("$Bsun");
  UserClose(closed);
  QTRY_VERIFY(!closed.isVisible());
  EXPECT_EQ(shared.CodeResult, "$Bsun");
}

TEST_F(BitmapDialogTest, CharactersOutsideTheCodePageCannotBeTypedOrPasted) {
  Frm_BBM& bitmaps = Open("");
  QLineEdit* edit = Combo(bitmaps).Edit();
  Type(bitmaps, "sun");
  // The euro sign is byte 0x80 of the code page; omega has no byte.
  for (const QChar c : QString::fromUtf16(u"\u03A9\u20AC"))
    QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
  QApplication::clipboard()->setText(QString::fromUtf16(u"\u0416x"));
  QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
  // What the field shows is what the code gets.
  EXPECT_EQ(edit->text(), QString::fromUtf16(u"sun\u20ACx"));
  Click(bitmaps, "Btn_Ok");
  EXPECT_EQ(shared.CodeResult, "$Bsun\x80x\r\n");
}

}  // namespace
}  // namespace quillon::dialogs
