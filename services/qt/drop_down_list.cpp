#include "services/qt/drop_down_list.h"

#include <QAbstractItemView>
#include <QScrollBar>
#include <QStyleOptionComboBox>
#include <QStylePainter>

namespace quillon::services {

DropDownList::DropDownList(QWidget* parent) : QComboBox(parent) { setEditable(false); }

void DropDownList::showPopup() {
  // The widest entry as the pop-up draws it, in the pop-up's frame, beside
  // the scroll bar when there are more entries than it shows at once.
  QAbstractItemView& entries = *view();
  int width = 0;
  if (count() > 0) {
    width = entries.sizeHintForColumn(0) + 2 * entries.frameWidth();
    if (count() > maxVisibleItems()) width += entries.verticalScrollBar()->sizeHint().width();
  }
  entries.setMinimumWidth(width);
  QComboBox::showPopup();
}

void DropDownList::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionComboBox option;
  initStyleOption(&option);
  painter.drawComplexControl(QStyle::CC_ComboBox, option);
  if (isEnabled() && !hasFocus()) {
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    painter.fillRect(field, option.palette.brush(QPalette::Base));
  }
  painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

}  // namespace quillon::services
