// Frm_Brief, the program's main window: the page box, the scene and page
// lists and the command buttons, wired to the Editor that does the work.
#pragma once

#include <memory>
#include <string_view>

#include "editor/editor.h"
#include "forms/form.h"
#include "services/services.h"
#include "services/shared_state.h"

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

  Editor& editor() { return *editor_; }

 protected:
  // Every request to close: the Exit button, the window's close command, the
  // session ending. Unsaved changes are asked about first.
  void closeEvent(QCloseEvent* event) override;

 private:
  struct Services;
  std::unique_ptr<Services> services_;
  std::unique_ptr<Editor> editor_;
};

}  // namespace quillon::editor
