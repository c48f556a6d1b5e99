// The page box widget: a QPlainTextEdit that holds the program's 8-bit text.
//
// The model's text has one byte a character and CR LF line ends; the box shows
// each CR LF as a line break and every other byte as its Windows-1252
// character, so that every byte value goes in and comes back unchanged.
// Characters that the code page cannot hold are not taken from typing,
// pasting or dropping, so what the user sees is what is saved.
//
// A document turns "\n" and "\r" into line breaks, so a CR or LF that is not
// part of a CR LF pair, and every other control character, is held as its
// visible control picture (U+2400 to U+241F, U+2421 for DEL) and read back as
// its byte. A CR picture is never left directly before an LF picture on one
// line: such a pair is a line break, and the box shows it as one. Copying
// gives the text as shown, line breaks as "\n"; pasting takes the pictures
// back, and a line break in any of the usual forms becomes CR LF.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include <QPlainTextEdit>

namespace quillon::services {

class PageEdit : public QPlainTextEdit {
  Q_OBJECT

 public:
  // Decides whether a typed character (a byte; Enter is '\r') reaches the
  // text; false discards it.
  using TypingFilter = std::function<bool(char)>;

  explicit PageEdit(QWidget* parent = nullptr);

  // The text as the program holds it.
  std::string Bytes() const;
  // Replaces the whole text, caret at the start. Not a user edit.
  void SetBytes(std::string_view bytes);
  // Replaces the selection, caret after the insertion. Not a user edit.
  void ReplaceSelectionBytes(std::string_view bytes);

  // Positions in the program's text, where CR LF counts two, and in the
  // document, where a line break counts one. A position between the CR and
  // the LF of a line break stands for the end of its line.
  int BytePosition(int documentPosition) const;
  int DocumentPosition(int bytePosition) const;

  void SetTypingFilter(TypingFilter filter) { typingFilter_ = std::move(filter); }

  // The user's edit that userEdited was last emitted for, in the program's
  // text: at `start`, `removed` bytes gave way to `inserted`, leaving
  // `length` bytes. None when it could not be told.
  struct ByteEdit {
    int start = 0;
    int removed = 0;
    std::string inserted;
    int length = 0;
  };
  const std::optional<ByteEdit>& LastEdit() const { return lastEdit_; }
  // The length of the program's text, without walking it.
  int ByteLength() const;

 signals:
  // A double-click in the text (Edit Code runs on it).
  void doubleClicked();
  // Typing that the typing filter cut short: a character typed was
  // discarded.
  void typingDiscarded();
  // After every change of the text that the user made: typing, deleting,
  // cutting, pasting, dropping. Never after SetBytes or ReplaceSelectionBytes.
  void userEdited();
  // The undo and redo keys (the platform's, and Ctrl+Y for redo) pressed
  // in the box. The box keeps no undo history of its own: the document's
  // undoes every change, the commands' too, across pages and scenes.
  void undoRequested();
  void redoRequested();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  bool canInsertFromMimeData(const QMimeData* source) const override;
  void insertFromMimeData(const QMimeData* source) override;
  QMimeData* createMimeDataFromSelection() const override;
  void inputMethodEvent(QInputMethodEvent* event) override;

 private:
  // Runs a change of the program's own; the text it changes is no user edit.
  template <class Change>
  void ProgramChange(Change change);
  void ContentsChanged(int position, int removed, int added);
  // Typed text that the code page and the typing filter let through;
  // typingDiscarded when the filter held a character back.
  QString AcceptTyped(const QString& text);
  // Turns a CR picture directly before an LF picture into a line break, in
  // the document range [from, to] and at its edges.
  void JoinLineBreaks(QTextCursor& cursor, int from, int to);
  void JoinLineBreaksAfterUserEdit();

  // The byte range [from, to) of the document, as the program's text.
  std::string BytesOf(int from, int to) const;

  TypingFilter typingFilter_;
  std::optional<ByteEdit> lastEdit_;
  int byteLength_ = 0;
  bool programChange_ = false;
  bool joinPending_ = false;
  int joinFrom_ = 0;
  int joinTo_ = 0;
};

}  // namespace quillon::services
