#include "forms/utility.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace quillon::forms {

void CenterForm(QWidget& window) {
  const QScreen* screen = window.screen();
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  // The platform window knows the frame it will get, where the window system
  // tells it before the window is first shown.
  if (window.isWindow()) window.winId();
  const QRect area = screen->geometry();
  const QSize outer = window.frameGeometry().size();
  window.move(area.left() + (area.width() - outer.width()) / 2,
              area.top() + (area.height() - outer.height()) / 2);
}

}  // namespace quillon::forms
