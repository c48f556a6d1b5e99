// The Open and Save dialogs on Qt's own file dialog, which behaves the same
// on every platform (and on the offscreen one the tests use).
//
// The file-type list comes as "description|pattern" pairs, as in
// "All Files (*.*)|*.*|Encoded Files (*.TXB)|*.txb". Patterns match without
// regard to case, as on the system the briefings come from, and "*.*" means
// every file, also one whose name has no dot. The default extension is added
// to a name typed without one. Paths are in the file system's own encoding,
// ready to be opened; the proposed name, accepted as it stands, comes back as
// the very bytes it was given, also when they are not valid UTF-8 and so
// cannot pass through Qt's text unchanged.
#pragma once

#include <string_view>

#include <QPointer>
#include <QStringList>

#include "services/services.h"

class QWidget;

namespace quillon::services {

// The entries of the file-type list, as the dialog's type list shows them
// (the description) and matches them (the patterns in the last parentheses,
// hidden from view).
QStringList NameFilters(std::string_view filter);

class QtFileDialogs : public services::FileDialogs {
 public:
  // The dialogs stand over `owner`; without one, over the active window.
  explicit QtFileDialogs(QWidget* owner = nullptr) : owner_(owner) {}

  services::FileChoice Open(const services::FileDialogOptions& options) override;
  // Does not ask about overwriting; the Save command asks itself.
  services::FileChoice Save(const services::FileDialogOptions& options) override;

 private:
  services::FileChoice Run(const services::FileDialogOptions& options, bool save);

  QPointer<QWidget> owner_;
};

}  // namespace quillon::services
