#include "services/qt/qt_page_box.h"

#include <algorithm>
#include <array>

#include <QColor>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolTip>

#include "core/text.h"
#include "services/qt/codepage.h"
#include "services/qt/page_edit.h"
#include "services/qt/qt_controls.h"

namespace quillon::services {

std::optional<TextBox::Edit> QtPageBox::LastEdit() const {
  const auto& edit = edit_.LastEdit();
  if (!edit) return std::nullopt;
  return Edit{edit->start, edit->removed, edit->inserted, edit->length};
}

}  // namespace quillon::services

namespace quillon::services {
namespace {

// The start of the line that holds `index` in `text`.
std::size_t LineStart(std::string_view text, std::size_t index) {
  // Only breaks that end at or before `index` count. In "ab\r\ncd", index 5 finds the break at 2
  // and gives 4; index 3, between CR and LF, finds none and gives 0.
  const auto lineBreak = text.substr(0, index).rfind(core::CRLF);
  return lineBreak == std::string_view::npos ? 0 : lineBreak + core::CRLF.size();
}

// Tells the page box's own marks from any other extra selection.
constexpr int LineMarkProperty = QTextFormat::UserProperty + 15;

// The selections of a marked line: the band across the box, and the
// underline of its text. A full-width selection spreads across the box on
// each row it covers but the row it ends in, and a caret's on its own row:
// the line selected whole bands every row a wrapped line has but its last,
// the caret at its end the last (the only one of a line that does not wrap).
std::array<QTextEdit::ExtraSelection, 2> Band(const QTextBlock& line) {
  std::array<QTextEdit::ExtraSelection, 2> band;
  for (QTextEdit::ExtraSelection& part : band) {
    part.cursor = QTextCursor(line);
    part.format.setProperty(LineMarkProperty, true);
    part.format.setProperty(QTextFormat::FullWidthSelection, true);
    part.format.setBackground(QColor(255, 228, 228));
  }
  band[0].cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
  band[1].cursor.movePosition(QTextCursor::EndOfBlock);
  return band;
}

QTextEdit::ExtraSelection Underline(const QTextBlock& line) {
  QTextEdit::ExtraSelection underline;
  underline.cursor = QTextCursor(line);
  underline.cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
  underline.format.setProperty(LineMarkProperty, true);
  underline.format.setUnderlineStyle(QTextCharFormat::WaveUnderline);
  underline.format.setUnderlineColor(QColor(208, 0, 0));
  return underline;
}

bool IsMark(const QTextEdit::ExtraSelection& selection) { return selection.format.hasProperty(LineMarkProperty); }

}  // namespace

QtPageBox::QtPageBox(PageEdit& edit) : edit_(edit) {
  edit_.SetTypingFilter([this](char c) { return AcceptsCharacter(c); });
  edited_ = QObject::connect(&edit_, &PageEdit::userEdited, [this] { RunEditHandler(); });
  discarded_ = QObject::connect(&edit_, &PageEdit::typingDiscarded, [this] { ShowDiscardHint(); });
}

void QtPageBox::ShowDiscardHint() {
  if (DiscardHint().empty()) return;
  // Beneath the caret, out of the way of the line being typed, for a moment.
  constexpr int ShownFor = 3000;  // milliseconds
  const QPoint at = edit_.viewport()->mapToGlobal(edit_.cursorRect().bottomLeft());
  QToolTip::showText(at, FromCodePage(DiscardHint()), &edit_, {}, ShownFor);
}

QtPageBox::~QtPageBox() {
  QObject::disconnect(edited_);
  QObject::disconnect(discarded_);
  edit_.SetTypingFilter({});
}

bool QtPageBox::Enabled() const { return WidgetEnabled(edit_); }
void QtPageBox::SetEnabled(bool enabled) { SetWidgetEnabled(edit_, enabled); }
void QtPageBox::SetFocus() { FocusWidget(edit_); }

std::string QtPageBox::Text() const { return edit_.Bytes(); }

void QtPageBox::SetText(std::string_view text) {
  edit_.SetBytes(text);
  MarkLines({});
}

int QtPageBox::SelStart() const { return edit_.BytePosition(edit_.textCursor().selectionStart()); }

int QtPageBox::SelLength() const {
  const QTextCursor cursor = edit_.textCursor();
  return edit_.BytePosition(cursor.selectionEnd()) - edit_.BytePosition(cursor.selectionStart());
}

void QtPageBox::SetSelection(int start, int length) {
  QTextCursor cursor = edit_.textCursor();
  const int anchor = edit_.DocumentPosition(std::max(start, 0));
  cursor.setPosition(anchor);
  // The end is converted from its own byte position, not added to the anchor, because a line break
  // is two bytes but one document position: bytes 0 to 4 of "ab\r\ncd" are positions 0 to 3.
  // Negative arguments count as 0.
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
  // Searching from the line's start, not from `at`, still finds the break when the index lies
  // between its CR and LF.
  const auto end = std::string_view(text).find(core::CRLF, start);
  return static_cast<int>((end == std::string_view::npos ? text.size() : end) - start);
}

void QtPageBox::MarkLines(const std::vector<int>& lines) {
  QList<QTextEdit::ExtraSelection> selections = edit_.extraSelections();
  const auto kept = std::remove_if(selections.begin(), selections.end(), IsMark);
  if (kept == selections.end() && lines.empty()) return;
  selections.erase(kept, selections.end());
  const QTextDocument& document = *edit_.document();
  for (const int line : lines) {
    const QTextBlock block = document.findBlockByNumber(line - 1);
    if (line < 1 || !block.isValid()) continue;
    for (const QTextEdit::ExtraSelection& part : Band(block)) selections.append(part);
    selections.append(Underline(block));
  }
  edit_.setExtraSelections(selections);
}

std::vector<int> QtPageBox::MarkedLines() const {
  std::vector<int> lines;
  const QTextDocument& document = *edit_.document();
  for (const QTextEdit::ExtraSelection& selection : edit_.extraSelections()) {
    if (IsMark(selection) && !selection.format.hasProperty(QTextFormat::FullWidthSelection)) {
      lines.push_back(document.findBlock(selection.cursor.selectionStart()).blockNumber() + 1);
    }
  }
  std::sort(lines.begin(), lines.end());
  // Joining two marked lines leaves two marks in one block.
  lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
  return lines;
}

}  // namespace quillon::services
