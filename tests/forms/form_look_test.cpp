// The program's look: the style, the grey and black surfaces, the type of
// every control, and every caption fitting its control in that type.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QStyleOptionComboBox>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/codes.h"
#include "words/program.h"
#include "dialogs/names.h"
#include "forms/form.h"
#include "forms/look.h"
#include "services/qt/simple_combo.h"

namespace quillon::forms {

using services::SimpleCombo;
namespace {

using services::Window;

// Both classes come back as a plain QWidget, so a loop over AllLayouts() can treat the main
// window, the splash and the dialogs alike.
std::unique_ptr<QWidget> Build(Window window) {
  if (window == Window::Frm_Brief || window == Window::frm_splash)
    return std::make_unique<FormWindow>(window);
  return std::make_unique<FormDialog>(window);
}

// The size goes along because a string_view need not end in a null character.
QString Latin1(std::string_view text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

class LookTest : public ::testing::Test {
 protected:
  // The look is set on the application once, before the first test builds a window; the fonts,
  // palettes and pixels read below depend on it. It needs a full QApplication, as the cast gives
  // null for any lesser application object.
  static void SetUpTestSuite() { ApplyProgramLook(*qobject_cast<QApplication*>(qApp)); }
};

TEST_F(LookTest, TheProgramHasTheClassicStyleSurfaceAndType) {
  EXPECT_EQ(QApplication::style()->name().toLower(), "windows");
  const QPalette palette = QApplication::palette();
  EXPECT_EQ(palette.color(QPalette::Window), QColor(192, 192, 192));
  EXPECT_EQ(palette.color(QPalette::Button), QColor(192, 192, 192));
  EXPECT_EQ(palette.color(QPalette::Inactive, QPalette::Highlight),
            palette.color(QPalette::Active, QPalette::Highlight))
      << "a selection looks the same without the focus";
  // QFontInfo tells which font was really matched, not which was asked for, so a machine without
  // Liberation Sans fails here instead of passing with a substitute.
  const QFontInfo type(QApplication::font());
  EXPECT_EQ(type.family(), "Liberation Sans");
  EXPECT_EQ(type.pixelSize(), 11);
  EXPECT_TRUE(type.bold());
}

TEST_F(LookTest, TypeIsSetInPixels) {
  // 8.25 and 9.75 point at 96 dpi, whatever dpi the screen reports.
  EXPECT_EQ(ProgramFont().pixelSize(), 11);
  // A point is 1/72 inch, so 9.75 points make 9.75 * 96 / 72 = 13 pixels, and 8.25 points make 11.
  EXPECT_EQ(ProgramFont(TypeWeight::Bold, TypeSize::Large).pixelSize(), 13);
  // Qt answers -1 for the point size of a font that was sized in pixels, so this shows that no
  // point size is left for the screen's dpi to scale.
  EXPECT_EQ(ProgramFont().pointSize(), -1);
  EXPECT_FALSE(ProgramFont(TypeWeight::Regular).bold());
}

TEST_F(LookTest, EveryControlHasTheTypeOfItsRow) {
  // The exceptions, as "window.control": a control in neither set must be bold and 11 pixels high.
  // A control given another type in its layout needs an entry here.
  const std::set<std::string> regular = {"Frm_Brief.Cmb_Scene", "Frm_Brief.Cmb_Page"};
  const std::set<std::string> large = {"Frm_Input.Caption", "frm_mode.Label1"};
  for (const WindowLayout& layout : AllLayouts()) {
    const std::unique_ptr<QWidget> form = Build(layout.window);
    // Direct children are the controls of the layout; the inner parts of a control, such as a
    // combo box's edit field, are left out.
    for (QWidget* control : form->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
      const std::string name =
          form->objectName().toStdString() + "." + control->objectName().toStdString();
      const QFontInfo type(control->font());
      EXPECT_EQ(type.family(), "Liberation Sans") << name;
      EXPECT_EQ(type.pixelSize(), large.count(name) != 0 ? 13 : 11) << name;
      EXPECT_EQ(type.bold(), regular.count(name) == 0) << name;
    }
  }
}

TEST_F(LookTest, WindowsAreButtonFaceGreyAndTheSplashIsBlack) {
  FormDialog scene(Window::Frm_Scene);
  // Frm_Scene's controls start at (12, 12), so the point (5, 5) shows the bare window.
  EXPECT_EQ(scene.grab().toImage().pixelColor(5, 5), QColor(192, 192, 192));
  FormWindow splash(Window::frm_splash);
  // This point lies between the version label, which ends at y 60, and the lower labels, which
  // start at y 168.
  EXPECT_EQ(splash.grab().toImage().pixelColor(170, 100), QColor(0, 0, 0));
}

// The Scene and Page lists: an enabled list's field in the window colour,
// white, its arrow button in the button face; a disabled list's field grey.
TEST_F(LookTest, DropDownListsShowTheirFieldInTheWindowColourWhenEnabled) {
  const QColor white(255, 255, 255);
  const QColor grey(192, 192, 192);
  struct Case {
    const char* name;
    bool enabled;
    QColor field;
  };
  for (const Case& c : {Case{"Cmb_Scene", true, white}, Case{"Cmb_Page", true, white}, Case{"Cmb_Scene", false, grey},
                        Case{"Cmb_Page", false, grey}}) {
    SCOPED_TRACE(std::string(c.name) + (c.enabled ? " enabled" : " disabled"));
    // A new window for each case, so that enabling or disabling a list in one case does not carry
    // over to the next.
    FormWindow main(Window::Frm_Brief);
    auto* list = main.Get<QComboBox>(c.name);
    list->setEnabled(c.enabled);
    QStyleOptionComboBox option;
    option.initFrom(list);
    option.rect = list->rect();
    // The style itself is asked where the field and the arrow button lie, so the sampled points
    // follow its measures and are not fixed numbers.
    const QRect field = list->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, list);
    const QRect arrow = list->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, list);
    const QImage image = list->grab().toImage();
    EXPECT_EQ(image.pixelColor(field.right() - 2, field.center().y()), c.field);
    // Sampled near the button's corner, away from the arrow drawn in its middle.
    EXPECT_EQ(image.pixelColor(arrow.left() + 2, arrow.top() + 2), grey) << "the arrow button";
  }
}

TEST_F(LookTest, SplashLabelsAreTransparentAndTeal) {
  FormWindow splash(Window::frm_splash);
  auto* version = splash.Get<QLabel>("lbl_ver");
  version->setText("Version 1.02");
  const QImage image = splash.grab().toImage();
  int teal = 0;
  // The label's place within the splash: the image is of the whole window, so the black behind the
  // label is tested together with its text.
  const QRect area = version->geometry();
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) {
      const QColor c = image.pixelColor(x, y);
      // Black shows through; the text is teal, its edges blend teal into black.
      EXPECT_EQ(c.red(), 0) << x << "," << y;
      EXPECT_EQ(c.green(), c.blue()) << x << "," << y;
      if (c == QColor(0, 128, 128)) ++teal;
    }
  // A label that draws nothing would pass all the checks in the loop; one pixel of full teal
  // proves that text was drawn.
  EXPECT_GT(teal, 0);
}

TEST_F(LookTest, TheSplashOutlineIsThreePixelsInsideTheWindowsEdge) {
  FormWindow splash(Window::frm_splash);
  // On grey the black outline shows.
  QPalette palette = splash.palette();
  palette.setColor(QPalette::Window, QColor(192, 192, 192));
  splash.setPalette(palette);
  const QImage image = splash.grab().toImage();
  const QColor black(0, 0, 0);
  const QColor grey(192, 192, 192);
  const int right = splash.width() - 1;
  const int bottom = splash.height() - 1;
  // The splash is 341 pixels wide, so the columns checked are 0, 1, 2 and 340, 339, 338. Row 100
  // and column 150 keep clear of the labels.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(image.pixelColor(i, 100), black) << i;
    EXPECT_EQ(image.pixelColor(right - i, 100), black) << i;
    EXPECT_EQ(image.pixelColor(150, i), black) << i;
    EXPECT_EQ(image.pixelColor(150, bottom - i), black) << i;
  }
  // The fourth pixel from each edge must be grey again, or the outline would be thicker than three
  // pixels.
  EXPECT_EQ(image.pixelColor(3, 100), grey);
  EXPECT_EQ(image.pixelColor(right - 3, 100), grey);
  EXPECT_EQ(image.pixelColor(150, 3), grey);
  EXPECT_EQ(image.pixelColor(150, bottom - 3), grey);
}

// ---- Captions fit -----------------------------------------------------------

// The text as drawn: an access key's "&" is not shown.
QString Drawn(QString caption) {
  // Only the first ampersand goes: "&Open" is measured as "Open". Left in, it would make a caption
  // that fits seem too wide.
  const auto amp = caption.indexOf(QLatin1Char('&'));
  if (amp >= 0) caption.remove(amp, 1);
  return caption;
}

// Where the control draws its caption or text.
QRect TextRoom(QWidget& control) {
  // A label's contents rectangle leaves out its frame and margins.
  if (auto* label = qobject_cast<QLabel*>(&control)) return label->contentsRect();
  if (auto* button = qobject_cast<QPushButton*>(&control)) {
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    // initFrom() copies the state common to all widgets but not these button features. A style can
    // keep room for the frame of a default button, so without them the rectangle could differ from
    // the one used for drawing.
    if (button->autoDefault()) option.features |= QStyleOptionButton::AutoDefaultButton;
    if (button->isDefault()) option.features |= QStyleOptionButton::DefaultButton;
    return button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
  }
  if (auto* option = qobject_cast<QRadioButton*>(&control)) {
    QStyleOptionButton style;
    style.initFrom(option);
    style.text = option->text();
    return option->style()->subElementRect(QStyle::SE_RadioButtonContents, &style, option);
  }
  if (auto* edit = qobject_cast<QLineEdit*>(&control)) {
    // A line edit keeps 2 pixels free on either side of its text, inside its frame.
    const int frame = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) : 0;
    return edit->rect().adjusted(frame + 2, frame, -frame - 2, -frame);
  }
  // Kinds without a rule above count with their whole area.
  return control.rect();
}

// Why `text` does not fit `control`, or empty when it fits.
std::string Misfit(QWidget& control, const QString& text) {
  // The result is a text and not a bool, so that comparing it with "" prints the needed and the
  // given size when a caption does not fit.
  const QRect room = TextRoom(control);
  const QFontMetricsF metrics(control.font());
  const auto* label = qobject_cast<QLabel*>(&control);
  if (label != nullptr && label->wordWrap()) {
    // The text is wrapped at the room's width. Too many lines make the result too high; a single
    // word longer than the line makes it too wide, so both are compared.
    const QRectF needed = metrics.boundingRect(QRectF(room), Qt::TextWordWrap, text);
    if (needed.height() > room.height() || needed.width() > room.width())
      return "wrapped it needs " + std::to_string(needed.width()) + " by " +
             std::to_string(needed.height()) + " of " + std::to_string(room.width()) + " by " +
             std::to_string(room.height());
    return {};
  }
  // Unwrapped text must fit on one line: its advance across and the font's full line height down,
  // whatever letters it has.
  const double width = metrics.horizontalAdvance(text);
  if (width > room.width() || metrics.height() > room.height())
    return "it needs " + std::to_string(width) + " by " + std::to_string(metrics.height()) +
           " of " + std::to_string(room.width()) + " by " + std::to_string(room.height());
  return {};
}

// QAbstractButton covers command and option buttons alike. The text is returned with its
// ampersand, and other kinds give an empty string, which the caller skips.
QString CaptionOf(QWidget& control) {
  if (auto* label = qobject_cast<QLabel*>(&control)) return label->text();
  if (auto* button = qobject_cast<QAbstractButton*>(&control)) return button->text();
  if (auto* edit = qobject_cast<QLineEdit*>(&control)) return edit->text();
  return {};
}

TEST_F(LookTest, EveryCaptionFitsItsControl) {
  int checked = 0;
  for (const WindowLayout& layout : AllLayouts()) {
    const std::unique_ptr<QWidget> form = Build(layout.window);
    for (QWidget* control : form->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
      QWidget* shown = control;
      // A simple combo box shows its text in its inner edit field, so that field is measured, with
      // its own font and frame.
      if (auto* combo = qobject_cast<SimpleCombo*>(control)) shown = combo->Edit();
      const QString caption = CaptionOf(*shown);
      if (caption.isEmpty()) continue;
      ++checked;
      EXPECT_EQ(Misfit(*shown, Drawn(caption)), "")
          << form->objectName().toStdString() << "." << control->objectName().toStdString()
          << ": " << caption.toStdString();
    }
  }
  // Guards against a run in which every control was skipped and nothing was measured.
  EXPECT_GT(checked, 0);
}

// The layouts hold only the texts a window starts with. Names filled in while the program runs are
// measured here against the control that will show them.
TEST_F(LookTest, TheTextsTheWindowsShowLaterFitToo) {
  FormDialog colours(Window::FRm_Color);
  // Element 0 stands for the whole array, as the elements added later have its size and font.
  auto* option = colours.Get<QRadioButton>("Opt_Color(0)");
  for (const std::int16_t mode : {std::int16_t{1}, std::int16_t{2}})
    for (const std::string_view name : dialogs::ColorNames(mode))
      EXPECT_EQ(Misfit(*option, Latin1(name)), "") << name;

  FormDialog robots(Window::Frm_Robots);
  auto* robot = robots.Get<QLabel>("Lbl_Robot");
  for (const std::int16_t mode : {std::int16_t{1}, std::int16_t{2}})
    for (const std::string_view name : dialogs::RobotNames(mode))
      EXPECT_EQ(Misfit(*robot, Latin1(name)), "") << name;

  FormDialog bitmaps(Window::Frm_BBM);
  QLineEdit* bitmap = bitmaps.Get<SimpleCombo>("Cmb_BBM")->Edit();
  // These names go into the edit field when one is picked, so the field's room counts and not that
  // of the list below it.
  for (const std::string_view name : dialogs::BitmapNames)
    EXPECT_EQ(Misfit(*bitmap, Latin1(name)), "") << name;

  FormDialog pictures(Window::Frm_BPCXEDit);
  QLineEdit* picture = pictures.Get<SimpleCombo>("Cmb_Pcx")->Edit();
  for (const std::string_view name : dialogs::PictureNames)
    EXPECT_EQ(Misfit(*picture, Latin1(name)), "") << name;

  FormWindow splash(Window::frm_splash);
  // The number comes from the program's own version text, so a longer version that outgrows the
  // label fails here.
  EXPECT_EQ(Misfit(*splash.Get("lbl_ver"), "Version " + Latin1(words::VersionText)), "");

  FormWindow brief(Window::Frm_Brief);
  for (const char* mode : {"Edit Mode: D1", "Edit Mode: D2"})
    EXPECT_EQ(Misfit(*brief.Get("lbl_editmode"), mode), "") << mode;
}

TEST_F(LookTest, ACaptionTooLongForItsControlIsCaught) {
  // The check itself: a caption a few letters too long does not pass.
  FormDialog placement(Window::frm_newPage);
  // "New Page Placement" fits this label, as the test of all captions shows; three more characters
  // must be reported, or that test would prove nothing.
  EXPECT_NE(Misfit(*placement.Get("Label1"), "New Page Placement!!!"), "");
  FormDialog insert(Window::FRm_BInsert);
  EXPECT_NE(Misfit(*insert.Get("Btn_Robot"), "Robot Animations!"), "");
}

}  // namespace
}  // namespace quillon::forms
