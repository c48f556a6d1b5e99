// The New command: a new briefing of one scene for the game the user picks.
#include <string>

#include "core/codes.h"
#include "dialogs/mode_answers.h"
#include "editor/commands.h"
#include "words/messages.h"

namespace quillon::editor::commands {
namespace {

// The briefing becomes one scene with level number 1, and that scene's first
// page is shown.
void NewBriefingText(Session& session) {
  session.document.Take(session.NewSceneText("1"));
  session.navigation.FillSceneList();
  session.Controls().Cmb_Scene.Select(0);
}

}  // namespace

void New(Session& session) {
  session.Guarded(words::ErrorTitle, [&] {
    if (session.file.Modified() && !AskSaveChanges(session, words::NewTitle)) return;
    session.Services().dialogs.ShowModal(services::Window::frm_mode);
    if (core::EqualsNoCase(session.shared.CodeResult, dialogs::ModeAnswers::Cancel)) return;
    session.ShowEditMode();
    session.navigation.ClearCurrent();
    session.EnableEditing();
    NewBriefingText(session);
    session.file.StartedNew();
    session.Controls().WindowCaption.SetText(words::UntitledCaption());
    services::TextBox& box = session.Controls().Txt_Edit;
    box.SetSelection(static_cast<int>(box.Text().size()), 0);
    box.SetFocus();
  });
}

}  // namespace quillon::editor::commands
