// A combo box of the simple style: an edit field with its list always shown
// below it. Picking an entry of the list puts its text into the edit field.
//
// It is one control, as the platform's simple combo box is: the edit field
// takes the focus (also when the list is clicked), and the arrow and page
// keys typed there move through the list. The edit field takes only characters of the program's code page.
#pragma once

#include <QWidget>

class QLineEdit;
class QListWidget;

namespace quillon::services {

class SimpleCombo : public QWidget {
  Q_OBJECT

 public:
  explicit SimpleCombo(QWidget* parent = nullptr);

  QLineEdit* Edit() const { return edit_; }
  QListWidget* List() const { return list_; }

  // Puts the text of the list's entry at `row` into the edit field.
  void ShowEntry(int row);

 signals:
  // A double-click on an entry of the list.
  void entryDoubleClicked();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QLineEdit* edit_;
  QListWidget* list_;
};

}  // namespace quillon::services
