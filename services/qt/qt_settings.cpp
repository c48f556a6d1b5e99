#include "services/qt/qt_settings.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QFileInfo>
#include <QSettings>
#include <QPoint>
#include <QSize>
#include <QVariant>

#include <atomic>
#include <cstdio>

namespace quillon::services {
namespace {

// The program's own names, whatever program runs this (a test, say).
constexpr const char* Organisation = "Quillon";
constexpr const char* Application = "Quillon";
constexpr const char* GameFolderKey = "preview/gameFolder";
constexpr const char* MainWindowSizeKey = "mainWindow/size";
constexpr const char* PageTypePixelsKey = "pageBox/typePixels";
constexpr const char* PreviewPositionKey = "preview/position";

// A program that has no settings, to learn where QSettings keeps files.
constexpr const char* ProbeOrganisation = "Quillon settings probe";
constexpr const char* ProbeApplication = "none";

// QSettings reads its files as it is made, and waits for ever on one that is
// a FIFO whose writer writes nothing (or reads without end from a device).
// So each file it would read (the program's and the organisation's, for the
// user and for the system) is looked at first: when one is there but is not
// a regular file the program may read, the settings are ignored, read and
// written alike, with a line on standard error the first time.
bool SettingsReadable() {
  for (const auto scope : {QSettings::UserScope, QSettings::SystemScope}) {
    // The folder of the scope, from the file a program without settings
    // would have there (making that QSettings reads nothing).
    const QString probe = QSettings(QSettings::NativeFormat, scope, ProbeOrganisation, ProbeApplication).fileName();
    const QString base = QFileInfo(QFileInfo(probe).path()).path();
    for (const QString& file : {base + "/" + Organisation + "/" + Application + ".conf", base + "/" + Organisation + ".conf"}) {
      const QByteArray name = file.toLocal8Bit();
      struct stat info {};
      if (::stat(name.constData(), &info) != 0) continue;
      if (S_ISREG(info.st_mode) && ::access(name.constData(), R_OK) == 0) continue;
      static std::atomic<bool> told{false};
      if (!told.exchange(true)) {
        std::fprintf(stderr, "quillon: the settings file %s is not a regular file that can be read; settings are ignored\n",
                     name.constData());
      }
      return false;
    }
  }
  return true;
}

// A setting, and setting one, through the one guard: settings that cannot be
// read are neither read nor written.
QVariant Value(const char* key) {
  if (!SettingsReadable()) return {};
  return QSettings(QSettings::UserScope, Organisation, Application).value(key);
}

void SetValue(const char* key, const QVariant& value) {
  if (!SettingsReadable()) return;
  QSettings(QSettings::UserScope, Organisation, Application).setValue(key, value);
}

}  // namespace

// A folder is kept as the bytes the system names it by, so that a name that
// is not UTF-8 comes back as it went in.
std::string QtSettings::GameFolder() const { return Value(GameFolderKey).toByteArray().toStdString(); }

void QtSettings::SetGameFolder(std::string_view folder) {
  SetValue(GameFolderKey, QByteArray(folder.data(), static_cast<qsizetype>(folder.size())));
}

std::optional<WindowSize> QtSettings::MainWindowSize() const {
  const QSize size = Value(MainWindowSizeKey).toSize();
  if (!size.isValid()) return std::nullopt;
  return WindowSize{size.width(), size.height()};
}

void QtSettings::SetMainWindowSize(WindowSize size) { SetValue(MainWindowSizeKey, QSize(size.width, size.height)); }

std::optional<int> QtSettings::PageTypePixels() const {
  bool read = false;
  const int pixels = Value(PageTypePixelsKey).toInt(&read);
  if (!read) return std::nullopt;
  return pixels;
}

void QtSettings::SetPageTypePixels(int pixels) { SetValue(PageTypePixelsKey, pixels); }

std::optional<WindowPosition> QtSettings::PreviewPosition() const {
  const QVariant value = Value(PreviewPositionKey);
  if (!value.canConvert<QPoint>() || value.isNull()) return std::nullopt;
  const QPoint at = value.toPoint();
  return WindowPosition{at.x(), at.y()};
}

void QtSettings::SetPreviewPosition(WindowPosition position) {
  SetValue(PreviewPositionKey, QPoint(position.x, position.y));
}

}  // namespace quillon::services
