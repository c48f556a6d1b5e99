/*
 * Asks the user for one line of text in a modal window. PromptForText builds the window, fills in
 * title, caption and default text, runs it and returns what the OK handler stored.
 */
#include "dialogs/input.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "services/qt/codepage.h"
#include "services/qt/qt_controls.h"

namespace quillon::dialogs {

Frm_Input::Frm_Input(QWidget* parent)
    : FormDialog(services::Window::Frm_Input, parent), Txt_Input(*Get<QLineEdit>("Txt_Input")) {
  Txt_Input.setValidator(new services::CodePageValidator(&Txt_Input));
  connect(Get<QPushButton>("Btn_Ok"), &QPushButton::clicked, this, [this] {
    // The text is stored on OK alone, so after Cancel the result keeps its initial value, whatever
    // was typed.
    result_ = services::ToCodePage(Txt_Input.text());
    accept();
  });
  connect(Get<QPushButton>("Btn_Cancel"), &QPushButton::clicked, this, &QDialog::reject);
}

bool Frm_Input::event(QEvent* event) {
  const bool handled = FormDialog::event(event);
  // Whenever the window becomes active, the whole text is selected and focused, so typing replaces
  // the default at once.
  if (event->type() == QEvent::WindowActivate) {
    Txt_Input.selectAll();
    Txt_Input.setFocus(Qt::ActiveWindowFocusReason);
  }
  return handled;
}

std::string PromptForText(std::string_view prompt, std::string_view title, std::string_view defaultText,
                          QWidget* parent) {
  Frm_Input input(parent);
  // The titles are the program's own texts, in its code page.
  input.setWindowTitle(services::FromCodePage(title));
  services::QtLabelCaption(*input.Get<QLabel>("Caption")).SetText(prompt);
  input.Get<QLineEdit>("Txt_Input")->setText(services::FromCodePage(defaultText));
  // Blocks until the window closes; the result is read while the local dialog still exists.
  input.exec();
  return input.Result();
}

}  // namespace quillon::dialogs
