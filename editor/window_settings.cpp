/*
 * Reads and writes two remembered values through a QSettings object made anew for each call, so
 * this code keeps no state between calls.
 */
#include "editor/window_settings.h"

#include <QSettings>

namespace quillon::editor::settings {
namespace {

const QString WindowSizeKey = QStringLiteral("MainWindow/Size");
const QString PageTypePixelsKey = QStringLiteral("PageBox/TypePixels");

}  // namespace

QSize WindowSize() { return QSettings().value(WindowSizeKey).toSize(); }

void SetWindowSize(const QSize& size) { QSettings().setValue(WindowSizeKey, size); }

int PageTypePixels(int fallback) {
  bool read = false;
  const int pixels = QSettings().value(PageTypePixelsKey).toInt(&read);
  // A key that is absent, or holds text that is no number, leaves `read` false.
  return read ? pixels : fallback;
}

void SetPageTypePixels(int pixels) { QSettings().setValue(PageTypePixelsKey, pixels); }

}  // namespace quillon::editor::settings
