/*
 * Joins an edit field and a list so that they act as one control. Choices flow one way, from the
 * list's selection into the field; typing does not move the selection. An event filter on both
 * parts keeps the focus in the field while clicks and movement keys still reach the list.
 */
#include "services/qt/simple_combo.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

#include "services/qt/qt_controls.h"

namespace quillon::services {

SimpleCombo::SimpleCombo(QWidget* parent)
    : QWidget(parent), edit_(new QLineEdit(this)), list_(new QListWidget(this)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(edit_);
  layout->addWidget(list_, 1);

  edit_->setValidator(new CodePageValidator(edit_));
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->setUniformItemSizes(true);
  list_->setFocusPolicy(Qt::NoFocus);
  setFocusProxy(edit_);
  edit_->installEventFilter(this);
  // An item view receives its mouse events on the viewport, not on the list widget itself.
  list_->viewport()->installEventFilter(this);

  connect(list_, &QListWidget::itemSelectionChanged, this, [this] {
    // The signal also comes when the selection is emptied; the field then keeps its text.
    const QList<QListWidgetItem*> picked = list_->selectedItems();
    if (!picked.isEmpty()) ShowEntry(list_->row(picked.front()));
  });
  connect(list_, &QListWidget::itemDoubleClicked, this, &SimpleCombo::entryDoubleClicked);
}

void SimpleCombo::ShowEntry(int row) {
  if (const QListWidgetItem* entry = list_->item(row)) edit_->setText(entry->text());
}

bool SimpleCombo::eventFilter(QObject* watched, QEvent* event) {
  // A click in the list gives the control, that is its edit field, the focus.
  if (watched == list_->viewport() && event->type() == QEvent::MouseButtonPress) {
    edit_->setFocus(Qt::MouseFocusReason);
  }
  if (watched == edit_ && event->type() == QEvent::KeyPress) {
    switch (static_cast<QKeyEvent*>(event)->key()) {
      case Qt::Key_Up:
      case Qt::Key_Down:
      case Qt::Key_PageUp:
      case Qt::Key_PageDown:
        QCoreApplication::sendEvent(list_, event);
        // Ends the key here, so the field does not act on it too.
        return true;
      default:
        break;
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace quillon::services
