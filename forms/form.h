// The program's windows, built from their layout tables.
//
// Every window is described once, as data (forms/window_layouts.cpp): its
// caption, border, client size, and each control with its kind, caption,
// geometry in twips, place in the tab order and settings, and the list of
// three-dimensional frames drawn on it. One builder turns a table into Qt
// widgets, so all twelve windows follow the same rules for type, colours,
// tab order, access keys, default and cancel buttons and the focus on
// opening. The window units add their behaviour on top of FormDialog and
// FormWindow and find their controls by name with Get.
//
// Building needs nothing but the table: no running program, no shared state,
// no services, so a window can be built and rendered on its own.
#pragma once

#include <QDialog>
#include <QWidget>
#include <span>
#include <string_view>
#include <vector>

#include "forms/window_manager.h"
#include "services/services.h"

class QPainter;
class QPushButton;
class QRadioButton;

namespace quillon::forms {

// Layout units: 15 twips make one pixel at the standard 96-dpi setting.
inline constexpr int TwipsPerPixel = 15;

// To the nearest pixel (the design values are whole pixels).
constexpr int TwipsToPixels(int twips) {
  const int half = TwipsPerPixel / 2;
  return (twips >= 0 ? twips + half : twips - half) / TwipsPerPixel;
}

enum class ControlKind {
  Label,
  CommandButton,
  DropDownList,      // a QComboBox that offers its entries and takes no typing
  SimpleCombo,       // services::SimpleCombo: an edit field with its list always shown
  ListBox,           // QListWidget
  TextBox,           // a one-line QLineEdit without a length limit
  PageBox,           // services::PageEdit, the multi-line page text with a vertical scroll bar
  OptionButton,      // QRadioButton; the option buttons of one window form one group
  FramePlaceholder,  // a hidden widget whose only use is its rectangle, to frame around
  Outline,           // a visible black rectangle outline, 3 pixels wide, inside its rectangle
};

// Settings of a control, or-ed together.
enum ControlFlag : unsigned {
  Disabled = 1u << 0,
  DefaultButton = 1u << 1,  // pressed by Enter
  CancelButton = 1u << 2,   // pressed by Escape and by the user closing the dialog
  RegularType = 1u << 3,    // not bold
  LargeType = 1u << 4,      // 9.75 point instead of 8.25
  Selected = 1u << 5,       // an option button selected at start
  Wraps = 1u << 6,          // a label whose text wraps within its width
  Centered = 1u << 7,       // a label whose text is centred
  Opaque = 1u << 8,         // a label that paints its background
  NoBorder = 1u << 9,       // a text box without its own border
  Teal = 1u << 10,          // teal text
  KeepSelection = 1u << 11, // the selection stays visible while another control has the focus
};

// No place in the tab order: frame placeholders and outlines.
inline constexpr int NoTab = -1;

struct ControlLayout {
  // The objectName; elements of control arrays carry their index, "btn(1)".
  std::string_view name;
  ControlKind kind;
  // A label's or button's caption, a text box's or combo box's text.
  std::string_view caption;
  // Twips, from the top left corner of the client area.
  int left, top, width, height;
  // Position in the tab order, from 0, or NoTab.
  int tab;
  unsigned flags = 0;
};

// A frame drawn on every repaint: around a control, or along the inside edge
// of the client area when `control` is empty.
struct FrameLayout {
  std::string_view control;
  int style;
  int depth;
};

enum class Border {
  FixedSingle,  // the main window: a fixed single-line border and a caption bar
  FixedDialog,  // a dialog: a fixed dialog border and a caption bar
  None,         // neither border nor caption bar
};

enum class Surface { ButtonFace, Black };

struct WindowLayout {
  services::Window window;
  std::string_view caption;
  int width, height;  // client area, twips
  Border border;
  bool systemMenu;
  bool minimizeBox;
  std::span<const ControlLayout> controls;
  std::span<const FrameLayout> frames;
  std::string_view name;  // the window's objectName
  Surface surface = Surface::ButtonFace;
};

const WindowLayout& LayoutOf(services::Window window);
// The twelve windows, in the order of services::Window.
std::span<const WindowLayout> AllLayouts();

// The control of `layout` called `name`, or null.
const ControlLayout* FindControlLayout(const WindowLayout& layout, std::string_view name);

// The control of that name on `form`, or null.
QWidget* FindControl(const QWidget& form, std::string_view name);
[[noreturn]] void MissingControl(const QWidget& form, std::string_view name, const char* type);

// The control of that name, of type T: a missing name or another type is a
// programming fault and ends the program with a message naming both.
template <class T>
T* ControlAs(const QWidget& form, std::string_view name) {
  T* control = qobject_cast<T*>(FindControl(form, name));
  if (control == nullptr) MissingControl(form, name, T::staticMetaObject.className());
  return control;
}

// What the window manager is told the user may do with the window's frame
// and what the frame shows: a caption bar and a border, the system menu with
// its Close command and the minimise box where the layout gives them, no
// maximise box and no resizing; for a window without a border, no frame.
MotifHints MotifHintsOf(const WindowLayout& layout);

// Builds `layout` on `form`: caption, window flags and the window manager's
// hints, fixed client size, surface and type, every control, the tab order
// and the labels' access keys. Used by FormDialog and FormWindow; `form` has
// no controls yet.
void BuildForm(QWidget& form, const WindowLayout& layout);

// Draws the frames of `layout` with `painter`, which paints on `form`.
void PaintFrames(QPainter& painter, const QWidget& form, const WindowLayout& layout);

// Gives the focus to the first control in the tab order that can take it.
void FocusFirstControl(QWidget& form, const WindowLayout& layout);

// A dialog built from its layout. It centres itself when it loads, draws its
// frames on every repaint and, when first shown without a focus set by its
// unit, puts the focus on the first control of its tab order that can take
// it. Enter presses the default button (or the command button that has the
// focus, as on every Windows dialog) and nothing where there is neither.
// Escape presses the cancel button, and so does a close requested by the
// user (Alt+F4, the title bar's close button where there is one): every
// dialog of the program treats that as its cancel button, so the request
// itself is refused and the button is pressed right after it, when its
// handler can close the dialog in any way. A close() called by the program
// closes the dialog as it would any QDialog. A dialog is never left
// minimised (see FormWindow).
class FormDialog : public QDialog {
  Q_OBJECT

 public:
  explicit FormDialog(services::Window window, QWidget* parent = nullptr);
  // A dialog of a layout that is not one of the program's twelve windows;
  // `layout` and the tables it points to outlive the dialog.
  explicit FormDialog(const WindowLayout& layout, QWidget* parent = nullptr);

  template <class T = QWidget>
  T* Get(std::string_view name) const {
    return ControlAs<T>(*this, name);
  }
  const WindowLayout& Layout() const { return layout_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  QPushButton* CancelButton() const;
  bool HasDefaultButton() const;

  const WindowLayout& layout_;
  bool shown_ = false;
};

// A top-level window built the same way (the main window and the splash):
// centred when it loads, frames on every repaint, the focus on its first
// control when first shown. It leaves closing to its owner.
//
// A window whose layout has no minimise box comes back at once when the
// window manager minimises it: some (openbox) offer the button on every
// window whatever they are told, and a minimised modal dialog takes the
// whole program out of sight with it.
class FormWindow : public QWidget {
  Q_OBJECT

 public:
  explicit FormWindow(services::Window window, QWidget* parent = nullptr);
  explicit FormWindow(const WindowLayout& layout, QWidget* parent = nullptr);

  template <class T = QWidget>
  T* Get(std::string_view name) const {
    return ControlAs<T>(*this, name);
  }
  const WindowLayout& Layout() const { return layout_; }

  // Lets the user resize the window, from its layout's size upwards, and
  // maximise it; it still opens at that size. The controls named in
  // `growing` grow right and down with the window, their frames with them;
  // every other control keeps the place its layout gives it. Called before
  // the window is first shown.
  void AllowGrowth(std::vector<std::string_view> growing);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  const WindowLayout& layout_;
  bool shown_ = false;
  std::vector<std::string_view> growing_;
};

// Creates element `index` of the option-button array `arrayName` at run time,
// a copy of element 0 (type, size, colours, enabled) placed below `above`: its
// top is above's top + above's height + 30 twips, its left that of element 0.
// It follows `above` in the tab order, belongs to the window's group of
// option buttons, has no caption yet and is shown with its window.
QRadioButton* AddOptionElement(QWidget& form, std::string_view arrayName, int index,
                               const QRadioButton& above);

}  // namespace quillon::forms
