// The page command: an empty page before or after the current one, or the
// current page deleted.
#include "core/codes.h"
#include "core/text.h"
#include "editor/editor.h"

namespace quillon::editor {

void Editor::PageCommand() {
  Guarded("Error", [&] {
    services_.dialogs.ShowModal(services::Window::frm_Page);
    const std::string& answer = shared_.CodeResult;
    const bool changed = !answer.empty();
    if (core::EqualsNoCase(answer, "delete")) {
      DeletePage();
    } else if (changed) {
      AddPage(core::EqualsNoCase(answer, "before"));
    }
    if (changed) Modified = true;
    shared_.CodeResult.clear();
  });
  controls_.Txt_Edit.SetFocus();
}

void Editor::DeletePage() {
  services::ListControl& pages = controls_.Cmb_Page;
  if (document_.RemovePageOnNextStore()) {
    pages.Remove(pages.Count() - 1);
    // With the last page removed from the list nothing is selected: the page
    // before it is shown.
    if (pages.Selected() < 0) {
      pages.Select(pages.Count() - 1);
      return;
    }
  }
  navigation_.PageSelected();
}

void Editor::AddPage(bool before) {
  services::ListControl& pages = controls_.Cmb_Page;
  navigation_.StorePage();
  document_.AddPageOnNextStore(before);
  pages.Append(std::to_string(pages.Count() + 1));
  if (before) {
    navigation_.PageSelected();
  } else {
    pages.Select(pages.Selected() + 1);
  }
}

}  // namespace quillon::editor
