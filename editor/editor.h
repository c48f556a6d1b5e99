// The main window's commands, without a window.
//
// Everything the main window does (the file commands, the start-up file, the
// close question, Edit Code, Insert Code, the scene and page commands, the
// typing rule) is run from here, written against the window-system services.
// The Qt window wires its controls to an Editor; the headless tests and the
// fuzzers wire the in-memory controls to one.
#pragma once

#include <string_view>

#include "editor/session.h"

namespace quillon::editor {

class Editor : public Session {
 public:
  // Wires the typing rule and the modified flag to the page box, and the
  // lists' selection handling to the navigation.
  Editor(services::SharedState& sharedState, const MainWindowControls& windowControls,
         const WindowServices& windowServices);

  // ---- Window events ----
  // The start-up steps once the window is centred: the file named on the
  // command line, if any, opened as the Open command opens it.
  void Load(std::string_view commandLine);
  // The close handling; false refuses the close (the window stays open).
  bool CloseRequested();
  void Open();
  // True when the briefing was written (or there is no document to write).
  bool Save();
  void New();
  // Edit Code from the button (the focus then goes back to the page box) or
  // from a double-click in the page box.
  void EditCodeButton();
  void EditCode();
  void InsertCode();
  void SceneCommand();
  void PageCommand();
};

}  // namespace quillon::editor
