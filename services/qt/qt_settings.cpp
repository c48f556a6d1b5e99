#include "services/qt/qt_settings.h"

#include <QByteArray>
#include <QSettings>

namespace quillon::services {
namespace {

// The program's own names, whatever program runs this (a test, say).
constexpr const char* Organisation = "Quillon";
constexpr const char* Application = "Quillon";
constexpr const char* GameFolderKey = "preview/gameFolder";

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

}  // namespace quillon::services
