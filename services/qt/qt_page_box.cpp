#include "services/qt/qt_page_box.h"

#include <algorithm>

#include <QTextCursor>

#include "core/text.h"
#include "services/qt/page_edit.h"
#include "services/qt/qt_controls.h"

namespace quillon::services {
namespace {

// The start of the line that holds `index` in `text`.
std::size_t LineStart(std::string_view text, std::size_t index) {
  const auto lineBreak = text.substr(0, index).rfind(core::CRLF);
  return lineBreak == std::string_view::npos ? 0 : lineBreak + core::CRLF.size();
}

}  // namespace

QtPageBox::QtPageBox(PageEdit& edit) : edit_(edit) {
  edit_.SetTypingFilter([this](char c) { return AcceptsCharacter(c); });
  edited_ = QObject::connect(&edit_, &PageEdit::userEdited, [this] { RunEditHandler(); });
}

QtPageBox::~QtPageBox() {
  QObject::disconnect(edited_);
  edit_.SetTypingFilter({});
}

bool QtPageBox::Enabled() const { return WidgetEnabled(edit_); }
void QtPageBox::SetEnabled(bool enabled) { SetWidgetEnabled(edit_, enabled); }
void QtPageBox::SetFocus() { FocusWidget(edit_); }

std::string QtPageBox::Text() const { return edit_.Bytes(); }

void QtPageBox::SetText(std::string_view text) { edit_.SetBytes(text); }

int QtPageBox::SelStart() const { return edit_.BytePosition(edit_.textCursor().selectionStart()); }

int QtPageBox::SelLength() const {
  const QTextCursor cursor = edit_.textCursor();
  return edit_.BytePosition(cursor.selectionEnd()) - edit_.BytePosition(cursor.selectionStart());
}

void QtPageBox::SetSelection(int start, int length) {
  QTextCursor cursor = edit_.textCursor();
  const int anchor = edit_.DocumentPosition(std::max(start, 0));
  cursor.setPosition(anchor);
  cursor.setPosition(std::max(edit_.DocumentPosition(std::max(start, 0) + std::max(length, 0)), anchor),
                     QTextCursor::KeepAnchor);
  edit_.setTextCursor(cursor);
}

void QtPageBox::ReplaceSelection(std::string_view text) { edit_.ReplaceSelectionBytes(text); }

int QtPageBox::LineStartOfCaret() const {
  // SetSelection leaves the caret at the end of the selection; a user who
  // selected backwards has it at the start.
  const int caret = edit_.BytePosition(edit_.textCursor().position());
  return static_cast<int>(LineStart(Text(), static_cast<std::size_t>(caret)));
}

int QtPageBox::LineLength(int index) const {
  const std::string text = Text();
  const auto at = static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(text.size())));
  const std::size_t start = LineStart(text, at);
  const auto end = std::string_view(text).find(core::CRLF, start);
  return static_cast<int>((end == std::string_view::npos ? text.size() : end) - start);
}

}  // namespace quillon::services
