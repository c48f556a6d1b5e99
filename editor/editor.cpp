#include "editor/editor.h"

#include "editor/commands.h"
#include "words/messages.h"

namespace quillon::editor {

Editor::Editor(services::SharedState& sharedState, const MainWindowControls& windowControls,
               const WindowServices& windowServices)
    : Session(sharedState, windowControls, windowServices) {
  // "$" cannot be typed: codes enter a page only through the code dialogs or
  // from a loaded file.
  Controls().Txt_Edit.SetCharacterFilter([](char c) { return c != '$'; });
  Controls().Txt_Edit.SetDiscardHint(std::string(words::DiscardedDollarHint));
  // Every change the user makes to the page text counts, not only typed
  // characters: Delete, cut, paste, undo and drop change the briefing too.
  // The edit goes into the briefing at once, and into the undo history.
  Controls().Txt_Edit.SetEditHandler([this] {
    file.Changed();
    Typed();
  });
}

void Editor::Load(std::string_view commandLine) { commands::StartUp(*this, commandLine); }
bool Editor::CloseRequested() { return commands::CloseRequested(*this); }
void Editor::Open() { commands::Open(*this); }
void Editor::OpenFile(const std::string& path) { commands::OpenFile(*this, path); }
bool Editor::Save() { return commands::Save(*this); }
void Editor::New() { commands::New(*this); }

void Editor::EditCodeButton() {
  commands::EditCode(*this);
  Controls().Txt_Edit.SetFocus();
}

void Editor::EditCode() { commands::EditCode(*this); }
void Editor::InsertCode() { commands::InsertCode(*this); }
void Editor::SceneCommand() { commands::SceneCommand(*this); }
void Editor::PageCommand() { commands::PageCommand(*this); }

}  // namespace quillon::editor
