// Controls, labels and window titles as the program sees them, and the
// validator that keeps a one-line text box within the program's code page.
//
// Texts cross into the program as its own bytes (Windows-1252); Enabled is the
// control's own setting, as the program set it, whatever its window's state.
#pragma once

#include <string>
#include <string_view>

#include <QValidator>

#include "services/services.h"

class QLabel;
class QWidget;

namespace quillon::services {

// The Control operations on a widget; the list and text box forms share them.
bool WidgetEnabled(const QWidget& widget);
void SetWidgetEnabled(QWidget& widget, bool enabled);
void FocusWidget(QWidget& widget);

class QtControl : public services::Control {
 public:
  explicit QtControl(QWidget& widget) : widget_(widget) {}
  bool Enabled() const override { return WidgetEnabled(widget_); }
  void SetEnabled(bool enabled) override { SetWidgetEnabled(widget_, enabled); }
  void SetFocus() override { FocusWidget(widget_); }

 private:
  QWidget& widget_;
};

// A label's text, shown as it stands: no markup, no access key.
class QtLabelCaption : public services::Caption {
 public:
  explicit QtLabelCaption(QLabel& label);
  std::string Text() const override;
  void SetText(std::string_view text) override;

 private:
  QLabel& label_;
};

// A window's title, in the file system's encoding since it names files. Qt
// reads "[*]" in a title as the place of its modified mark; a title such as a
// file path holding "[*]" still shows as it stands.
class QtWindowCaption : public services::Caption {
 public:
  explicit QtWindowCaption(QWidget& window) : window_(window) {}
  std::string Text() const override;
  void SetText(std::string_view text) override;

 private:
  QWidget& window_;
};

// Leaves out of a line edit every character that the code page cannot hold,
// typed or pasted, so that what the user sees is what the program gets.
class CodePageValidator : public QValidator {
  Q_OBJECT

 public:
  using QValidator::QValidator;
  State validate(QString& input, int& position) const override;
};

}  // namespace quillon::services
