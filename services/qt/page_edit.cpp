#include "services/qt/page_edit.h"

#include <algorithm>
#include <utility>
#include <optional>

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPalette>
#include <QScopeGuard>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "services/qt/codepage.h"

namespace quillon::services {
namespace {

// Control characters show as their pictures: U+2400 + code, and U+2421 for
// DEL. A tab stays a tab: briefings use tabs with the tab-length code.
constexpr char16_t PictureBase = 0x2400;
constexpr char16_t DelPicture = 0x2421;
constexpr char16_t CrPicture = PictureBase + '\r';
constexpr char16_t LfPicture = PictureBase + '\n';

QChar DocumentChar(unsigned char byte) {
  if (byte < 0x20 && byte != '\t') return QChar(static_cast<char16_t>(PictureBase + byte));
  if (byte == 0x7F) return QChar(DelPicture);
  return CodePageChar(byte);
}

// The byte that a character of the document stands for.
std::optional<char> ByteOfDocumentChar(QChar c) {
  const char16_t unit = c.unicode();
  if (unit >= PictureBase && unit < PictureBase + 0x20) return static_cast<char>(unit - PictureBase);
  if (unit == DelPicture) return '\x7F';
  return CodePageByte(c);
}

// The document's form of the program's text: CR LF pairs become "\n", which
// the document turns into line breaks; everything else is one character.
QString DocumentText(std::string_view bytes) {
  QString text;
  text.reserve(static_cast<qsizetype>(bytes.size()));
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
      text.append(QChar(u'\n'));
      ++i;
    } else {
      text.append(DocumentChar(static_cast<unsigned char>(bytes[i])));
    }
  }
  return text;
}

bool IsLineBreak(QChar c) {
  return c == u'\r' || c == u'\n' || c == QChar::ParagraphSeparator || c == QChar::LineSeparator;
}

// Text from the clipboard or a drop: a line break in any of the usual forms
// becomes CR LF, a control picture (as this box copies them) its control
// character; characters that the code page cannot hold are left out.
std::string BytesOfPastedText(QStringView text) {
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(text.size()));
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (IsLineBreak(text[i])) {
      if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
      bytes += "\r\n";
    } else if (const auto byte = ByteOfDocumentChar(text[i])) {
      bytes.push_back(*byte);
    }
  }
  return bytes;
}

// The first CR picture at or after `from` - 1 and at most at `to` that stands
// directly before an LF picture on the same line, or -1.
int FindSplitLineBreak(const QTextDocument& document, int from, int to) {
  const int last = std::min(to, document.characterCount() - 2);
  for (int i = std::max(from - 1, 0); i <= last; ++i) {
    if (document.characterAt(i) == QChar(CrPicture) && document.characterAt(i + 1) == QChar(LfPicture)) {
      return i;
    }
  }
  return -1;
}

}  // namespace

PageEdit::PageEdit(QWidget* parent) : QPlainTextEdit(parent) {
  setTabChangesFocus(true);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // The selection stays visible while another control has the focus, as
  // Edit Code and Insert Code show the user what they work on.
  QPalette look = palette();
  for (const QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText}) {
    look.setColor(QPalette::Inactive, role, look.color(QPalette::Active, role));
  }
  setPalette(look);
  // The document's history undoes the user's changes (editor/session.h).
  setUndoRedoEnabled(false);
  connect(document(), &QTextDocument::contentsChange, this, &PageEdit::ContentsChanged);
}

template <class Change>
void PageEdit::ProgramChange(Change change) {
  const auto restore = qScopeGuard([this, outer = programChange_] { programChange_ = outer; });
  programChange_ = true;
  change();
}

std::string PageEdit::Bytes() const {
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(document()->characterCount()));
  for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
    if (block != document()->begin()) bytes += "\r\n";
    for (const QChar c : block.text()) {
      if (const auto byte = ByteOfDocumentChar(c)) bytes.push_back(*byte);
    }
  }
  return bytes;
}

void PageEdit::SetBytes(std::string_view bytes) {
  ProgramChange([&] {
    setPlainText(DocumentText(bytes));
    moveCursor(QTextCursor::Start);
  });
}

void PageEdit::ReplaceSelectionBytes(std::string_view bytes) {
  ProgramChange([&] {
    QTextCursor cursor = textCursor();
    cursor.beginEditBlock();
    const int start = cursor.selectionStart();
    cursor.insertText(DocumentText(bytes));
    QTextCursor joiner(document());
    JoinLineBreaks(joiner, start, cursor.position());
    cursor.endEditBlock();
    setTextCursor(cursor);
  });
}

int PageEdit::BytePosition(int documentPosition) const {
  const int position = std::clamp(documentPosition, 0, document()->characterCount() - 1);
  // Every line break before the position counts one more in the program's text.
  return position + document()->findBlock(position).blockNumber();
}

int PageEdit::DocumentPosition(int bytePosition) const {
  const QTextDocument& text = *document();
  // Line n starts at byte position (its document position + n): the last line
  // that starts at or before the byte position holds it.
  int low = 0;
  int high = text.blockCount() - 1;
  while (low < high) {
    const int middle = (low + high + 1) / 2;
    if (text.findBlockByNumber(middle).position() + middle <= bytePosition) {
      low = middle;
    } else {
      high = middle - 1;
    }
  }
  const QTextBlock line = text.findBlockByNumber(low);
  const int intoLine = std::clamp(bytePosition - (line.position() + low), 0, line.length() - 1);
  return line.position() + intoLine;
}

QString PageEdit::AcceptTyped(const QString& text) {
  QString accepted;
  bool refused = false;
  for (const QChar c : text) {
    const auto byte = CodePageByte(c);
    if (!byte) continue;
    if (typingFilter_ && !typingFilter_(*byte)) {
      refused = true;
      continue;
    }
    accepted.append(DocumentChar(static_cast<unsigned char>(*byte)));
  }
  if (refused) emit typingDiscarded();
  return accepted;
}

void PageEdit::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Undo)) {
    event->accept();
    emit undoRequested();
    return;
  }
  if (event->matches(QKeySequence::Redo) || event->keyCombination() == QKeyCombination(Qt::CTRL | Qt::Key_Y)) {
    event->accept();
    emit redoRequested();
    return;
  }
  if (isReadOnly()) {
    QPlainTextEdit::keyPressEvent(event);
    return;
  }
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (enter && (event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) == 0) {
    // Enter types CR LF, Shift+Enter too (a document would take that as a
    // line break within a paragraph, which the program's text cannot hold).
    if (typingFilter_ && !typingFilter_('\r')) {
      event->accept();
      emit typingDiscarded();
      return;
    }
    QKeyEvent plain(event->type(), Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"),
                    event->isAutoRepeat(), static_cast<quint16>(event->count()));
    QPlainTextEdit::keyPressEvent(&plain);
    event->setAccepted(plain.isAccepted());
    return;
  }
  const QString text = event->text();
  // Text that the box would insert (it leaves control characters other than
  // a tab to the shortcuts).
  if (!enter && !text.isEmpty() && (text.front() == u'\t' || text.front().category() != QChar::Other_Control)) {
    const QString typed = AcceptTyped(text);
    if (typed != text) {
      // The key still reaches the box for its shortcuts (they go by key, not
      // by text); only the characters that may be typed are inserted.
      QKeyEvent filtered(event->type(), event->key(), event->modifiers(), typed,
                         event->isAutoRepeat(), static_cast<quint16>(event->count()));
      QPlainTextEdit::keyPressEvent(&filtered);
      event->setAccepted(filtered.isAccepted() || typed.isEmpty());
      return;
    }
  }
  QPlainTextEdit::keyPressEvent(event);
}

void PageEdit::inputMethodEvent(QInputMethodEvent* event) {
  const QString commit = event->commitString();
  const QString typed = commit.isEmpty() ? commit : AcceptTyped(commit);
  if (typed == commit) {
    QPlainTextEdit::inputMethodEvent(event);
    return;
  }
  QInputMethodEvent filtered(event->preeditString(), event->attributes());
  filtered.setCommitString(typed, event->replacementStart(), event->replacementLength());
  QPlainTextEdit::inputMethodEvent(&filtered);
  event->setAccepted(filtered.isAccepted());
}

void PageEdit::mouseDoubleClickEvent(QMouseEvent* event) {
  QPlainTextEdit::mouseDoubleClickEvent(event);
  emit doubleClicked();
}

bool PageEdit::canInsertFromMimeData(const QMimeData* source) const {
  return source != nullptr && source->hasText();
}

void PageEdit::insertFromMimeData(const QMimeData* source) {
  if (!canInsertFromMimeData(source)) return;
  const std::string bytes = BytesOfPastedText(source->text());
  if (bytes.empty()) return;
  QMimeData plain;
  plain.setText(DocumentText(bytes));
  QTextCursor joiner(document());
  joiner.beginEditBlock();
  const int start = textCursor().selectionStart();
  QPlainTextEdit::insertFromMimeData(&plain);
  JoinLineBreaks(joiner, start, textCursor().position());
  joiner.endEditBlock();
}

QMimeData* PageEdit::createMimeDataFromSelection() const {
  // The characters as the box holds them (a document's own plain text would
  // turn a no-break space into a blank), line breaks as "\n".
  QString text = textCursor().selectedText();
  text.replace(QChar::ParagraphSeparator, u'\n');
  auto* copied = new QMimeData;
  copied->setText(text);
  return copied;
}

void PageEdit::JoinLineBreaks(QTextCursor& cursor, int from, int to) {
  for (int at = FindSplitLineBreak(*document(), from, to); at >= 0;
       at = FindSplitLineBreak(*document(), at + 1, --to)) {
    cursor.setPosition(at);
    cursor.setPosition(at + 2, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    cursor.insertBlock();
  }
}

int PageEdit::ByteLength() const {
  // One byte a character, and two for each line break, which the document
  // counts as one; it counts one more character than it holds.
  return document()->characterCount() - 1 + document()->blockCount() - 1;
}

std::string PageEdit::BytesOf(int from, int to) const {
  QTextCursor range(document());
  range.setPosition(from);
  range.setPosition(to, QTextCursor::KeepAnchor);
  std::string bytes;
  for (const QChar c : range.selectedText()) {
    if (c == QChar::ParagraphSeparator) {
      bytes += "\r\n";
    } else if (const auto byte = ByteOfDocumentChar(c)) {
      bytes.push_back(*byte);
    }
  }
  return bytes;
}

void PageEdit::ContentsChanged(int position, int removed, int added) {
  const int before = std::exchange(byteLength_, ByteLength());
  if (programChange_ || (removed == 0 && added == 0)) return;
  // The change in the program's text: what the document reports as added,
  // in bytes, and as removed what the length lost besides. (The document may
  // report a wider range than the change: the splice then is wider, and as
  // true.)
  const int last = document()->characterCount() - 1;
  const int from = std::clamp(position, 0, last);
  const int to = std::clamp(position + added, from, last);
  ByteEdit edit{BytePosition(from), 0, BytesOf(from, to), byteLength_};
  edit.removed = before - byteLength_ + static_cast<int>(edit.inserted.size());
  if (edit.removed >= 0 && edit.start + edit.removed <= before) {
    lastEdit_ = std::move(edit);
  } else {
    lastEdit_.reset();
  }
  // A deletion can bring a CR picture and an LF picture together. They are
  // joined once the user's edit is complete, as part of the same undo step;
  // the bytes do not change, only how the box shows them.
  if (FindSplitLineBreak(*document(), position, position + added) >= 0) {
    joinFrom_ = joinPending_ ? std::min(joinFrom_, position) : position;
    joinTo_ = joinPending_ ? std::max(joinTo_, position + added) : position + added;
    if (!joinPending_) {
      joinPending_ = true;
      QMetaObject::invokeMethod(this, [this] { JoinLineBreaksAfterUserEdit(); }, Qt::QueuedConnection);
    }
  }
  emit userEdited();
}

void PageEdit::JoinLineBreaksAfterUserEdit() {
  joinPending_ = false;
  if (FindSplitLineBreak(*document(), joinFrom_, joinTo_) < 0) return;
  ProgramChange([&] {
    QTextCursor cursor(document());
    cursor.joinPreviousEditBlock();
    JoinLineBreaks(cursor, joinFrom_, joinTo_);
    cursor.endEditBlock();
  });
}

}  // namespace quillon::services
