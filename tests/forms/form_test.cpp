// The twelve windows built from their layout tables, checked against the
// design values in pixels, and the rules every window shares: captions,
// borders, the controls enabled at start, tab order, the focus on opening,
// default and cancel buttons, closing, access keys, option-button arrays.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalSpy>
#include <QSpontaneKeyEvent>
#include <QTest>
#include <QWindow>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "forms/form.h"
#include "forms/look.h"
#include "forms/utility.h"
#include "services/qt/page_edit.h"
#include "services/qt/simple_combo.h"
#include "qt_test_support.h"

namespace quillon::forms {

using services::PageEdit;
using services::SimpleCombo;
namespace {

using quillon::testing::Click;
using quillon::testing::UserClose;

using services::Window;

// Builds a window as its unit does: the main window and the splash as
// FormWindow, every other window as FormDialog.
std::unique_ptr<QWidget> Build(Window window) {
  if (window == Window::Frm_Brief || window == Window::frm_splash)
    return std::make_unique<FormWindow>(window);
  return std::make_unique<FormDialog>(window);
}

// A missing control is recorded as a failure but does not end the test. The null pointer goes back
// to the caller, which has to check it before use.
QWidget* Control(const QWidget& form, std::string_view name) {
  QWidget* control = FindControl(form, name);
  EXPECT_NE(control, nullptr) << form.objectName().toStdString() << " has no " << name;
  return control;
}

template <class T>
T* ControlOf(const QWidget& form, std::string_view name) {
  // qobject_cast passes null through, so a missing control is reported twice: first as missing,
  // then as being of the wrong type.
  T* control = qobject_cast<T*>(Control(form, name));
  EXPECT_NE(control, nullptr) << name << " is not a " << T::staticMetaObject.className();
  return control;
}

void ShowActive(QWidget& window) {
  window.show();
  window.activateWindow();
  // Qt gives out the keyboard focus only in an active window, so the focus tests have to wait for
  // this. A failed ASSERT leaves just this helper; the test that called it goes on.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window)) << window.objectName().toStdString();
}

// The control that holds the keyboard focus: the focus widget or the control
// it is a part of.
std::string FocusedControl(const QWidget& form) {
  // Climbs from the focus widget to the direct child of the form: the edit field inside Cmb_Pcx is
  // reported as "Cmb_Pcx". Without a focus, or with one outside the form, the climb ends at null
  // and gives "(none)".
  QWidget* focus = QApplication::focusWidget();
  while (focus != nullptr && focus->parentWidget() != &form) focus = focus->parentWidget();
  return focus == nullptr ? std::string("(none)") : focus->objectName().toStdString();
}

// The text a control shows.
QString TextOf(QWidget& control) {
  // Access-key ampersands stay in the text, as the expected table writes them too. Kinds without a
  // text, such as the robot list, fall through to the empty string that the table gives for them.
  if (auto* label = qobject_cast<QLabel*>(&control)) return label->text();
  if (auto* button = qobject_cast<QAbstractButton*>(&control)) return button->text();
  if (auto* edit = qobject_cast<QLineEdit*>(&control)) return edit->text();
  if (auto* combo = qobject_cast<SimpleCombo*>(&control)) return combo->Edit()->text();
  if (auto* page = qobject_cast<PageEdit*>(&control)) return page->toPlainText();
  if (auto* list = qobject_cast<QComboBox*>(&control)) return list->currentText();
  return {};
}

class FormTest : public ::testing::Test {
 protected:
  // Done before the first window is built, since controls take their fonts and colours from the
  // application.
  static void SetUpTestSuite() { ApplyProgramLook(*qobject_cast<QApplication*>(qApp)); }
};

// ---- Geometry, names and texts ---------------------------------------------

struct ExpectedControl {
  // The rows of a window are also counted: their number must equal the number of its direct child
  // widgets, so a control added to a layout needs a row here.
  Window window;
  const char* name;
  const char* text;
  int x, y, w, h;  // pixels of the client area
};

// The design values of every control, in pixels (15 twips to a pixel).
const ExpectedControl ExpectedControls[] = {
    {Window::Frm_Brief, "lbl_editmode", "Edit Mode:", 8, 12, 81, 13},
    {Window::Frm_Brief, "Label2", "Scene", 12, 32, 33, 13},
    {Window::Frm_Brief, "Cmb_Scene", "", 16, 48, 65, 21},
    {Window::Frm_Brief, "Label1", "&Page", 12, 72, 37, 13},
    {Window::Frm_Brief, "Cmb_Page", "", 16, 88, 65, 21},
    {Window::Frm_Brief, "Label3", "Briefing", 12, 120, 57, 13},
    {Window::Frm_Brief, "Btn_open", "&Open", 12, 136, 73, 21},
    {Window::Frm_Brief, "Btn_Save", "&Save", 12, 160, 73, 21},
    {Window::Frm_Brief, "btn_new", "&New", 12, 184, 73, 21},
    {Window::Frm_Brief, "Label4", "Edit", 12, 216, 21, 13},
    {Window::Frm_Brief, "Btn_Scene", "S&cene", 12, 232, 73, 21},
    {Window::Frm_Brief, "Btn_Page", "Pa&ge", 12, 256, 73, 21},
    {Window::Frm_Brief, "Btn_Insert", "&Insert Code", 12, 280, 73, 21},
    {Window::Frm_Brief, "Btn_Edit", "&Edit Code", 12, 304, 73, 21},
    {Window::Frm_Brief, "Btn_done", "E&xit", 12, 348, 73, 21},
    {Window::Frm_Brief, "Txt_Edit", "", 96, 8, 489, 361},
    {Window::Frm_BBM, "Label1",
     "An Amiga Interchange Format picture with the extension of BBM. This file should be located "
     "in your HOG file, or pick one from the Descent.Hog",
     4, 4, 245, 41},
    {Window::Frm_BBM, "Cmb_BBM", "(None)", 12, 52, 125, 113},
    {Window::Frm_BBM, "Btn_Ok", "OK", 168, 84, 81, 21},
    {Window::Frm_BBM, "Btn_Cancel", "Cancel", 168, 112, 81, 21},
    {Window::Frm_BBM, "Btn_Delete", "Delete", 168, 140, 81, 21},
    {Window::FRm_Color, "Label1",
     "Remember that Descent uses a 256 color palette, so depending on the background you are "
     "using, your colors may not turn out right.",
     8, 8, 193, 53},
    {Window::FRm_Color, "Opt_Color(0)", "Color 1", 12, 68, 109, 13},
    {Window::FRm_Color, "BTn_OK", "OK", 124, 108, 69, 25},
    {Window::FRm_Color, "BTn_Cancel", "Cancel", 124, 140, 69, 25},
    {Window::FRm_Color, "Btn_Delete", "Delete", 124, 172, 69, 25},
    {Window::Frm_BPCXEDit, "Label1", "Any valid PCX file, located in your HOG or in the Descent HOG.",
     8, 8, 313, 17},
    {Window::Frm_BPCXEDit, "Cmb_Pcx", "", 12, 36, 157, 141},
    {Window::Frm_BPCXEDit, "Label2", "Margins (in pixels for a 320 x 200 screen)", 184, 72, 201, 13},
    {Window::Frm_BPCXEDit, "Shape1", "", 192, 92, 149, 77},
    {Window::Frm_BPCXEDit, "Label3", "&Left", 196, 96, 21, 13},
    {Window::Frm_BPCXEDit, "Txt_Left", "8", 200, 112, 45, 13},
    {Window::Frm_BPCXEDit, "Label4", "&Top", 280, 96, 21, 13},
    {Window::Frm_BPCXEDit, "Txt_Top", "8", 284, 112, 45, 13},
    {Window::Frm_BPCXEDit, "Label5", "&Right", 196, 132, 29, 13},
    {Window::Frm_BPCXEDit, "Txt_Right", "300", 200, 148, 45, 13},
    {Window::Frm_BPCXEDit, "Label6", "&Bottom", 280, 132, 37, 13},
    {Window::Frm_BPCXEDit, "Txt_Bottom", "190", 284, 148, 45, 13},
    {Window::Frm_BPCXEDit, "Btn_Ok", "&OK", 380, 92, 81, 21},
    {Window::Frm_BPCXEDit, "Btn_Cancel", "&Cancel", 380, 120, 81, 21},
    {Window::Frm_BPCXEDit, "Btn_Delete", "&Delete", 380, 148, 81, 21},
    {Window::Frm_Robots, "Lbl_Robot", "(None)", 16, 12, 249, 13},
    {Window::Frm_Robots, "Lst_Bots", "", 16, 44, 249, 132},
    {Window::Frm_Robots, "Btn_Ok", "OK", 292, 92, 81, 21},
    {Window::Frm_Robots, "Btn_Cancel", "Cancel", 292, 120, 81, 21},
    {Window::Frm_Robots, "Btn_Delete", "Delete", 292, 148, 81, 21},
    {Window::Frm_Scene, "Shape1", "", 12, 12, 125, 101},
    {Window::Frm_Scene, "Btn_Delete", "&Delete Scene", 36, 24, 77, 21},
    {Window::Frm_Scene, "Btn_New", "&New Scene", 36, 52, 77, 21},
    {Window::Frm_Scene, "Btn_Cancel", "Cancel", 36, 80, 77, 21},
    {Window::FRm_BInsert, "Btn_Color", "&Color", 8, 12, 89, 21},
    {Window::FRm_BInsert, "Btn_Cursor", "&Flashing Cursor", 8, 40, 89, 21},
    {Window::FRm_BInsert, "Btn_Tab", "&Tab Length", 8, 68, 89, 21},
    {Window::FRm_BInsert, "Btn_Robot", "&Robot Animation", 8, 96, 89, 21},
    {Window::FRm_BInsert, "Btn_Custom", "Custom", 8, 124, 89, 21},
    {Window::FRm_BInsert, "Label1", "Descent 1 Specific", 104, 16, 97, 13},
    {Window::FRm_BInsert, "Pic_d1", "", 108, 32, 105, 65},
    {Window::FRm_BInsert, "Btn_BBM", "Picture", 116, 40, 89, 21},
    {Window::FRm_BInsert, "Btn_Animation", "&Animation", 116, 68, 89, 21},
    {Window::FRm_BInsert, "Label2", "Descent 2 Specific", 224, 16, 97, 13},
    {Window::FRm_BInsert, "Pic_D2", "", 228, 32, 105, 65},
    {Window::FRm_BInsert, "BTn_a", "$A (Unkown)", 236, 40, 89, 21},
    {Window::FRm_BInsert, "Btn_back", "&Background", 236, 68, 89, 21},
    {Window::FRm_BInsert, "Btn_Cancel", "Cancel", 236, 124, 89, 21},
    {Window::Frm_Input, "Caption", "Label1", 12, 16, 137, 93},
    {Window::Frm_Input, "Shape1", "", 156, 12, 85, 57},
    {Window::Frm_Input, "Btn_Ok", "OK", 160, 16, 77, 21},
    {Window::Frm_Input, "Btn_Cancel", "Cancel", 160, 44, 77, 21},
    {Window::Frm_Input, "Txt_Input", "Text1", 16, 120, 221, 13},
    {Window::frm_mode, "Label1", "Briefing for:", -4, 16, 345, 17},
    {Window::frm_mode, "shp_frame", "", 8, 8, 325, 85},
    {Window::frm_mode, "btn(1)", "Descent &1", 28, 44, 81, 33},
    {Window::frm_mode, "btn(2)", "Descent &2", 132, 44, 81, 33},
    {Window::frm_mode, "Btn_Cancel", "Cancel", 236, 44, 81, 33},
    {Window::frm_splash, "Shape1", "", 0, 0, 341, 201},
    {Window::frm_splash, "lbl_ver", "Version", 20, 48, 301, 13},
    {Window::frm_splash, "label1", "", 8, 168, 301, 13},
    {Window::frm_splash, "label2", "", 8, 180, 301, 13},
    {Window::frm_Page, "shp_frame", "", 12, 12, 125, 101},
    {Window::frm_Page, "Btn_Delete", "&Delete Page", 36, 24, 77, 21},
    {Window::frm_Page, "btn_New", "&New Page", 36, 52, 77, 21},
    {Window::frm_Page, "btn_Cancel", "Cancel", 36, 80, 77, 21},
    {Window::frm_newPage, "shp_border", "", 12, 12, 229, 73},
    {Window::frm_newPage, "Label1", "New Page Placement", 24, 20, 105, 13},
    {Window::frm_newPage, "shp_opt", "", 24, 36, 129, 37},
    {Window::frm_newPage, "opt_Placement(0)", "Before Current Page", 28, 40, 121, 13},
    {Window::frm_newPage, "opt_Placement(1)", "After Current Page", 28, 56, 121, 13},
    {Window::frm_newPage, "btn_ok", "OK", 164, 32, 65, 21},
    {Window::frm_newPage, "btn_Cancel", "Cancel", 164, 56, 65, 21},
};

// Goes through the table once, checking each control and counting the rows of each window, and
// then compares the counts with the windows built on the way.
TEST_F(FormTest, EveryControlHasItsNameTextAndPlaceInPixels) {
  std::map<Window, std::unique_ptr<QWidget>> windows;
  std::map<Window, int> counts;
  for (const ExpectedControl& expected : ExpectedControls) {
    // A reference into the map: the first row of a window finds an empty pointer there and builds
    // the window, and later rows use the same one.
    auto& form = windows[expected.window];
    if (!form) form = Build(expected.window);
    // Counted before the control is looked up, so that a missing control also shows as a
    // difference in the final count.
    ++counts[expected.window];
    SCOPED_TRACE(form->objectName().toStdString() + "." + expected.name);
    QWidget* control = Control(*form, expected.name);
    if (control == nullptr) continue;
    // A place may lie outside the client area: Label1 of frm_mode starts at -4 and is 345 wide, so
    // it ends at 341, the right edge of its window.
    EXPECT_EQ(control->geometry(), QRect(expected.x, expected.y, expected.w, expected.h));
    EXPECT_EQ(TextOf(*control).toStdString(), expected.text);
  }
  // Holds only if the table has at least one row for every layout, so a new window cannot be left
  // out unnoticed.
  ASSERT_EQ(windows.size(), AllLayouts().size());
  for (const auto& [window, form] : windows) {
    // Nothing on the window but its table's controls.
    const auto children = form->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    EXPECT_EQ(static_cast<int>(children.size()), counts[window]) << form->objectName().toStdString();
  }
}

TEST_F(FormTest, ControlsAreOfTheirKinds) {
  const std::unique_ptr<QWidget> brief = Build(Window::Frm_Brief);
  EXPECT_NE(ControlOf<PageEdit>(*brief, "Txt_Edit"), nullptr);
  auto* scenes = ControlOf<QComboBox>(*brief, "Cmb_Scene");
  ASSERT_NE(scenes, nullptr);
  EXPECT_FALSE(scenes->isEditable()) << "the scene list takes no typing";
  auto* page = ControlOf<PageEdit>(*brief, "Txt_Edit");
  ASSERT_NE(page, nullptr);
  // The bar stays even when the text is short, so the width left for the text does not change as
  // lines are added.
  EXPECT_EQ(page->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);

  const std::unique_ptr<QWidget> picture = Build(Window::Frm_BPCXEDit);
  EXPECT_NE(ControlOf<SimpleCombo>(*picture, "Cmb_Pcx"), nullptr);
  auto* left = ControlOf<QLineEdit>(*picture, "Txt_Left");
  ASSERT_NE(left, nullptr);
  EXPECT_FALSE(left->hasFrame()) << "the margin fields have no border of their own";

  const std::unique_ptr<QWidget> robots = Build(Window::Frm_Robots);
  EXPECT_NE(ControlOf<QListWidget>(*robots, "Lst_Bots"), nullptr);
  auto* name = ControlOf<QLabel>(*robots, "Lbl_Robot");
  ASSERT_NE(name, nullptr);
  EXPECT_TRUE(name->autoFillBackground()) << "Lbl_Robot paints its background";

  const std::unique_ptr<QWidget> placement = Build(Window::frm_newPage);
  auto* after = ControlOf<QRadioButton>(*placement, "opt_Placement(1)");
  auto* before = ControlOf<QRadioButton>(*placement, "opt_Placement(0)");
  ASSERT_NE(after, nullptr);
  ASSERT_NE(before, nullptr);
  // The second option is the one chosen when the window is built; a user who just presses OK gets
  // it.
  EXPECT_TRUE(after->isChecked());
  EXPECT_FALSE(before->isChecked());
  // A real click, not setChecked(), so that the grouping is tried the way a user would meet it.
  before->click();
  EXPECT_FALSE(after->isChecked()) << "the options of one window form one group";
}

TEST_F(FormTest, OnlyLabelsOfTheRobotDialogAreOpaque) {
  for (const WindowLayout& layout : AllLayouts()) {
    const std::unique_ptr<QWidget> form = Build(layout.window);
    for (QLabel* label : form->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly)) {
      // Both the window and the name must match, so a label of the same name in another window
      // would still have to be transparent.
      const bool robot = layout.window == Window::Frm_Robots && label->objectName() == "Lbl_Robot";
      EXPECT_EQ(label->autoFillBackground(), robot)
          << form->objectName().toStdString() << "." << label->objectName().toStdString();
    }
  }
}

// ---- Windows ----------------------------------------------------------------

struct ExpectedWindow {
  // One row for each window. The size is that of the client area, without title bar and border.
  Window window;
  const char* caption;
  int width, height;  // client area in pixels
  Border border;
  // The system menu flag decides about the close button as well; the minimise button has its own
  // flag.
  bool systemMenu, minimizeBox;
};

const ExpectedWindow ExpectedWindows[] = {
    {Window::Frm_Brief, "Briefing Editor", 595, 378, Border::FixedSingle, true, true},
    {Window::Frm_BBM, "Back Ground Bitmaps", 264, 178, Border::FixedDialog, false, false},
    {Window::FRm_Color, "Color", 211, 208, Border::FixedDialog, false, false},
    {Window::Frm_BPCXEDit, "Background Picture", 469, 195, Border::FixedDialog, false, false},
    {Window::Frm_Robots, "Robot Animations", 394, 191, Border::FixedDialog, false, false},
    {Window::Frm_Scene, "Scene", 150, 125, Border::FixedDialog, false, false},
    {Window::FRm_BInsert, "New Code", 345, 153, Border::FixedDialog, false, false},
    {Window::Frm_Input, "Form1", 256, 155, Border::FixedDialog, true, false},
    {Window::frm_mode, "New Briefing", 341, 102, Border::FixedDialog, false, false},
    {Window::frm_splash, "", 341, 201, Border::None, false, false},
    {Window::frm_Page, "Page", 150, 125, Border::FixedDialog, false, false},
    {Window::frm_newPage, "New Page", 253, 97, Border::FixedDialog, false, false},
};

TEST_F(FormTest, WindowsHaveTheirCaptionFixedSizeAndBorder) {
  for (const ExpectedWindow& expected : ExpectedWindows) {
    const std::unique_ptr<QWidget> form = Build(expected.window);
    SCOPED_TRACE(form->objectName().toStdString());
    EXPECT_EQ(form->windowTitle().toStdString(), expected.caption);
    EXPECT_EQ(form->size(), QSize(expected.width, expected.height));
    // Qt has no single switch for a fixed size: a window cannot be resized when its smallest and
    // its largest size are both its present one.
    EXPECT_EQ(form->minimumSize(), form->size()) << "cannot be resized";
    EXPECT_EQ(form->maximumSize(), form->size()) << "cannot be resized";

    const Qt::WindowFlags flags = form->windowFlags();
    const bool dialog = expected.border == Border::FixedDialog;
    // Qt::Dialog contains the bit of Qt::Window, so testing for Qt::Window alone would accept
    // both. The mask cuts out the whole type for an exact comparison.
    EXPECT_EQ(flags & Qt::WindowType_Mask, dialog ? Qt::Dialog : Qt::Window);
    const bool bare = expected.border == Border::None;
    EXPECT_EQ(flags.testFlag(Qt::FramelessWindowHint), bare);
    EXPECT_EQ(flags.testFlag(Qt::WindowTitleHint), !bare);
    // Without this flag Qt adds the usual title bar buttons by itself, and the hints checked below
    // would not be the layout's alone.
    EXPECT_EQ(flags.testFlag(Qt::CustomizeWindowHint), !bare) << "no hints but those set";
    EXPECT_EQ(flags.testFlag(Qt::WindowSystemMenuHint), expected.systemMenu);
    EXPECT_EQ(flags.testFlag(Qt::WindowCloseButtonHint), expected.systemMenu);
    EXPECT_EQ(flags.testFlag(Qt::WindowMinimizeButtonHint), expected.minimizeBox);
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
  }
}

// What the window manager is told, beyond Qt's own hints: the buttons of the
// layout and no others, and never a resizing frame.
TEST_F(FormTest, TheWindowManagerIsToldOnlyWhatTheLayoutGives) {
  using H = MotifHints;
  // What the bordered windows have in common; the rows below add the menu and the minimise button
  // where the layout has them.
  constexpr unsigned Dialog = H::Border | H::Title;
  // Moving is allowed for every window, even the splash, which has no decorations at all. Closing
  // goes with the system menu, so just Frm_Brief and Frm_Input have it.
  const struct {
    Window window;
    unsigned functions, decorations;
  } cases[] = {
      {Window::Frm_Brief, H::Move | H::Minimize | H::Close, Dialog | H::Menu | H::MinimizeButton},
      {Window::Frm_BBM, H::Move, Dialog},
      {Window::FRm_Color, H::Move, Dialog},
      {Window::Frm_BPCXEDit, H::Move, Dialog},
      {Window::Frm_Robots, H::Move, Dialog},
      {Window::Frm_Scene, H::Move, Dialog},
      {Window::FRm_BInsert, H::Move, Dialog},
      {Window::Frm_Input, H::Move | H::Close, Dialog | H::Menu},
      {Window::frm_mode, H::Move, Dialog},
      {Window::frm_splash, H::Move, 0},
      {Window::frm_Page, H::Move, Dialog},
      {Window::frm_newPage, H::Move, Dialog},
  };
  for (const auto& [window, functions, decorations] : cases) {
    // The hints are worked out from the layout alone, so no window has to be built or shown.
    const MotifHints hints = MotifHintsOf(LayoutOf(window));
    EXPECT_EQ(hints.functions, functions) << LayoutOf(window).name;
    EXPECT_EQ(hints.decorations, decorations) << LayoutOf(window).name;
  }
}

// A window manager may offer a minimise box that the layout does not give
// (openbox offers it on every window): such a window comes back at once.
TEST_F(FormTest, OnlyAWindowWithAMinimiseBoxStaysMinimised) {
  const struct {
    Window window;
    bool staysMinimised;
  } cases[] = {
      {Window::Frm_Brief, true},  {Window::Frm_Scene, false}, {Window::Frm_Input, false},
      {Window::frm_Page, false},  {Window::frm_newPage, false}, {Window::frm_splash, false},
  };
  for (const auto& [window, staysMinimised] : cases) {
    const std::unique_ptr<QWidget> form = Build(window);
    SCOPED_TRACE(form->objectName().toStdString());
    ShowActive(*form);
    form->setWindowState(Qt::WindowMinimized);
    // Still minimised at this point, for every window: the return is not made inside
    // setWindowState() but once events are handled.
    ASSERT_TRUE(form->isMinimized());
    // Two rounds, so that work posted while the first one runs is carried out as well.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(form->isMinimized(), staysMinimised);
    // A window that came back must not have been hidden on the way, and a minimised one still
    // counts as visible in Qt.
    EXPECT_TRUE(form->isVisible());
  }
}

TEST_F(FormTest, OnlyTheControlsThatNeedADocumentStartDisabled) {
  // These controls work on an open briefing. Open, New and Exit are not among them, since they
  // must be usable before there is one.
  const std::set<std::string> disabled = {"Cmb_Scene", "Cmb_Page",  "Txt_Edit",   "Btn_Save",
                                          "Btn_Scene", "Btn_Page", "Btn_Insert", "Btn_Edit"};
  for (const WindowLayout& layout : AllLayouts()) {
    const std::unique_ptr<QWidget> form = Build(layout.window);
    for (QWidget* control : form->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
      const std::string name = control->objectName().toStdString();
      // The set holds bare names, so the window is checked as well; a control of the same name in
      // another window has to start enabled.
      const bool off = layout.window == Window::Frm_Brief && disabled.count(name) != 0;
      EXPECT_EQ(control->isEnabled(), !off) << form->objectName().toStdString() << "." << name;
    }
  }
}

// ---- Tab order and focus ----------------------------------------------------

// The controls of the window's focus chain that take the focus from the
// keyboard, each once, starting with `first`.
std::vector<std::string> FocusChain(QWidget& form, const std::string& first) {
  std::vector<std::string> names;
  // The chain is a ring that runs through the form itself, so the walk starts after the form and
  // ends on coming back to it.
  for (QWidget* w = form.nextInFocusChain(); w != &form; w = w->nextInFocusChain()) {
    // Tests the policy and not whether the widget is enabled, so the main window's disabled
    // controls are listed too.
    if ((w->focusPolicy() & Qt::TabFocus) == 0) continue;
    // A part that takes the focus is named after the control it belongs to, the direct child of
    // the form.
    QWidget* control = w;
    while (control->parentWidget() != &form) control = control->parentWidget();
    const std::string name = control->objectName().toStdString();
    // A control and its inner part can both take the focus and follow each other in the chain;
    // such neighbours become one entry.
    if (names.empty() || names.back() != name) names.push_back(name);
  }
  const auto start = std::find(names.begin(), names.end(), first);
  // The ring may begin anywhere, so it is turned until `first` leads. When `first` is not found,
  // `start` is the end and the rotation changes nothing, which suits a window without any entry.
  std::rotate(names.begin(), start, names.end());
  return names;
}

// The expected order of the keyboard stops in each window. The splash has an empty list, as
// nothing on it takes the focus.
const std::map<Window, std::vector<std::string>> TabOrders = {
    {Window::Frm_Brief,
     {"Cmb_Scene", "Cmb_Page", "Btn_open", "Btn_Save", "btn_new", "Btn_Scene", "Btn_Page",
      "Btn_Insert", "Btn_Edit", "Btn_done", "Txt_Edit"}},
    {Window::Frm_BBM, {"Btn_Ok", "Btn_Cancel", "Btn_Delete", "Cmb_BBM"}},
    {Window::FRm_Color, {"BTn_OK", "BTn_Cancel", "Btn_Delete", "Opt_Color(0)"}},
    {Window::Frm_BPCXEDit,
     {"Cmb_Pcx", "Txt_Left", "Txt_Top", "Txt_Right", "Txt_Bottom", "Btn_Ok", "Btn_Cancel",
      "Btn_Delete"}},
    {Window::Frm_Robots, {"Btn_Ok", "Btn_Cancel", "Btn_Delete", "Lst_Bots"}},
    {Window::Frm_Scene, {"Btn_Delete", "Btn_New", "Btn_Cancel"}},
    {Window::FRm_BInsert,
     {"Btn_Color", "Btn_Cursor", "Btn_Tab", "Btn_Robot", "Btn_Custom", "Btn_BBM", "Btn_Animation",
      "BTn_a", "Btn_back", "Btn_Cancel"}},
    {Window::Frm_Input, {"Txt_Input", "Btn_Ok", "Btn_Cancel"}},
    {Window::frm_mode, {"btn(1)", "btn(2)", "Btn_Cancel"}},
    {Window::frm_splash, {}},
    {Window::frm_Page, {"Btn_Delete", "btn_New", "btn_Cancel"}},
    {Window::frm_newPage, {"opt_Placement(0)", "opt_Placement(1)", "btn_ok", "btn_Cancel"}},
};

TEST_F(FormTest, TheFocusChainFollowsTheTabOrderAndLabelsNeverTakeTheFocus) {
  ASSERT_EQ(TabOrders.size(), AllLayouts().size());
  for (const auto& [window, order] : TabOrders) {
    const std::unique_ptr<QWidget> form = Build(window);
    // front() must not be called on an empty list, so the splash passes an empty name instead.
    EXPECT_EQ(FocusChain(*form, order.empty() ? "" : order.front()), order)
        << form->objectName().toStdString();
  }
}

// Rows listed in another order than their tab order.
const ControlLayout ShuffledControls[] = {
    {"Btn_C", ControlKind::CommandButton, "C", 150, 150, 1200, 375, 3},
    {"Txt_A", ControlKind::TextBox, "a", 150, 600, 1200, 300, 0},
    {"Lbl_B", ControlKind::Label, "&B", 150, 1050, 1200, 195, 1},
    {"Btn_D", ControlKind::CommandButton, "D", 1500, 150, 1200, 375, 4},
    {"Txt_B", ControlKind::TextBox, "b", 1500, 600, 1200, 300, 2},
};
// Sizes are in twips, so the window is 200 by 100 pixels. The last number of each row is its place
// in the tab order: 0 Txt_A, 1 Lbl_B, 2 Txt_B, 3 Btn_C, 4 Btn_D. The layout borrows Frm_Scene's
// id, as it is no window of the program.
const WindowLayout ShuffledLayout{Window::Frm_Scene, "Shuffled", 3000, 1500, Border::FixedDialog,
                                  false, false, ShuffledControls, {}, "Shuffled"};

TEST_F(FormTest, TheTabColumnAndNotTheOrderOfTheRowsMakesTheTabOrder) {
  FormDialog dialog(ShuffledLayout);
  // The label has number 1 but takes no focus, so the order goes from Txt_A straight to Txt_B.
  const std::vector<std::string> expected = {"Txt_A", "Txt_B", "Btn_C", "Btn_D"};
  EXPECT_EQ(FocusChain(dialog, "Txt_A"), expected);
  ShowActive(dialog);
  EXPECT_EQ(FocusedControl(dialog), "Txt_A");
  // Lbl_B has number 1 and Txt_B number 2, so Alt+B leads there. By the order of the rows it would
  // have led to Btn_D, which is listed after the label.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_B, Qt::AltModifier);
  EXPECT_EQ(FocusedControl(dialog), "Txt_B") << "the label leads to the control after it";
}

TEST_F(FormTest, TabMovesThroughTheControlsInTheirOrder) {
  const std::unique_ptr<QWidget> form = Build(Window::Frm_BPCXEDit);
  ShowActive(*form);
  std::vector<std::string> visited{FocusedControl(*form)};
  // The window has eight stops, so eight presses visit each of them and come back to the first;
  // with the starting point that makes nine names.
  for (int i = 0; i < 8; ++i) {
    // The focus widget is asked for again at every step, because a key goes to the widget that has
    // the focus at that moment.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    visited.push_back(FocusedControl(*form));
  }
  const std::vector<std::string> expected = {"Cmb_Pcx", "Txt_Left", "Txt_Top", "Txt_Right",
                                             "Txt_Bottom", "Btn_Ok", "Btn_Cancel", "Btn_Delete",
                                             "Cmb_Pcx"};
  EXPECT_EQ(visited, expected);
}

TEST_F(FormTest, OnOpeningTheFocusIsOnTheFirstControlThatCanTakeIt) {
  // In the main window the Scene and Page lists come first in the tab order but start disabled, so
  // the focus goes on to Btn_open. The splash is left out, having nothing to focus.
  const std::pair<Window, const char*> cases[] = {
      {Window::Frm_Brief, "Btn_open"},        {Window::Frm_BBM, "Btn_Ok"},
      {Window::FRm_Color, "BTn_OK"},          {Window::Frm_BPCXEDit, "Cmb_Pcx"},
      {Window::Frm_Robots, "Btn_Ok"},         {Window::Frm_Scene, "Btn_Delete"},
      {Window::FRm_BInsert, "Btn_Color"},     {Window::Frm_Input, "Txt_Input"},
      {Window::frm_mode, "btn(1)"},           {Window::frm_Page, "Btn_Delete"},
      {Window::frm_newPage, "opt_Placement(0)"},
  };
  for (const auto& [window, expected] : cases) {
    const std::unique_ptr<QWidget> form = Build(window);
    ShowActive(*form);
    EXPECT_EQ(FocusedControl(*form), expected) << form->objectName().toStdString();
  }
  // The simple combo box takes the keyboard in its edit field.
  const std::unique_ptr<QWidget> picture = Build(Window::Frm_BPCXEDit);
  ShowActive(*picture);
  // FocusedControl() names the whole combo box and cannot tell its parts apart, so the edit field
  // is compared directly.
  EXPECT_EQ(QApplication::focusWidget(), ControlOf<SimpleCombo>(*picture, "Cmb_Pcx")->Edit());
}

TEST_F(FormTest, TheFocusOnOpeningSkipsWhatTheUnitDisabledAndKeepsWhatItChose) {
  const std::unique_ptr<QWidget> scene = Build(Window::Frm_Scene);
  // Disabled before showing, as a unit does it: the first control is chosen on opening, and the
  // next in the tab order takes its place.
  Control(*scene, "Btn_Delete")->setEnabled(false);
  ShowActive(*scene);
  EXPECT_EQ(FocusedControl(*scene), "Btn_New");

  FormWindow brief(Window::Frm_Brief);
  // Has to come before setFocus(), as a disabled widget cannot take the focus and the page starts
  // disabled.
  brief.Get("Txt_Edit")->setEnabled(true);
  // Qt remembers a focus set before the window is shown. Opening must keep it and not move on to
  // the first control in the tab order.
  brief.Get("Txt_Edit")->setFocus();
  ShowActive(brief);
  EXPECT_EQ(FocusedControl(brief), "Txt_Edit");
}

// ---- Enter, Escape and closing ------------------------------------------------

// Counts the clicks of every command button of a window.
class ClickRecorder {
 public:
  explicit ClickRecorder(QWidget& form) {
    // Attaches a spy to each button that exists now; a button added later is not recorded. The
    // names are copied here, so reading the result does not touch the buttons.
    for (QPushButton* button : form.findChildren<QPushButton*>())
      spies_.emplace_back(button->objectName().toStdString(),
                          std::make_unique<QSignalSpy>(button, &QPushButton::clicked));
  }
  // The buttons clicked, one entry a click.
  std::vector<std::string> Clicked() const {
    // The names come grouped by button, in the order of the spies and not in the order of the
    // clicks. Two clicks on one button give its name twice.
    std::vector<std::string> clicked;
    for (const auto& [name, spy] : spies_)
      for (int i = 0; i < spy->count(); ++i) clicked.push_back(name);
    return clicked;
  }
  void Clear() {
    // Empties the spies but keeps them connected, so one recorder can serve several steps of a
    // test.
    for (auto& entry : spies_) entry.second->clear();
  }

 private:
  // Held by pointer because a QSignalSpy can be neither copied nor moved, which a growing vector
  // would need.
  std::vector<std::pair<std::string, std::unique_ptr<QSignalSpy>>> spies_;
};

struct KeyCase {
  Window window;
  const char* enter;   // the button Enter presses on opening (the default, or the focused button)
  const char* cancel;  // the button Escape presses
};

// The ten dialogs of the program. Frm_Brief and the splash are missing because they are built as
// FormWindow and not as FormDialog.
const KeyCase KeyCases[] = {
    {Window::Frm_BBM, "Btn_Ok", "Btn_Cancel"},
    {Window::FRm_Color, "BTn_OK", "BTn_Cancel"},
    {Window::Frm_BPCXEDit, "Btn_Ok", "Btn_Cancel"},
    {Window::Frm_Robots, "Btn_Ok", "Btn_Cancel"},
    {Window::Frm_Input, "Btn_Ok", "Btn_Cancel"},
    {Window::frm_newPage, "btn_ok", "btn_Cancel"},
    // No default button: Enter presses the command button that has the focus.
    {Window::Frm_Scene, "Btn_Delete", "Btn_Cancel"},
    {Window::FRm_BInsert, "Btn_Color", "Btn_Cancel"},
    {Window::frm_mode, "btn(1)", "Btn_Cancel"},
    {Window::frm_Page, "Btn_Delete", "btn_Cancel"},
};

TEST_F(FormTest, EnterPressesTheDefaultButtonAndEscapeTheCancelButton) {
  for (const KeyCase& c : KeyCases) {
    FormDialog dialog(c.window);
    SCOPED_TRACE(dialog.objectName().toStdString());
    ShowActive(dialog);
    ClickRecorder clicks(dialog);
    // Sent to the focus widget, as a real key would be: the dialog has to pass it on to the
    // default button where another control has the focus.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // The whole list is compared, so a second click or a click on another button fails as well.
    EXPECT_EQ(clicks.Clicked(), std::vector<std::string>{c.enter});
    // Forgets the click from Enter, so that the next check sees just what Escape did.
    clicks.Clear();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(clicks.Clicked(), std::vector<std::string>{c.cancel});
    // No handler is connected here, so the click changes nothing. The dialog must not close by
    // itself on Escape, as QDialog would otherwise do.
    EXPECT_TRUE(dialog.isVisible()) << "the cancel button's handler decides about closing";
  }
}

TEST_F(FormTest, TheDefaultButtonAnswersEnterWhereverTheFocusIs) {
  FormDialog dialog(Window::Frm_BPCXEDit);
  ShowActive(dialog);
  for (const char* field : {"Txt_Left", "Txt_Bottom"}) {
    dialog.Get(field)->setFocus();
    // A new recorder for each field starts its count at zero.
    ClickRecorder clicks(dialog);
    // The Enter key of the number pad has a key code of its own, Key_Enter and not Key_Return, and
    // must press the default button too.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(clicks.Clicked(), std::vector<std::string>{"Btn_Ok"}) << field;
  }
}

// A dialog that is none of the program's: a text box, a default-less pair of
// buttons and no cancel button.
const ControlLayout BareControls[] = {
    {"Txt_Field", ControlKind::TextBox, "text", 150, 150, 1500, 300, 0},
    {"Btn_One", ControlKind::CommandButton, "One", 150, 600, 1200, 375, 1},
    {"Btn_Two", ControlKind::CommandButton, "Two", 1500, 600, 1200, 375, 2},
};
// Again Frm_Scene's id on a layout made for the test. In twips the window is 3000 by 1500, and the
// last number of each row above is its place in the tab order.
const WindowLayout BareLayout{Window::Frm_Scene, "Bare", 3000, 1500, Border::FixedDialog, false,
                              false, BareControls, {}, "Bare"};

TEST_F(FormTest, WithoutDefaultOrCancelButtonEnterAndEscapeDoNothing) {
  FormDialog dialog(BareLayout);
  ShowActive(dialog);
  // The test rests on this: with the focus on a button, Enter would press that button even without
  // a default.
  ASSERT_EQ(FocusedControl(dialog), "Txt_Field");
  ClickRecorder clicks(dialog);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  EXPECT_TRUE(clicks.Clicked().empty());
  EXPECT_TRUE(dialog.isVisible());
  // Rejected is also the result a dialog starts with, so this shows that nothing accepted it; that
  // it was not closed is shown by the visibility check.
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

TEST_F(FormTest, ClosingADialogPressesItsCancelButton) {
  // Uses the same table as the keys, since a close by the user must press the button that Escape
  // presses. It includes dialogs without a close button, as a window manager may still ask them to
  // close.
  for (const KeyCase& c : KeyCases) {
    FormDialog dialog(c.window);
    SCOPED_TRACE(dialog.objectName().toStdString());
    ShowActive(dialog);
    ClickRecorder clicks(dialog);
    UserClose(dialog);
    // Exactly one click: the request to close is turned into a press of Cancel, which must not
    // happen twice.
    EXPECT_EQ(clicks.Clicked(), std::vector<std::string>{c.cancel});
    EXPECT_TRUE(dialog.isVisible()) << "a cancel button without a handler keeps it open";
  }
}

TEST_F(FormTest, ACancelHandlerCanCloseTheDialogInAnyWay) {
  FormDialog closing(Window::Frm_Input);
  // The handler calls close() while the user's request to close is still being handled. This inner
  // call has to get through and must not press Cancel again.
  QObject::connect(closing.Get<QPushButton>("Btn_Cancel"), &QPushButton::clicked, &closing,
                   &QWidget::close);
  ShowActive(closing);
  UserClose(closing);
  EXPECT_FALSE(closing.isVisible()) << "close() from the handler";

  FormDialog ending(Window::frm_mode);
  // The other way out: reject() called from the click that Escape causes, which must hide the
  // dialog and not be turned back into a press of Cancel.
  QObject::connect(ending.Get<QPushButton>("Btn_Cancel"), &QPushButton::clicked, &ending,
                   &QDialog::reject);
  ShowActive(ending);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  EXPECT_FALSE(ending.isVisible()) << "reject() from the handler";

  // The program's own close() closes without pressing anything.
  FormDialog program(Window::Frm_Scene);
  ShowActive(program);
  ClickRecorder clicks(program);
  // Had this pressed Cancel like a close by the user, the dialog would have stayed open, as no
  // handler is connected.
  program.close();
  EXPECT_FALSE(program.isVisible());
  EXPECT_TRUE(clicks.Clicked().empty());
}

// ---- Access keys ------------------------------------------------------------

TEST_F(FormTest, ALabelsAccessKeyMovesTheFocusToTheControlAfterIt) {
  FormDialog picture(Window::Frm_BPCXEDit);
  ShowActive(picture);
  // The keys are the letters marked in the captions "&Left", "&Top", "&Right" and "&Bottom"; each
  // field is the control that follows its label in the tab order.
  const std::pair<Qt::Key, const char*> margins[] = {
      {Qt::Key_L, "Txt_Left"}, {Qt::Key_T, "Txt_Top"}, {Qt::Key_R, "Txt_Right"},
      {Qt::Key_B, "Txt_Bottom"}};
  for (const auto& [key, field] : margins) {
    ClickRecorder clicks(picture);
    // Each key is sent from the field the last one reached, so the labels have to work wherever
    // the focus is.
    QTest::keyClick(QApplication::focusWidget(), key, Qt::AltModifier);
    EXPECT_EQ(FocusedControl(picture), field);
    // Moving the focus by a label must not press anything, even though the dialog has buttons with
    // access keys of their own.
    EXPECT_TRUE(clicks.Clicked().empty());
  }
}

TEST_F(FormTest, ALabelsAccessKeySkipsControlsThatCannotTakeTheFocus) {
  FormWindow brief(Window::Frm_Brief);
  ShowActive(brief);
  // Moves the focus away from Btn_open, which has it on opening; otherwise the check below would
  // pass even if Alt+P did nothing.
  brief.Get("Btn_done")->setFocus();
  // Before a briefing is open the page list is disabled: the next control that
  // can take the focus gets it, and is not clicked.
  ClickRecorder clicks(brief);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_P, Qt::AltModifier);
  EXPECT_EQ(FocusedControl(brief), "Btn_open");
  EXPECT_TRUE(clicks.Clicked().empty());

  // The target is looked for when the key is pressed and not fixed when the window is built, so
  // enabling the list is enough to make it the target again.
  brief.Get("Cmb_Page")->setEnabled(true);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_P, Qt::AltModifier);
  EXPECT_EQ(FocusedControl(brief), "Cmb_Page");
}

TEST_F(FormTest, AccessKeysAreShownAndNotTheAmpersand) {
  FormDialog picture(Window::Frm_BPCXEDit);
  auto* label = picture.Get<QLabel>("Label3");
  // The buddy is Qt's own link from a label to the control its access key leads to.
  EXPECT_EQ(label->buddy(), picture.Get("Txt_Left"));
  // The label draws "Left" with its L underlined; a literal "&" would make it wider.
  const QFontMetrics metrics(label->font());
  QImage shown(label->size(), QImage::Format_RGB32);
  shown.fill(Qt::white);
  label->render(&shown);
  // The column of the last dark pixel, counted from 0; it stays at -1 until one is found.
  int rightmostInk = -1;
  for (int x = 0; x < shown.width(); ++x)
    for (int y = 0; y < shown.height(); ++y)
      if (qGray(shown.pixel(x, y)) < 128) rightmostInk = std::max(rightmostInk, x);
  // Measured with the label's own font, so the limit moves with the type and is not a fixed number
  // of pixels.
  EXPECT_LE(rightmostInk, metrics.horizontalAdvance("Left"));
}

// ---- Option-button arrays ---------------------------------------------------

TEST_F(FormTest, OptionElementsAreCopiesOfElementZeroStackedBelowEachOther) {
  FormDialog colours(Window::FRm_Color);
  auto* first = colours.Get<QRadioButton>("Opt_Color(0)");
  // Each new element is placed under the one before it, so the loop passes on the last element it
  // made and not element 0.
  const QRadioButton* above = first;
  for (int i = 1; i <= 7; ++i) {
    QRadioButton* option = AddOptionElement(colours, "Opt_Color", i, *above);
    // The element must be found under its array name, such as "Opt_Color(3)", the way a unit looks
    // it up.
    ASSERT_EQ(option, colours.Get<QRadioButton>("Opt_Color(" + std::to_string(i) + ")"));
    // 13 pixels high and 30 twips (2 pixels) apart.
    EXPECT_EQ(option->geometry(), QRect(12, 68 + 15 * i, 109, 13)) << i;
    EXPECT_EQ(option->font(), first->font());
    EXPECT_EQ(option->palette().color(QPalette::Window), first->palette().color(QPalette::Window));
    EXPECT_TRUE(option->autoFillBackground());
    // A copy must not take over the choice, so each new element starts unchecked.
    EXPECT_FALSE(option->isChecked());
    above = option;
  }
  colours.Get<QRadioButton>("Opt_Color(5)")->click();
  EXPECT_FALSE(first->isChecked()) << "every element is in the window's group";

  std::vector<std::string> expected{"BTn_OK", "BTn_Cancel", "Btn_Delete"};
  // The added elements follow element 0 in the order of their numbers, at the end of the tab order
  // after the three buttons.
  for (int i = 0; i <= 7; ++i) expected.push_back("Opt_Color(" + std::to_string(i) + ")");
  EXPECT_EQ(FocusChain(colours, "BTn_OK"), expected);

  ShowActive(colours);
  EXPECT_TRUE(colours.Get("Opt_Color(7)")->isVisible());
}

TEST_F(FormTest, AnOptionElementAddedToAShownWindowIsShown) {
  FormDialog colours(Window::FRm_Color);
  ShowActive(colours);
  // Qt does not show a child that is added to a window already on the screen, so
  // AddOptionElement() has to do that itself.
  QRadioButton* white =
      AddOptionElement(colours, "Opt_Color", 1, *colours.Get<QRadioButton>("Opt_Color(0)"));
  EXPECT_TRUE(white->isVisible());
  EXPECT_EQ(white->geometry(), QRect(12, 83, 109, 13));
}

// ---- Text boxes ---------------------------------------------------------------

bool ShowsSelection(QWidget& control) {
  const QImage image = control.grab().toImage();
  // The colour of the inactive group is taken, which the program's look makes equal to the active
  // one. One pixel of exactly this colour is enough.
  const QColor highlight = control.palette().color(QPalette::Inactive, QPalette::Highlight);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixelColor(x, y) == highlight) return true;
  return false;
}

TEST_F(FormTest, SelectionsStayVisibleWhileAnotherControlHasTheFocus) {
  FormDialog prompt(Window::Frm_Input);
  ShowActive(prompt);
  auto* input = prompt.Get<QLineEdit>("Txt_Input");
  // Order matters: the text is selected while the field has the focus, and then the focus goes to
  // a button, which is the moment a line edit normally drops its selection.
  input->setFocus();
  input->selectAll();
  prompt.Get("Btn_Ok")->setFocus();
  // Checked first, since a field that kept the focus would show its selection in any case and the
  // test would prove nothing.
  ASSERT_FALSE(input->hasFocus());
  EXPECT_EQ(input->selectedText(), "Text1");
  EXPECT_TRUE(ShowsSelection(*input));

  FormWindow brief(Window::Frm_Brief);
  ShowActive(brief);
  auto* page = brief.Get<PageEdit>("Txt_Edit");
  // The page starts disabled until a briefing is open, and a disabled one would not take the
  // focus.
  page->setEnabled(true);
  page->SetBytes("first line\r\nsecond line");
  page->setFocus();
  page->selectAll();
  brief.Get("Btn_open")->setFocus();
  ASSERT_FALSE(page->hasFocus());
  EXPECT_TRUE(page->textCursor().hasSelection());
  // A text area draws its text on its viewport, so the viewport is searched and the scroll bar is
  // left out.
  EXPECT_TRUE(ShowsSelection(*page->viewport()));
}

TEST_F(FormTest, OtherTextBoxesDropTheirSelectionAsUsual) {
  FormDialog picture(Window::Frm_BPCXEDit);
  ShowActive(picture);
  auto* right = picture.Get<QLineEdit>("Txt_Right");
  right->setFocus();
  right->selectAll();
  picture.Get("Btn_Ok")->setFocus();
  // Qt's line edit drops its selection when the focus moves to another control. Keeping it is a
  // property of certain fields, such as Txt_Input, and must not spread to the margin fields.
  EXPECT_FALSE(right->hasSelectedText());
}

TEST_F(FormTest, TextBoxesHaveNoLengthLimit) {
  FormDialog prompt(Window::Frm_Input);
  auto* input = prompt.Get<QLineEdit>("Txt_Input");
  // A QLineEdit cuts its text at 32767 characters unless its limit is raised. 70000 is beyond that
  // and beyond what 16 bits can count.
  const QString longText(70000, QLatin1Char('x'));
  input->setText(longText);
  EXPECT_EQ(input->text().size(), longText.size());
}

// ---- Centring ---------------------------------------------------------------

TEST_F(FormTest, EveryWindowIsCentredOnTheScreenWhenItLoads) {
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  for (const WindowLayout& layout : AllLayouts()) {
    const std::unique_ptr<QWidget> form = Build(layout.window);
    // The windows are not shown here: building one must be enough to place it.
    const QRect outer = form->frameGeometry();
    SCOPED_TRACE(form->objectName().toStdString());
    // Equal margins on both sides, to the pixel that an odd difference leaves.
    const int left = outer.left() - screen.left();
    // QRect::right() is the last column inside the rectangle, so the difference of the two is
    // exactly the number of free columns.
    const int right = screen.right() - outer.right();
    const int top = outer.top() - screen.top();
    const int bottom = screen.bottom() - outer.bottom();
    EXPECT_GE(left, 0);
    // The odd pixel goes to the right: on a screen 1280 wide, a window of 595 leaves 685, which is
    // 342 on the left and 343 on the right.
    EXPECT_TRUE(right == left || right == left + 1) << left << " " << right;
    EXPECT_TRUE(bottom == top || bottom == top + 1) << top << " " << bottom;
  }
}

TEST_F(FormTest, AWindowLargerThanTheScreenGetsANegativePosition) {
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  QWidget window;
  window.resize(screen.width() + 200, screen.height() + 100);
  CenterForm(window);
  const QRect outer = window.frameGeometry();
  // The window is 200 pixels wider than the screen, so half of that, 100 pixels, lies beyond the
  // left edge. The position must not be held at zero, which would show the window off centre.
  EXPECT_EQ(outer.left() - screen.left(), -(outer.width() - screen.width()) / 2);
  EXPECT_LT(outer.left(), screen.left());
  EXPECT_LT(outer.top(), screen.top());
  // Centring moves the window but must not shrink it to the screen.
  EXPECT_EQ(window.size(), QSize(screen.width() + 200, screen.height() + 100));
}

// ---- Lookup -----------------------------------------------------------------

TEST_F(FormTest, GetFindsControlsByNameAndType) {
  FormDialog mode(Window::frm_mode);
  EXPECT_EQ(mode.Get<QPushButton>("btn(2)")->text(), "Descent &2");
  // FindControl() answers null for an unknown name, so it suits a question such as this one; Get()
  // ends the program instead.
  EXPECT_EQ(FindControl(mode, "btn(0)"), nullptr) << "the array btn has no element 0";
  EXPECT_EQ(mode.Layout().window, Window::frm_mode);
  FormWindow splash(Window::frm_splash);
  EXPECT_EQ(splash.Get<QLabel>("lbl_ver")->text(), "Version");
}

TEST_F(FormTest, AMissingControlOrAnotherTypeIsAProgrammingFault) {
  // A death test runs its statement in a child process. This style starts the test program afresh
  // for it instead of just forking, which matters when other threads may be running, as they can
  // under Qt.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  FormDialog mode(Window::frm_mode);
  // The expected text is a regular expression, so the brackets of the control's name need a
  // backslash.
  EXPECT_DEATH(mode.Get("btn(3)"), "frm_mode has no control btn\\(3\\)");
  // Here the control exists but is a button. The message has to name the type asked for, which
  // tells this fault from a misspelt name.
  EXPECT_DEATH(mode.Get<QLabel>("Btn_Cancel"), "Btn_Cancel of type QLabel");
}

// With 15 twips to a pixel, 7 is 0.47 and gives 0, 8 is 0.53 and gives 1, and 23 is 1.53 and gives
// 2. Negative values mirror the positive ones, which controls placed left of the window's edge
// need. An exact half cannot occur, as 15 is odd.
TEST(TwipsToPixels, RoundsToTheNearestPixel) {
  const std::pair<int, int> cases[] = {{0, 0},   {15, 1},   {8925, 595}, {-60, -4},
                                       {7, 0},   {8, 1},    {22, 1},     {23, 2},
                                       {-7, 0},  {-8, -1}};
  for (const auto& [twips, pixels] : cases) EXPECT_EQ(TwipsToPixels(twips), pixels) << twips;
}

}  // namespace
}  // namespace quillon::forms
