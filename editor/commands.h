// The commands of the main window, each a unit of its own that reads as the
// steps of its description: editor/<command>.cpp.
#pragma once

#include <string>
#include <string_view>

#include "editor/session.h"

namespace quillon::editor::commands {

// open_command.cpp: the Open command, and the reading of a briefing file that
// it shares with the start-up. LoadBriefingFile takes the file on only when
// it reads as a briefing; on any failure everything stays as it was.
void Open(Session& session);
// The Open command with `path` in place of its dialog's answer: a file
// dropped on the window.
void OpenFile(Session& session, const std::string& path);
bool LoadBriefingFile(Session& session, const std::string& path, std::string_view failureTitle);
// A HOG's briefing entries: LoadBriefingFile with a HOG asks which one, and
// Open with an entry named (a mission view's row) takes that one.
void OpenHogEntry(Session& session, const std::string& hogPath, const std::string& entry);

// startup_command.cpp: the start-up steps once the window is centred, with
// the file named on the command line (empty: none).
void StartUp(Session& session, std::string_view commandLine);

// save_command.cpp: Save (true when the briefing was written, or there is no
// document to write) and the unsaved-changes question (false abandons the
// calling command).
bool Save(Session& session);
bool AskSaveChanges(Session& session, std::string_view title);

// new_command.cpp: New.
void New(Session& session);

// close_command.cpp: the close handling; false refuses the close.
bool CloseRequested(Session& session);

// edit_code.cpp: Edit Code on the caret's line.
void EditCode(Session& session);

// insert_code.cpp: Insert Code at the caret.
void InsertCode(Session& session);

// background_lines.cpp: the Descent 2 background pair between the page text
// and BackgroundCode, for Edit Code and Insert Code.
void CutBackgroundLines(Session& session);
void PasteBackgroundLines(Session& session);

// scene_command.cpp and page_command.cpp.
void SceneCommand(Session& session);
void PageCommand(Session& session);

}  // namespace quillon::editor::commands
