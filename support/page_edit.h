// The page box widget: a QPlainTextEdit that holds the program's 8-bit text.
//
// The model's text has one byte a character and CR LF line ends; the box shows
// each CR LF as a line break and every other byte as its Windows-1252
// character, so that every byte value goes in and comes back unchanged.
// Characters that the code page cannot hold are not taken from typing,
// pasting or dropping, so what the user sees is what is saved.
#pragma once

#include <QPlainTextEdit>

namespace quillon::support {

class PageEdit : public QPlainTextEdit {
  Q_OBJECT

 public:
  explicit PageEdit(QWidget* parent = nullptr);

 signals:
  // A double-click in the text (Edit Code runs on it).
  void doubleClicked();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  bool canInsertFromMimeData(const QMimeData* source) const override;
  void insertFromMimeData(const QMimeData* source) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
};

}  // namespace quillon::support
