// The background picture dialog with its real widgets: the game's pictures,
// the fields filled from the pair that comes in, the monitor question, and
// what each way of closing it leaves in BackgroundCode and CodeResult.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "dialogs/bpcx.h"
#include "services/memory/memory_services.h"
#include "services/qt/codepage.h"
#include "services/qt/simple_combo.h"
#include "qt_test_support.h"

namespace quillon::dialogs {
namespace {

using quillon::testing::Click;
using quillon::testing::UserClose;

using services::Answer;

constexpr std::array<const char*, 4> MarginFields{"Txt_Left", "Txt_Top", "Txt_Right", "Txt_Bottom"};

services::SimpleCombo& Combo(const Frm_BPCXEDit& dialog) { return *dialog.Get<services::SimpleCombo>("Cmb_Pcx"); }

// The picture name and the four margins as the dialog shows them.
std::vector<std::string> Shown(const Frm_BPCXEDit& dialog) {
  std::vector<std::string> fields{services::ToCodePage(Combo(dialog).Edit()->text())};
  for (const char* margin : MarginFields) fields.push_back(services::ToCodePage(dialog.Get<QLineEdit>(margin)->text()));
  return fields;
}

void Type(QLineEdit& edit, const QString& text) {
  edit.selectAll();
  QTest::keyClick(&edit, Qt::Key_Delete);
  QTest::keyClicks(&edit, text);
}

QPoint EntryCentre(const Frm_BPCXEDit& dialog, int row) {
  QListWidget* list = Combo(dialog).List();
  list->scrollToItem(list->item(row));
  return list->visualItemRect(list->item(row)).center();
}

void Pick(const Frm_BPCXEDit& dialog, int row) {
  QTest::mouseClick(Combo(dialog).List()->viewport(), Qt::LeftButton, {}, EntryCentre(dialog, row));
}

const std::vector<std::string> InitialFields{"", "8", "8", "300", "190"};
constexpr std::string_view MapMargin = "$D1 map.pcx 0 3 10 12 310 180\r\n";
constexpr std::string_view MapPicture = "$Zmap.pcx\r\n";

class PictureDialogTest : public ::testing::Test {
 protected:
  // Opens the dialog on the pair in BackgroundCode. CodeResult holds a
  // leftover that every button must clear.
  Frm_BPCXEDit& Open(int position, std::string_view margin, std::string_view picture) {
    shared.EditMode = 2;
    shared.CodeResult = "leftover";
    shared.BackgroundCode.Position = position;
    shared.BackgroundCode.MarginLine = margin;
    shared.BackgroundCode.PictureLine = picture;
    messages.ClearLog();
    dialog.emplace(shared, messages);
    quillon::testing::ShowActive(*dialog);
    return *dialog;
  }
  // The dialog closed by OK with the pair written, and CodeResult emptied.
  void ExpectWritten(const Frm_BPCXEDit& closed, std::string_view margin, std::string_view picture) {
    EXPECT_FALSE(closed.isVisible());
    EXPECT_EQ(shared.BackgroundCode.MarginLine, margin);
    EXPECT_EQ(shared.BackgroundCode.PictureLine, picture);
    EXPECT_EQ(shared.CodeResult, "");
  }

  services::SharedState shared;
  services::MemoryMessageBoxes messages;
  std::optional<Frm_BPCXEDit> dialog;
};

TEST_F(PictureDialogTest, ANewPairOffersTheGamesPicturesAndTheInitialMargins) {
  Frm_BPCXEDit& pictures = Open(0, "", "");
  QListWidget* list = Combo(pictures).List();
  std::vector<std::string> entries;
  for (int row = 0; row < list->count(); ++row) entries.push_back(list->item(row)->text().toStdString());
  EXPECT_EQ(entries, (std::vector<std::string>{"descent.pcx", "menu.pcx", "end01.pcx", "scores.pcx", "map.pcx",
                                               "stars.pcx"}));
  EXPECT_EQ(Shown(pictures), InitialFields);
  EXPECT_FALSE(pictures.Get<QPushButton>("Btn_Delete")->isEnabled());

  Pick(pictures, 0);
  Click(pictures, "Btn_Ok");
  ExpectWritten(pictures, "$D1 descent.pcx 0 3 8 8 300 190\r\n", "$Zdescent.pcx\r\n");
  EXPECT_EQ(shared.BackgroundCode.Position, 0);
  EXPECT_TRUE(messages.Log().empty());
}

TEST_F(PictureDialogTest, OkWithoutAPictureNameDoesNothing) {
  Frm_BPCXEDit& pictures = Open(0, "", "");
  Click(pictures, "Btn_Ok");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_TRUE(pictures.isVisible());
  EXPECT_EQ(shared.BackgroundCode.MarginLine, "");
  EXPECT_EQ(shared.BackgroundCode.PictureLine, "");
  EXPECT_EQ(shared.CodeResult, "leftover");
}

struct MonitorCase {
  const char* typed;
  bool asked;
  Answer answer;
  const char* margin;
  const char* picture;
};

const MonitorCase MonitorCases[] = {
    {"end01", true, Answer::Yes, "$D1 end01.pcx 0 3 20 22 257 177\r\n", "$Zend01.pcx\r\n"},
    {"end01.pcx", true, Answer::Yes, "$D1 end01.pcx 0 3 20 22 257 177\r\n", "$Zend01.pcx\r\n"},
    {"end01", true, Answer::No, "$D1 end01.pcx 0 3 8 8 300 190\r\n", "$Zend01.pcx\r\n"},
    // Only the name exactly as the game writes it.
    {"END01.PCX", false, Answer::No, "$D1 END01.PCX 0 3 8 8 300 190\r\n", "$ZEND01.PCX\r\n"},
    {"End01", false, Answer::No, "$D1 End01.pcx 0 3 8 8 300 190\r\n", "$ZEnd01.pcx\r\n"},
    // A name with a full stop anywhere keeps what it has; blanks stay.
    {"my pic", false, Answer::No, "$D1 my pic.pcx 0 3 8 8 300 190\r\n", "$Zmy pic.pcx\r\n"},
    {"a.b", false, Answer::No, "$D1 a.b 0 3 8 8 300 190\r\n", "$Za.b\r\n"},
};

TEST_F(PictureDialogTest, TheMonitorPictureOffersItsOwnMargins) {
  for (const MonitorCase& c : MonitorCases) {
    SCOPED_TRACE(std::string(c.typed) + (c.answer == Answer::Yes ? " Yes" : " No"));
    Frm_BPCXEDit& pictures = Open(0, "", "");
    Type(*Combo(pictures).Edit(), QString::fromLatin1(c.typed));
    if (c.asked) messages.Script({c.answer});
    Click(pictures, "Btn_Ok");
    ExpectWritten(pictures, c.margin, c.picture);
    ASSERT_EQ(messages.Log().size(), c.asked ? 1u : 0u);
    if (c.asked) {
      EXPECT_EQ(messages.Log()[0].text, "Would you like to set the margins so they fit the monitor in this bitmap?");
      EXPECT_EQ(messages.Log()[0].title, "Question");
      EXPECT_EQ(messages.Log()[0].buttons, services::Buttons::YesNo);
      EXPECT_EQ(messages.Log()[0].icon, services::Icon::Question);
    }
    // The dialog shows what it wrote: the name with its extension, and the margins.
    const std::string written = c.margin;
    const auto name = written.substr(4, written.find(" 0 3 ") - 4);
    EXPECT_EQ(Shown(pictures)[0], name);
    EXPECT_EQ(Shown(pictures)[1], c.answer == Answer::Yes ? "20" : "8");
  }
}

struct ExistingCase {
  int position;
  const char* margin;
  const char* picture;
  std::vector<std::string> shown;
  const char* failure;  // the "Error #" message, or nothing
};

const ExistingCase ExistingCases[] = {
    {37, "$D1 map.pcx 0 3 10 12 310 180\r\n", "$Zmap.pcx\r\n", {"map.pcx", "10", "12", "310", "180"}, nullptr},
    // A pair taken from the first line of the page stands at position 0.
    {0, "$D1 map.pcx 0 3 10 12 310 180\r\n", "$Zmap.pcx\r\n", {"map.pcx", "10", "12", "310", "180"}, nullptr},
    {0, "$D1 scores.pcx 0 3 1 2 3 4\r\n", "", {"scores.pcx", "1", "2", "3", "4"}, nullptr},
    // A picture line taken out alone names the picture; the margins stay.
    {0, "", "$Zstars.pcx\r\n", {"stars.pcx", "8", "8", "300", "190"}, nullptr},
    // The margin line is what is read, even where the picture line differs.
    {5, "$D1 map.pcx 0 3 10 12 310 180\r\n", "$Zmenu.pcx\r\n", {"map.pcx", "10", "12", "310", "180"}, nullptr},
    // A margin line of another shape: what it holds up to its first missing
    // blank is read, the rest keeps its initial value.
    {5, "$D1 map.pcx 0 3 10\r\n", "$Zmap.pcx\r\n", {"map.pcx", "8", "8", "300", "190"}, "Error #22, Invalid argument"},
    {5, "$D1 map.pcx 0 3 10 12\r\n", "", {"map.pcx", "10", "8", "300", "190"}, "Error #22, Invalid argument"},
    {5, "$D1\r\n", "$Zmap.pcx\r\n", {"", "8", "8", "300", "190"}, "Error #22, Invalid argument"},
};

TEST_F(PictureDialogTest, AnExistingPairFillsTheFieldsAndCanBeDeleted) {
  for (const ExistingCase& c : ExistingCases) {
    SCOPED_TRACE(std::to_string(c.position) + " " + c.margin + c.picture);
    Frm_BPCXEDit& pictures = Open(c.position, c.margin, c.picture);
    EXPECT_EQ(Shown(pictures), c.shown);
    EXPECT_TRUE(pictures.Get<QPushButton>("Btn_Delete")->isEnabled());
    quillon::testing::ExpectErrorBox(messages, c.failure);
    Click(pictures, "Btn_Delete");
    EXPECT_FALSE(pictures.isVisible());
    EXPECT_EQ(shared.BackgroundCode.MarginLine, "");
    EXPECT_EQ(shared.BackgroundCode.PictureLine, "");
    EXPECT_EQ(shared.BackgroundCode.Position, c.position);
    EXPECT_EQ(shared.CodeResult, "");
  }
}

TEST_F(PictureDialogTest, OkRewritesAnExistingPairWithTheFixedFieldsAndTheMarginsAsTyped) {
  Frm_BPCXEDit& pictures = Open(12, "$D1 map.pcx 7 9 10 12 310 180\r\n", MapPicture);
  Click(pictures, "Btn_Ok");
  ExpectWritten(pictures, "$D1 map.pcx 0 3 10 12 310 180\r\n", MapPicture);
  EXPECT_EQ(shared.BackgroundCode.Position, 12);

  // The first line of the page: the real margins are kept, not the initial ones.
  Frm_BPCXEDit& first = Open(0, MapMargin, MapPicture);
  Type(*first.Get<QLineEdit>("Txt_Top"), "abc");
  Type(*first.Get<QLineEdit>("Txt_Right"), "");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  ExpectWritten(first, "$D1 map.pcx 0 3 10 abc  180\r\n", MapPicture);
}

TEST_F(PictureDialogTest, ADoubleClickOnAPictureIsOk) {
  Frm_BPCXEDit& pictures = Open(3, MapMargin, MapPicture);
  const QPoint entry = Combo(pictures).List()->viewport()->mapTo(&pictures, EntryCentre(pictures, 5));
  QTest::mouseDClick(pictures.windowHandle(), Qt::LeftButton, {}, entry);
  ExpectWritten(pictures, "$D1 stars.pcx 0 3 10 12 310 180\r\n", "$Zstars.pcx\r\n");

  // The monitor question comes with the double-click too.
  Frm_BPCXEDit& monitor = Open(0, "", "");
  messages.Script({Answer::Yes});
  const QPoint end = Combo(monitor).List()->viewport()->mapTo(&monitor, EntryCentre(monitor, 2));
  QTest::mouseDClick(monitor.windowHandle(), Qt::LeftButton, {}, end);
  ExpectWritten(monitor, "$D1 end01.pcx 0 3 20 22 257 177\r\n", "$Zend01.pcx\r\n");
}

TEST_F(PictureDialogTest, CancelOrClosingLeavesThePairThatCameIn) {
  Frm_BPCXEDit& cancelled = Open(9, MapMargin, MapPicture);
  Pick(cancelled, 1);
  Type(*cancelled.Get<QLineEdit>("Txt_Left"), "99");
  Click(cancelled, "Btn_Cancel");
  EXPECT_FALSE(cancelled.isVisible());
  EXPECT_EQ(shared.BackgroundCode.MarginLine, MapMargin);
  EXPECT_EQ(shared.BackgroundCode.PictureLine, MapPicture);
  EXPECT_EQ(shared.BackgroundCode.Position, 9);
  EXPECT_EQ(shared.CodeResult, "");

  Frm_BPCXEDit& escaped = Open(0, "", "");
  Pick(escaped, 1);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  EXPECT_FALSE(escaped.isVisible());
  EXPECT_TRUE(shared.BackgroundCode.Empty());
  EXPECT_EQ(shared.CodeResult, "");

  Frm_BPCXEDit& closed = Open(0, MapMargin, MapPicture);
  UserClose(closed);
  QTRY_VERIFY(!closed.isVisible());
  EXPECT_EQ(shared.BackgroundCode.MarginLine, MapMargin);
  EXPECT_EQ(shared.BackgroundCode.PictureLine, MapPicture);
  EXPECT_EQ(shared.CodeResult, "");
}

TEST_F(PictureDialogTest, TheMarginFieldsTakeOnlyCharactersOfTheCodePage) {
  Frm_BPCXEDit& pictures = Open(0, "", "");
  for (const char* margin : MarginFields) {
    QLineEdit* field = pictures.Get<QLineEdit>(margin);
    Type(*field, "1");
    QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(QChar(0x03A9)), Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(QChar(0x00E9)), Qt::NoModifier);
    EXPECT_EQ(field->text(), QString::fromUtf16(u"1\u00E9")) << margin;
  }
}

}  // namespace
}  // namespace quillon::dialogs
