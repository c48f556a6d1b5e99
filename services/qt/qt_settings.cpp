#include "services/qt/qt_settings.h"

#include <QByteArray>
#include <QSettings>
#include <QPoint>
#include <QSize>
#include <QVariant>

namespace quillon::services {
namespace {

// The program's own names, whatever program runs this (a test, say).
constexpr const char* Organisation = "Quillon";
constexpr const char* Application = "Quillon";
constexpr const char* GameFolderKey = "preview/gameFolder";
constexpr const char* MainWindowSizeKey = "mainWindow/size";
constexpr const char* PageTypePixelsKey = "pageBox/typePixels";
constexpr const char* PreviewPositionKey = "preview/position";

}  // namespace

// A folder is kept as the bytes the system names it by, so that a name that
// is not UTF-8 comes back as it went in.
std::string QtSettings::GameFolder() const {
  const QSettings settings(QSettings::UserScope, Organisation, Application);
  return settings.value(GameFolderKey).toByteArray().toStdString();
}

void QtSettings::SetGameFolder(std::string_view folder) {
  QSettings settings(QSettings::UserScope, Organisation, Application);
  settings.setValue(GameFolderKey, QByteArray(folder.data(), static_cast<qsizetype>(folder.size())));
}

std::optional<WindowSize> QtSettings::MainWindowSize() const {
  const QSize size = QSettings(QSettings::UserScope, Organisation, Application).value(MainWindowSizeKey).toSize();
  if (!size.isValid()) return std::nullopt;
  return WindowSize{size.width(), size.height()};
}

void QtSettings::SetMainWindowSize(WindowSize size) {
  QSettings(QSettings::UserScope, Organisation, Application).setValue(MainWindowSizeKey, QSize(size.width, size.height));
}

std::optional<int> QtSettings::PageTypePixels() const {
  bool read = false;
  const int pixels =
      QSettings(QSettings::UserScope, Organisation, Application).value(PageTypePixelsKey).toInt(&read);
  if (!read) return std::nullopt;
  return pixels;
}

void QtSettings::SetPageTypePixels(int pixels) {
  QSettings(QSettings::UserScope, Organisation, Application).setValue(PageTypePixelsKey, pixels);
}

std::optional<WindowPosition> QtSettings::PreviewPosition() const {
  const QVariant value = QSettings(QSettings::UserScope, Organisation, Application).value(PreviewPositionKey);
  if (!value.canConvert<QPoint>() || value.isNull()) return std::nullopt;
  const QPoint at = value.toPoint();
  return WindowPosition{at.x(), at.y()};
}

void QtSettings::SetPreviewPosition(WindowPosition position) {
  QSettings(QSettings::UserScope, Organisation, Application).setValue(PreviewPositionKey, QPoint(position.x, position.y));
}

}  // namespace quillon::services
