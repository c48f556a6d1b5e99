// The page command: an empty page before or after the current one, or the
// current page deleted.
#include <string>

#include "core/codes.h"
#include "dialogs/bpage_answers.h"
#include "dialogs/newpage_answers.h"
#include "editor/commands.h"
#include "words/messages.h"

namespace quillon::editor::commands {
namespace {

// The page list loses its last label and the page now at the selected place
// is shown; the only page of a scene is emptied instead.
void DeletePage(Session& session) {
  services::ListControl& pages = session.Controls().Cmb_Page;
  if (session.document.RemovePageOnNextStore()) {
    pages.Remove(pages.Count() - 1);
    // With the last page removed from the list nothing is selected: the page
    // before it is shown.
    if (pages.Selected() < 0) {
      pages.Select(pages.Count() - 1);
      return;
    }
  }
  session.navigation.PageSelected();
}

// The edits of the current page stay in it; the new empty page is shown.
void AddPage(Session& session, bool before) {
  services::ListControl& pages = session.Controls().Cmb_Page;
  session.navigation.StorePage();
  session.document.AddPageOnNextStore(before);
  pages.Append(std::to_string(pages.Count() + 1));
  if (before) {
    // The new page takes the current page's number.
    session.navigation.PageSelected();
  } else {
    pages.Select(pages.Selected() + 1);
  }
}

}  // namespace

void PageCommand(Session& session) {
  session.Edit(words::ErrorTitle, [&] {
    session.Services().dialogs.ShowModal(services::Window::frm_Page);
    const std::string& answer = session.shared.CodeResult;
    const bool changed = !answer.empty();
    if (core::EqualsNoCase(answer, dialogs::PageAnswers::Delete)) {
      DeletePage(session);
    } else if (changed) {
      AddPage(session, core::EqualsNoCase(answer, dialogs::NewPageAnswers::Before));
    }
    if (changed) session.file.Changed();
    session.shared.CodeResult.clear();
  });
  session.Controls().Txt_Edit.SetFocus();
}

}  // namespace quillon::editor::commands
