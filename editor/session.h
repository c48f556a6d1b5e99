// What every command of the main window works on: the shared state, the
// window's controls and services, the document with the lists and the page
// box that show it, and the window's own state. The commands are units of
// their own (editor/commands.h); the routines here are the steps several of
// them share.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>
#include <string_view>

#include "core/document.h"
#include "editor/edited_file.h"
#include "editor/navigation.h"
#include "services/services.h"
#include "services/shared_state.h"

namespace quillon::editor {

// The controls of the main window that the commands work on.
struct MainWindowControls {
  services::TextBox& Txt_Edit;
  services::ListControl& Cmb_Scene;
  services::ListControl& Cmb_Page;
  services::Control& Btn_Save;
  services::Control& Btn_Scene;
  services::Control& Btn_Page;
  services::Control& Btn_Insert;
  services::Control& Btn_Edit;
  services::Caption& WindowCaption;
  services::Caption& lbl_editmode;
};

struct WindowServices {
  services::MessageBoxes& messages;
  services::Dialogs& dialogs;
  services::FileDialogs& files;
  services::BusyPointer& busy;
};

class Session {
 public:
  // Wires the lists' selection handling to the navigation, and the controls
  // that edit a page to whether a page is current.
  Session(services::SharedState& sharedState, const MainWindowControls& windowControls,
          const WindowServices& windowServices);
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  services::SharedState& shared;
  // The edited file: its name, HOG entry and flags, read by the commands and
  // the windows, and changed by its operations alone.
  EditedFile file;
  core::Document document;
  Navigation navigation;

  // The window's controls and services, as the window gave them.
  const MainWindowControls& Controls() const { return controls_; }
  const WindowServices& Services() const { return window_; }

  // Runs a command; an unexpected failure ends it with "Error #" number ", "
  // description under `title`.
  void Guarded(std::string_view title, const std::function<void()>& command);
  // Guarded, for a command that changes the briefing: what it changes,
  // stored into the briefing when it ends, is one step of the undo history.
  void Edit(std::string_view title, const std::function<void()>& command);
  // The user changed the page box: the edit goes into the briefing at once,
  // by both stores, and into the undo history as typing.
  void Typed();
  // Ctrl+Z and Ctrl+Shift+Z (or Ctrl+Y): the last change taken back, or
  // made again, and shown where it was made. Either sets Modified, as any
  // edit does; with nothing to undo (redo) nothing happens.
  void Undo();
  void Redo();
  // Runs after every change of the briefing and every scene or page shown:
  // what shows the document (the preview, the findings) follows it. What
  // goes before the session takes its handler out again with the number it
  // was given.
  int AddChangeHandler(std::function<void()> handler);
  void RemoveChangeHandler(int id);

  // The controls that need a document; those that edit a page only while a
  // page is current (they follow the document from then on).
  void EnableEditing();
  // "Edit Mode: D1" or "Edit Mode: D2".
  void ShowEditMode();
  // The caption naming the file.
  void SetFileCaption();
  // After the scene list was filled: selects the first entry that loads (an
  // entry whose level has no "$S" line of its own does not), or with none the
  // first entry, which reports the failure; then no page is current, and the
  // page controls are off, since no store would keep an edit.
  void SelectFirstScene();
  // A new scene's text for `label`; for Descent 2 the background picture
  // dialog is shown first for its pair.
  std::string NewSceneText(std::string_view label);

 private:
  void NotifyChanged();
  // The page box, the page list and the commands that edit a page.
  void SetPageControlsEnabled(bool enabled);
  void ShowUndone(const std::optional<core::EditPlace>& place);

  const MainWindowControls controls_;
  const WindowServices window_;
  std::vector<std::pair<int, std::function<void()>>> changeHandlers_;
  int nextChangeHandler_ = 0;
};

}  // namespace quillon::editor
