// Frm_Brief, the program's main window: the page box, the scene and page
// lists and the command buttons, wired to the Editor that does the work.
#pragma once

#include <memory>
#include <string_view>

#include <QFont>

#include "editor/editor.h"
#include "forms/form.h"
#include "services/services.h"
#include "services/shared_state.h"

namespace quillon::services {
class PageEdit;
}

namespace quillon::editor {

class Frm_Brief : public forms::FormWindow {
  Q_OBJECT

 public:
  // `dialogs` shows the other windows; the window keeps its own message
  // boxes and busy pointer. The Open and Save dialogs are `files` when given
  // (a caller that answers them itself, as a benchmark does), else the
  // window's own.
  Frm_Brief(services::SharedState& shared, services::Dialogs& dialogs, services::FileDialogs* files = nullptr,
            QWidget* parent = nullptr);
  ~Frm_Brief() override;

  // The window's load: the start-up steps, with the file named on the
  // command line (empty: none).
  void Load(std::string_view commandLine);

  // From now on the window remembers its size and the page box's type size
  // in `settings`, which outlive it, and takes on those remembered there now.
  // The program's start asks for it; a window that a tool makes keeps its
  // layout and remembers nothing.
  void RememberSettings(services::Settings& settings);

  // The page box's type `steps` sizes larger (smaller when negative), within
  // the sizes it has: Ctrl+plus and Ctrl+minus.
  void ZoomPageBox(int steps);

  Editor& editor() { return *editor_; }
  // The page box, for what the window adds beside it (the preview, the
  // findings) to follow its caret and its marks.
  services::PageEdit& PageBox() const;
  // The type of the window's labels and of its command buttons, for what is
  // added beside them to look alike.
  QFont LabelFont() const;
  QFont CommandFont() const;

 protected:
  // Every request to close: the Exit button, the window's close command, the
  // session ending. Unsaved changes are asked about first.
  void closeEvent(QCloseEvent* event) override;
  // A briefing file dropped anywhere on the window, the page box included,
  // opens as the Open command opens the file its dialog returns.
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void SetPageTypePixels(int pixels);

  struct Services;
  std::unique_ptr<Services> services_;
  std::unique_ptr<Editor> editor_;
  services::Settings* settings_ = nullptr;
};

}  // namespace quillon::editor
