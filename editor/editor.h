// The main window's commands, without a window.
//
// Everything the main window does (the file commands, the start-up file, the
// close question, Edit Code, Insert Code, the scene and page commands, the
// typing rule) lives here, written against the window-system services. The
// Qt window wires its controls to an Editor; the command-line tool and the
// headless tests wire the in-memory controls to one.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/model.h"
#include "core/services.h"
#include "core/shared_state.h"

namespace quillon::editor {

// The start of the main window's caption.
inline constexpr std::string_view AppTitle = "Quillon";

// The controls of the main window that the commands work on.
struct MainWindowControls {
  core::TextBox& Txt_Edit;
  core::ListControl& Cmb_Scene;
  core::ListControl& Cmb_Page;
  core::Control& Btn_Save;
  core::Control& Btn_Scene;
  core::Control& Btn_Page;
  core::Control& Btn_Insert;
  core::Control& Btn_Edit;
  core::Caption& WindowCaption;
  core::Caption& lbl_editmode;
};

struct WindowServices {
  core::MessageBoxes& messages;
  core::Dialogs& dialogs;
  core::FileDialogs& files;
  core::BusyPointer& busy;
};

class Editor {
 public:
  // Wires the typing rule and the modified flag to the page box, and the
  // lists' selection handling to the model.
  Editor(core::SharedState& shared, const MainWindowControls& controls, const WindowServices& services);
  Editor(const Editor&) = delete;
  Editor& operator=(const Editor&) = delete;

  // Full path of the briefing file; empty at start. New leaves it unchanged.
  std::string CurrentFileName;
  // Set when the document was changed since the last Open, New or successful Save.
  bool Modified = false;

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

  // ---- Offered to the other commands ----
  // The controls that need a document; those that edit a page only while a
  // page is current (they follow the model from then on).
  void EnableEditing();
  // The unsaved-changes question; false abandons the calling command.
  bool AskSaveChanges(std::string_view title);
  void NewBriefingText();
  std::string NewSceneText(std::string_view label);
  void CutBackgroundLines();
  void PasteBackgroundLines();

  core::Briefing& Model() { return model_; }
  const core::Briefing& Model() const { return model_; }
  core::SharedState& Shared() { return shared_; }

 private:
  enum class Step { Continue, EndCommand };

  // Runs a command; an unexpected failure ends it with "Error #" number ", "
  // description under `title`.
  void Guarded(std::string_view title, const std::function<void()>& command);

  // Reads, checks and takes on the briefing at `path` as Open does; on any
  // failure everything stays as it was. Returns true when it was taken on.
  bool LoadBriefingFile(const std::string& path, std::string_view failureTitle);
  void ShowEditMode();
  void SetFileCaption();

  // Edit Code: replaces the selected line with `text`.
  void ReplaceLine(int start, int length, std::string_view text);

  Step DeleteScene();
  Step AddScene();
  // The page box, the page list and the commands that edit a page.
  void SetPageControlsEnabled(bool enabled);
  // After the scene list was filled: selects the first entry that loads (an
  // entry whose level has no "$S" line of its own does not), or with none the
  // first entry, which reports the failure; then no page is current, and the
  // page controls are off, since no store would keep an edit.
  void SelectFirstScene();
  void DeletePage();
  void AddPage(bool before);

  core::SharedState& shared_;
  MainWindowControls controls_;
  WindowServices services_;
  core::Briefing model_;
};

}  // namespace quillon::editor
