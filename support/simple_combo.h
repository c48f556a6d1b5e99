// A combo box of the simple style: an edit field with its list always shown
// below it. Picking an entry of the list puts its text into the edit field.
#pragma once

#include <QWidget>

class QLineEdit;
class QListWidget;

namespace quillon::support {

class SimpleCombo : public QWidget {
  Q_OBJECT

 public:
  explicit SimpleCombo(QWidget* parent = nullptr);

  QLineEdit* Edit() const { return edit_; }
  QListWidget* List() const { return list_; }

 signals:
  // A double-click on an entry of the list.
  void entryDoubleClicked();

 private:
  QLineEdit* edit_;
  QListWidget* list_;
};

}  // namespace quillon::support
