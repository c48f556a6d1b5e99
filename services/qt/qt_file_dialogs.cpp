#include "services/qt/qt_file_dialogs.h"

#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>

#include <QApplication>
#include <QFile>
#include <QFileDialog>

#include "services/qt/codepage.h"

namespace quillon::services {
namespace {

// A pattern of the list as Qt matches it: "*.*" means every file, also one
// without a dot; several patterns are separated by ";".
QString MatchingPatterns(const QString& patterns) {
  QStringList matching;
  for (const QString& pattern : patterns.split(u';', Qt::SkipEmptyParts)) {
    const QString trimmed = pattern.trimmed();
    if (!trimmed.isEmpty()) matching.append(trimmed == QLatin1String("*.*") ? QStringLiteral("*") : trimmed);
  }
  return matching.join(u' ');
}

QString PathText(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }

// The proposed name as the dialog takes it: whole, so that the dialog opens
// in its folder and gives back a whole path, and relative to the folder
// the program was started in, as the system reads a relative name.
std::string WholePath(const std::string& path) {
  std::error_code failed;
  const std::filesystem::path whole = std::filesystem::absolute(path, failed);
  return failed ? path : whole.lexically_normal().string();
}

// The bytes of the path the dialog chose. Qt holds paths as text and
// decodes file names as UTF-8 whatever the locale: a name that is not valid
// UTF-8 loses its bytes there (each bad byte becomes U+FFFD), so that
// QFile::encodeName(QFile::decodeName(bytes)) gives other bytes, and a file
// of that other name would be written, without the overwrite question. Qt's
// folder listing leaves such names out, so they cannot be picked in the
// dialog; the one that can come back is the proposed name, the path the user
// opened (or gave on the command line), shown as text and accepted as it
// stands: that one keeps the bytes it came with.
std::string PathBytes(const QString& chosen, const std::string& proposed) {
  if (!proposed.empty() && chosen == PathText(WholePath(proposed))) return proposed;
  return QFile::encodeName(chosen).toStdString();
}

}  // namespace

QStringList NameFilters(std::string_view filter) {
  const QStringList parts = FromCodePage(filter).split(u'|');
  QStringList filters;
  // A description without its pattern at the end of the list is left out.
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    filters.append(parts[i] + QStringLiteral(" (") + MatchingPatterns(parts[i + 1]) + u')');
  }
  return filters;
}

services::FileChoice QtFileDialogs::Open(const services::FileDialogOptions& options) { return Run(options, false); }

services::FileChoice QtFileDialogs::Save(const services::FileDialogOptions& options) { return Run(options, true); }

services::FileChoice QtFileDialogs::Run(const services::FileDialogOptions& options, bool save) {
  QFileDialog dialog(owner_ != nullptr ? owner_.data() : QApplication::activeWindow());
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  // The type list shows the descriptions as given; the patterns stay hidden.
  dialog.setOption(QFileDialog::HideNameFilterDetails);
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  if (save) dialog.setOption(QFileDialog::DontConfirmOverwrite);
  dialog.setDefaultSuffix(FromCodePage(options.defaultExtension));

  const QStringList filters = NameFilters(options.filter);
  if (!filters.isEmpty()) {
    dialog.setNameFilters(filters);
    const bool listed = options.filterIndex >= 1 && options.filterIndex <= filters.size();
    dialog.selectNameFilter(filters[listed ? options.filterIndex - 1 : 0]);
  }
  // After the type: in a Save dialog, choosing a type changes the extension
  // of the name shown.
  if (!options.initialName.empty()) dialog.selectFile(PathText(WholePath(options.initialName)));

  if (dialog.exec() != QDialog::Accepted) return {services::FileChoice::Status::Cancelled, {}, {}};
  const QStringList chosen = dialog.selectedFiles();
  if (chosen.isEmpty() || chosen.front().isEmpty()) {
    return {services::FileChoice::Status::Failed, {}, {EINVAL, std::system_category().message(EINVAL)}};
  }
  return {services::FileChoice::Status::Chosen, PathBytes(chosen.front(), options.initialName), {}};
}

}  // namespace quillon::services
