// Frm_Input and PromptForText: the one-line text prompt through which every
// question that needs a typed answer is asked (tab lengths, texture names,
// custom and unrecognised codes, the level of a new scene).
#pragma once

#include <string>
#include <string_view>

#include "forms/form.h"

class QLineEdit;

namespace quillon::dialogs {

// The prompt's window. Its result is set by OK alone and lives with the
// window, so each new window starts with an empty one.
class Frm_Input : public forms::FormDialog {
  Q_OBJECT

 public:
  explicit Frm_Input(QWidget* parent = nullptr);

  // The text confirmed with OK; empty after Cancel or the window closed.
  const std::string& Result() const { return result_; }

 protected:
  // Each time the window becomes active the whole answer is selected, so
  // that typing replaces the default.
  bool event(QEvent* event) override;

 private:
  QLineEdit& Txt_Input;
  std::string result_;
};

// Shows the prompt modally, captioned `title`, with `prompt` above the answer
// field and `defaultText` in it. Returns the text confirmed with OK, which
// is not trimmed; the empty string for Cancel, for the window closed, or for
// OK on an empty field, so callers take "" as nothing entered.
std::string PromptForText(std::string_view prompt, std::string_view title, std::string_view defaultText,
                          QWidget* parent = nullptr);

}  // namespace quillon::dialogs
