/*
 * Turns a layout table into live Qt widgets and gives dialogs and windows their shared behaviour.
 * BuildForm sets up the window, makes each control as a direct child named after its table entry,
 * and only then links the tab order and the access keys, because those steps look the widgets up
 * by name. The FormDialog and FormWindow constructors build first and centre afterwards. From then
 * on the same table, held by reference, drives the painting of frames, the first focus and the
 * handling of keys, close requests and minimising, so it must outlive the window.
 */
#include "forms/form.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <algorithm>
#include <limits>
#include <string>

#include "forms/frames.h"
#include "forms/look.h"
#include "forms/utility.h"
#include "services/qt/drop_down_list.h"
#include "services/qt/page_edit.h"
#include "services/qt/simple_combo.h"

namespace quillon::forms {

namespace {

// The program's texts are one byte a character.
QString ToQString(std::string_view text) {
  // The length is passed along because a string_view need not end in a null character.
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

bool Has(const ControlLayout& control, unsigned flag) { return (control.flags & flag) != 0; }

bool TakesFocus(ControlKind kind) {
  return kind != ControlKind::Label && kind != ControlKind::FramePlaceholder &&
         kind != ControlKind::Outline;
}

// The widget inside `control` that takes the keyboard: the control itself,
// its focus proxy, or for a control made of parts the first part that takes
// the focus from the keyboard.
QWidget* KeyboardPart(QWidget& control) {
  // A control with a focus proxy can be returned as it is: Qt hands its setFocus on to the proxy.
  if (control.focusProxy() != nullptr || (control.focusPolicy() & Qt::TabFocus) != 0)
    return &control;
  // The focus chain is a ring through the widgets of the window, so the walk stops at the first
  // widget outside `control` or on coming back to it.
  for (QWidget* w = control.nextInFocusChain(); w != &control && control.isAncestorOf(w);
       w = w->nextInFocusChain()) {
    if ((w->focusPolicy() & Qt::TabFocus) != 0) return w;
  }
  // With no part that takes Tab, the control itself is the answer, so callers never get null.
  return &control;
}

// isVisibleTo asks whether the control would show if the form did, so the answer is also right
// before the form is on screen.
bool CanTakeFocus(const QWidget& control, const QWidget& form) {
  return control.isEnabled() && control.isVisibleTo(&form);
}

// The controls that take the focus, in tab order.
std::vector<const ControlLayout*> FocusOrder(const WindowLayout& layout) {
  std::vector<const ControlLayout*> ordered;
  for (const ControlLayout& control : layout.controls)
    if (control.tab != NoTab && TakesFocus(control.kind)) ordered.push_back(&control);
  // Controls with equal tab numbers keep their order in the table.
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const ControlLayout* a, const ControlLayout* b) { return a->tab < b->tab; });
  return ordered;
}

// The controls must already be built on `form`: a name that is not found puts a null in the list,
// and callers dereference the entries.
std::vector<QWidget*> Widgets(const QWidget& form, std::span<const ControlLayout* const> controls) {
  std::vector<QWidget*> widgets;
  for (const ControlLayout* control : controls) widgets.push_back(FindControl(form, control->name));
  return widgets;
}

// A label whose access key moves the focus to the control after it in the
// tab order, or, when that one cannot take the focus, to the next one that
// can, as on Windows. (A QLabel's own buddy would take the focus only when
// the buddy can, and would also click a button.)
class AccessKeyLabel : public QLabel {
 public:
  AccessKeyLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {}

  void SetFollowers(std::vector<QWidget*> followers) {
    followers_ = std::move(followers);
    // A QLabel registers the access key in its text only when it has a buddy. The buddy serves
    // that purpose alone, since event() decides where the focus goes.
    if (!followers_.empty()) setBuddy(followers_.front());
  }

 protected:
  // The key is used up even when no follower can take the focus; passing it to QLabel would act on
  // the buddy.
  bool event(QEvent* event) override {
    if (event->type() != QEvent::Shortcut) return QLabel::event(event);
    for (QWidget* control : followers_) {
      if (CanTakeFocus(*control, *window())) {
        KeyboardPart(*control)->setFocus(Qt::ShortcutFocusReason);
        break;
      }
    }
    return true;
  }

 private:
  // The controls that take the focus, in tab order from the one after the label.
  std::vector<QWidget*> followers_;
};

// A one-line text box that keeps its selection, and shows it, while another
// control has the focus. (A QLineEdit drops its selection when it loses the focus.)
class KeepSelectionLineEdit : public QLineEdit {
 public:
  using QLineEdit::QLineEdit;

 protected:
  void focusOutEvent(QFocusEvent* event) override {
    // The selection and the caret's side must be read before the base handler runs, as that may
    // clear them.
    const int start = selectionStart();
    const int length = selectionLength();
    const bool caretAtStart = cursorPosition() == start;
    QLineEdit::focusOutEvent(event);
    // Nothing is put back when nothing was selected, or when the base handler left the selection
    // standing.
    if (start < 0 || length <= 0 || hasSelectedText()) return;
    // setSelection leaves the caret at the end it counts towards. With characters 2 to 4 selected
    // and the caret at 2, start is 2 and length 3, so setSelection(5, -3) brings the caret back to
    // 2.
    if (caretAtStart)
      setSelection(start + length, -length);
    else
      setSelection(start, length);
  }
};

// The splash window's outline: black, 3 pixels wide, inside its rectangle.
class OutlineWidget : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override {
    constexpr int Width = 3;
    QPainter painter(this);
    const QColor black(0, 0, 0);
    painter.fillRect(0, 0, width(), Width, black);
    painter.fillRect(0, height() - Width, width(), Width, black);
    painter.fillRect(0, 0, Width, height(), black);
    painter.fillRect(width() - Width, 0, Width, height(), black);
  }
};

QFont FontOf(const ControlLayout& control) {
  return ProgramFont(Has(control, RegularType) ? TypeWeight::Regular : TypeWeight::Bold,
                     Has(control, LargeType) ? TypeSize::Large : TypeSize::Normal);
}

void SetTextColour(QWidget& widget, const QColor& colour) {
  QPalette palette = widget.palette();
  // All three groups are set so that the colour stays the same when the window is inactive or the
  // control disabled.
  for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
    palette.setColor(group, QPalette::WindowText, colour);
  widget.setPalette(palette);
}

// A box border of one black line, the border of Windows 3.x text and list boxes.
void SetLineBorder(QFrame& frame) {
  frame.setFrameStyle(QFrame::Box | QFrame::Plain);
  frame.setLineWidth(1);
}

// The new widget is a child of `form`, which owns it. Only what depends on the kind is set here;
// BuildForm adds the name, geometry, font, colour and enabled state for all kinds alike.
QWidget* MakeControl(QWidget& form, const ControlLayout& control) {
  const QString caption = ToQString(control.caption);
  switch (control.kind) {
    case ControlKind::Label: {
      auto* label = new AccessKeyLabel(caption, &form);
      // Keeps QLabel from guessing that a caption with tags in it is rich text.
      label->setTextFormat(Qt::PlainText);
      label->setAlignment((Has(control, Centered) ? Qt::AlignHCenter : Qt::AlignLeft) |
                          Qt::AlignTop);
      label->setWordWrap(Has(control, Wraps));
      label->setAutoFillBackground(Has(control, Opaque));
      return label;
    }
    case ControlKind::CommandButton: {
      auto* button = new QPushButton(caption, &form);
      // Enter presses the command button that has the focus, in every window.
      button->setAutoDefault(true);
      button->setDefault(Has(control, DefaultButton));
      return button;
    }
    case ControlKind::DropDownList: {
      return new services::DropDownList(&form);
    }
    case ControlKind::SimpleCombo: {
      auto* combo = new services::SimpleCombo(&form);
      combo->Edit()->setText(caption);
      return combo;
    }
    case ControlKind::ListBox: {
      auto* list = new QListWidget(&form);
      SetLineBorder(*list);
      return list;
    }
    case ControlKind::TextBox: {
      QLineEdit* edit = Has(control, KeepSelection) ? new KeepSelectionLineEdit(&form)
                                                    : new QLineEdit(&form);
      // QLineEdit starts with a limit of 32767 characters and cuts longer text, so the limit is
      // lifted before the text is set.
      edit->setMaxLength(std::numeric_limits<int>::max());
      edit->setText(caption);
      edit->setFrame(!Has(control, NoBorder));
      return edit;
    }
    case ControlKind::PageBox: {
      auto* page = new services::PageEdit(&form);
      page->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
      page->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
      page->setLineWrapMode(QPlainTextEdit::WidgetWidth);
      SetLineBorder(*page);
      if (!caption.isEmpty()) page->setPlainText(caption);
      return page;
    }
    case ControlKind::OptionButton: {
      auto* option = new QRadioButton(caption, &form);
      option->setAutoFillBackground(true);
      // Option buttons with the same parent exclude each other, so if two were flagged the later
      // one in the table would stay selected.
      option->setChecked(Has(control, Selected));
      return option;
    }
    case ControlKind::FramePlaceholder: {
      auto* placeholder = new QWidget(&form);
      placeholder->setAttribute(Qt::WA_TransparentForMouseEvents);
      // An explicit hide outlasts the form's own show, while the geometry stays readable for
      // DrawControlFrame.
      placeholder->hide();
      return placeholder;
    }
    case ControlKind::Outline: {
      auto* outline = new OutlineWidget(&form);
      outline->setAttribute(Qt::WA_TransparentForMouseEvents);
      return outline;
    }
  }
  // Reached only with a value outside ControlKind, since every enumerator returns above.
  return nullptr;
}

Qt::WindowFlags FlagsOf(const QWidget& form, const WindowLayout& layout) {
  // setWindowFlags replaces the window type too, so the type has to be part of the result.
  const Qt::WindowFlags type = qobject_cast<const QDialog*>(&form) ? Qt::Dialog : Qt::Window;
  if (layout.border == Border::None) return type | Qt::FramelessWindowHint;
  // CustomizeWindowHint switches off Qt's default title bar buttons, leaving just those added
  // here.
  Qt::WindowFlags flags = type | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::MSWindowsFixedSizeDialogHint;
  // The system menu holds the Close command.
  if (layout.systemMenu) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  if (layout.minimizeBox) flags |= Qt::WindowMinimizeButtonHint;
  return flags;
}

// A window whose layout gives it no minimise box is restored when it has
// been minimised, once the window system's state change is through.
void KeepFromMinimised(QWidget& form, const WindowLayout& layout, const QEvent& event) {
  if (event.type() != QEvent::WindowStateChange || layout.minimizeBox || !form.isMinimized()) return;
  // The form is the timer's context, so destroying it first cancels the call. The state is tested
  // again because the window may have been restored in between.
  QTimer::singleShot(0, &form, [&form] {
    if (form.isMinimized()) form.setWindowState(form.windowState() & ~Qt::WindowMinimized);
  });
}

}  // namespace

// A system menu without a minimise box, for example, gives the functions Move and Close and the
// decorations Border, Title and Menu.
MotifHints MotifHintsOf(const WindowLayout& layout) {
  using H = MotifHints;
  if (layout.border == Border::None) return {H::Move, 0};
  MotifHints hints{H::Move, H::Border | H::Title};
  if (layout.systemMenu) {
    hints.functions |= H::Close;
    hints.decorations |= H::Menu;
  }
  if (layout.minimizeBox) {
    hints.functions |= H::Minimize;
    hints.decorations |= H::MinimizeButton;
  }
  return hints;
}

// Names are compared exactly and the first match wins. The result points into the table and is
// valid as long as the table is.
const ControlLayout* FindControlLayout(const WindowLayout& layout, std::string_view name) {
  const auto found = std::find_if(layout.controls.begin(), layout.controls.end(),
                                  [name](const ControlLayout& c) { return c.name == name; });
  return found == layout.controls.end() ? nullptr : &*found;
}

// Only direct children are searched, so the inner parts of a composite control cannot be mistaken
// for a control of the form.
QWidget* FindControl(const QWidget& form, std::string_view name) {
  return form.findChild<QWidget*>(ToQString(name), Qt::FindDirectChildrenOnly);
}

// The name is copied to a std::string because qFatal's format needs a terminated string. qFatal
// ends the program, which the [[noreturn]] declaration relies on.
void MissingControl(const QWidget& form, std::string_view name, const char* type) {
  qFatal("Window %s has no control %s of type %s", qPrintable(form.objectName()),
         std::string(name).c_str(), type);
}

void BuildForm(QWidget& form, const WindowLayout& layout) {
  form.setObjectName(ToQString(layout.name));
  form.setWindowFlags(FlagsOf(form, layout));
  // Qt tells the window manager less than the flags say: a caption bar
  // without buttons gets function hints only, and every window the resizing.
  SetMotifHints(form, MotifHintsOf(layout));
  form.setWindowTitle(ToQString(layout.caption));
  // A width of 6000 twips, for example, becomes (6000 + 7) / 15 = 400 pixels.
  form.setFixedSize(TwipsToPixels(layout.width), TwipsToPixels(layout.height));
  // Child widgets inherit this palette, and SetTextColour later changes just the text colour in
  // what they inherited.
  form.setPalette(ProgramPalette(layout.surface == Surface::Black ? QColor(0, 0, 0) : ButtonFace));
  form.setAutoFillBackground(true);
  form.setFont(ProgramFont());

  for (const ControlLayout& control : layout.controls) {
    QWidget* widget = MakeControl(form, control);
    // Must come before any lookup: FindControl, and with it the tab order and frames, goes by this
    // name.
    widget->setObjectName(ToQString(control.name));
    widget->setGeometry(TwipsToPixels(control.left), TwipsToPixels(control.top),
                        TwipsToPixels(control.width), TwipsToPixels(control.height));
    widget->setFont(FontOf(control));
    if (Has(control, Teal)) SetTextColour(*widget, TealText);
    widget->setEnabled(!Has(control, Disabled));
    if (!TakesFocus(control.kind)) widget->setFocusPolicy(Qt::NoFocus);
  }

  const std::vector<const ControlLayout*> order = FocusOrder(layout);
  const std::vector<QWidget*> widgets = Widgets(form, order);
  // Each call puts the second widget right after the first, so the pairs must be linked from front
  // to back.
  for (std::size_t i = 1; i < widgets.size(); ++i) QWidget::setTabOrder(widgets[i - 1], widgets[i]);

  // Each label's access key leads to the controls after it in the tab order,
  // from the start again after the last.
  for (const ControlLayout& control : layout.controls) {
    if (control.kind != ControlKind::Label || control.tab == NoTab) continue;
    // Labels have tab numbers but are not in `order`. With order 1, 2, 4 and a label at 3, `next`
    // is the control at 4 and the followers become 4, 1, 2. A label after the last control gets
    // just the wrapped part.
    const auto next = std::find_if(order.begin(), order.end(),
                                   [&control](const ControlLayout* c) { return c->tab > control.tab; });
    std::vector<const ControlLayout*> followers(next, order.end());
    followers.insert(followers.end(), order.begin(), next);
    // The cast holds because MakeControl makes an AccessKeyLabel for every Label, provided that no
    // two controls share a name.
    static_cast<AccessKeyLabel*>(FindControl(form, control.name))->SetFollowers(Widgets(form, followers));
  }
}

// Frames are drawn in table order, so a later one covers an earlier one where they overlap. A
// frame naming an unknown control ends the program through ControlAs.
void PaintFrames(QPainter& painter, const QWidget& form, const WindowLayout& layout) {
  for (const FrameLayout& frame : layout.frames) {
    if (frame.control.empty())
      DrawClientFrame(painter, form, frame.style, frame.depth);
    else
      DrawControlFrame(painter, *ControlAs<QWidget>(form, frame.control), frame.style,
                       frame.depth);
  }
}

// Hidden and disabled controls are passed over; if none is left, the focus stays as it was.
void FocusFirstControl(QWidget& form, const WindowLayout& layout) {
  for (QWidget* control : Widgets(form, FocusOrder(layout))) {
    if (CanTakeFocus(*control, form)) {
      KeyboardPart(*control)->setFocus(Qt::TabFocusReason);
      return;
    }
  }
}

// Element 0 must exist on `form`, and `above` must be a control found there by its name. An index
// already in use ends the program.
QRadioButton* AddOptionElement(QWidget& form, std::string_view arrayName, int index,
                               const QRadioButton& above) {
  const std::string base(arrayName);
  const std::string name = base + "(" + std::to_string(index) + ")";
  if (FindControl(form, name) != nullptr)
    qFatal("Window %s already has a control %s", qPrintable(form.objectName()), name.c_str());
  const QRadioButton& first = *ControlAs<QRadioButton>(form, base + "(0)");

  auto* option = new QRadioButton(&form);
  option->setObjectName(ToQString(name));
  option->setFont(first.font());
  option->setPalette(first.palette());
  option->setAutoFillBackground(first.autoFillBackground());
  option->setEnabled(first.isEnabled());
  // With `above` at y 40 and 17 pixels high, the 30 twips make 2 pixels and the new top is 59.
  option->setGeometry(first.x(), above.y() + above.height() + TwipsToPixels(30), first.width(),
                      first.height());
  // `above` is const, so it is looked up by name to get a pointer that setTabOrder accepts.
  QWidget::setTabOrder(ControlAs<QRadioButton>(form, above.objectName().toStdString()), option);
  // isHidden tells whether element 0 was hidden on purpose; isVisible would also be false just
  // because the form is not shown yet.
  option->setVisible(!first.isHidden());
  return option;
}

// ---- FormDialog -------------------------------------------------------------

FormDialog::FormDialog(services::Window window, QWidget* parent)
    : FormDialog(LayoutOf(window), parent) {}

// Centring comes last, once BuildForm has fixed the size.
FormDialog::FormDialog(const WindowLayout& layout, QWidget* parent)
    : QDialog(parent), layout_(layout) {
  BuildForm(*this, layout_);
  CenterForm(*this);
}

// Gives the first control with the flag, or null. The flag is written forms::CancelButton because
// this method's own name hides it inside the class. A flagged control must be a QPushButton, or
// Get ends the program.
QPushButton* FormDialog::CancelButton() const {
  for (const ControlLayout& control : layout_.controls)
    if (Has(control, forms::CancelButton)) return Get<QPushButton>(control.name);
  return nullptr;
}

// Asks the table and not the buttons, because an auto-default button counts as default while it
// has the focus.
bool FormDialog::HasDefaultButton() const {
  return std::any_of(layout_.controls.begin(), layout_.controls.end(),
                     [](const ControlLayout& c) { return Has(c, DefaultButton); });
}

// The frames lie on the form's own surface; child controls paint after it and cover whatever they
// overlap.
void FormDialog::paintEvent(QPaintEvent* event) {
  QDialog::paintEvent(event);
  QPainter painter(this);
  PaintFrames(painter, *this, layout_);
}

void FormDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (shown_) return;
  shown_ = true;
  // focusWidget also reports a focus set before the window was shown, so a choice made by then
  // stands.
  if (focusWidget() == nullptr) FocusFirstControl(*this, layout_);
}

void FormDialog::keyPressEvent(QKeyEvent* event) {
  // Enter on the number pad arrives with KeypadModifier, which therefore still counts as plain.
  // Other modified keys go on to QDialog.
  const bool plain = event->modifiers() == Qt::NoModifier ||
                     (event->modifiers() == Qt::KeypadModifier && event->key() == Qt::Key_Enter);
  if (plain && event->key() == Qt::Key_Escape) {
    if (QPushButton* cancel = CancelButton()) cancel->click();
    // Accepted even without a cancel button, since QDialog would otherwise close the dialog on
    // Escape. A disabled cancel button ignores the click.
    event->accept();
    return;
  }
  // Without a default button, QDialog would press the first command button
  // it finds; Enter then presses nothing unless a command button has the
  // focus, and that button takes the key itself.
  if (plain && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
      !HasDefaultButton()) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

void FormDialog::closeEvent(QCloseEvent* event) {
  QPushButton* cancel = CancelButton();
  // spontaneous() is true for requests from the window system and false for a close() in the
  // program.
  if (!event->spontaneous() || cancel == nullptr) {
    QDialog::closeEvent(event);
    return;
  }
  event->ignore();
  // The click waits until this close event is finished. The button is the timer's context, so no
  // click comes once it is destroyed, and none if the dialog has been hidden meanwhile.
  QTimer::singleShot(0, cancel, [this, cancel] {
    if (isVisible()) cancel->click();
  });
}

void FormDialog::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  KeepFromMinimised(*this, layout_, *event);
}

// ---- FormWindow -------------------------------------------------------------

FormWindow::FormWindow(services::Window window, QWidget* parent)
    : FormWindow(LayoutOf(window), parent) {}

// Built like FormDialog, but without its key and close handling: Enter, Escape and close requests
// keep QWidget's behaviour.
FormWindow::FormWindow(const WindowLayout& layout, QWidget* parent)
    : QWidget(parent), layout_(layout) {
  BuildForm(*this, layout_);
  CenterForm(*this);
}

void FormWindow::paintEvent(QPaintEvent* event) {
  QWidget::paintEvent(event);
  QPainter painter(this);
  PaintFrames(painter, *this, layout_);
}

void FormWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // showEvent comes with every show, yet the focus is placed only the first time, so showing the
  // window again leaves it where the user had it.
  if (shown_) return;
  shown_ = true;
  if (focusWidget() == nullptr) FocusFirstControl(*this, layout_);
}

void FormWindow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  KeepFromMinimised(*this, layout_, *event);
}

}  // namespace quillon::forms
