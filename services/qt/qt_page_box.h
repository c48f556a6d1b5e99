// The page box `Txt_Edit` as the program's text box, over a PageEdit.
//
// Positions are those of the program's text (0-based, CR LF counts two), the
// character filter decides every typed character, and the edit handler runs
// after every change the user makes, never after the program's own. The
// wrapper must not outlive its widget.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <QMetaObject>

#include "services/services.h"

namespace quillon::services {

class PageEdit;

class QtPageBox : public services::TextBox {
 public:
  explicit QtPageBox(PageEdit& edit);
  ~QtPageBox() override;
  QtPageBox(const QtPageBox&) = delete;
  QtPageBox& operator=(const QtPageBox&) = delete;

  bool Enabled() const override;
  void SetEnabled(bool enabled) override;
  void SetFocus() override;

  std::string Text() const override;
  void SetText(std::string_view text) override;
  int SelStart() const override;
  int SelLength() const override;
  void SetSelection(int start, int length) override;
  void ReplaceSelection(std::string_view text) override;
  int LineStartOfCaret() const override;
  int LineLength(int index) const override;
  // A marked line is underlined with a red wave, and each of its rows tinted
  // pale red across the box (seen on an empty line too): extra selections of
  // the widget, which move with the text and change neither the text nor
  // its layout.
  void MarkLines(const std::vector<int>& lines) override;
  std::vector<int> MarkedLines() const override;
  std::optional<Edit> LastEdit() const override;

  PageEdit& Widget() const { return edit_; }

 private:
  // The discard hint at the caret, as a tool tip.
  void ShowDiscardHint();

  PageEdit& edit_;
  QMetaObject::Connection edited_;
  QMetaObject::Connection discarded_;
};

}  // namespace quillon::services
