/*
 * Passes enabled state, focus and text between the program and Qt widgets, with label texts in the
 * code page and window titles in the local 8-bit encoding, and filters line edit input.
 */
#include "services/qt/qt_controls.h"

#include <QLabel>
#include <QWidget>

#include "services/qt/codepage.h"

namespace quillon::services {
namespace {

const QLatin1String ModifiedMark("[*]");
const QLatin1String ShownModifiedMark("[*][*]");

}  // namespace

// isEnabled() would also be false while a parent is disabled; this attribute reflects only the
// widget's own setting.
bool WidgetEnabled(const QWidget& widget) { return !widget.testAttribute(Qt::WA_ForceDisabled); }

void SetWidgetEnabled(QWidget& widget, bool enabled) { widget.setEnabled(enabled); }

void FocusWidget(QWidget& widget) { widget.setFocus(Qt::OtherFocusReason); }

QtLabelCaption::QtLabelCaption(QLabel& label) : label_(label) { label_.setTextFormat(Qt::PlainText); }

std::string QtLabelCaption::Text() const { return ToCodePage(label_.text()); }

void QtLabelCaption::SetText(std::string_view text) { label_.setText(FromCodePage(text)); }

// The main window's title names the briefing's file, whose path is in the
// file system's encoding, not in the code page of briefing texts.
std::string QtWindowCaption::Text() const {
  return window_.windowTitle().replace(ShownModifiedMark, ModifiedMark).toLocal8Bit().toStdString();
}

void QtWindowCaption::SetText(std::string_view text) {
  // Qt shows a doubled mark as one literal "[*]": "a[*].txt" is set as "a[*][*].txt", and Text()
  // halves it again.
  window_.setWindowTitle(QString::fromLocal8Bit(text.data(), static_cast<qsizetype>(text.size()))
                             .replace(ModifiedMark, ShownModifiedMark));
}

QValidator::State CodePageValidator::validate(QString& input, int& position) const {
  QString kept;
  kept.reserve(input.size());
  int keptPosition = position;
  for (qsizetype i = 0; i < input.size(); ++i) {
    if (IsCodePageChar(input[i])) {
      kept.append(input[i]);
    } else if (i < position) {
      // Each character dropped before the cursor moves it back one: "aЖb" with the cursor at 3
      // becomes "ab" with it at 2.
      --keptPosition;
    }
  }
  input = kept;
  position = keptPosition;
  return Acceptable;
}

}  // namespace quillon::services
