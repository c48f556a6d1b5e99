// Insert Code: the chooser shown, and the code line it hands back inserted at
// the caret (dialogs/chooser.h holds what each of its buttons makes).
#include "editor/commands.h"
#include "words/messages.h"

namespace quillon::editor::commands {

void InsertCode(Session& session) {
  session.Edit(words::ErrorTitle, [&] {
    services::TextBox& box = session.Controls().Txt_Edit;
    services::SharedState& shared = session.shared;
    session.Services().dialogs.ShowModal(services::Window::FRm_BInsert);
    bool inserted = false;
    if (!shared.CodeResult.empty()) {
      box.ReplaceSelection(shared.CodeResult);
      inserted = true;
    } else {
      // A background pair comes back in BackgroundCode, not CodeResult; when
      // there is none this only collapses the selection to its start.
      inserted = !shared.BackgroundCode.Empty();
      shared.BackgroundCode.Position = box.SelStart();
      PasteBackgroundLines(session);
    }
    if (inserted) session.file.Changed();
  });
  session.Controls().Txt_Edit.SetFocus();
}

}  // namespace quillon::editor::commands
