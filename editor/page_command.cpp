// The page command: an empty page before or after the current one, or the
// current page deleted.
#include "core/codes.h"
#include "core/text.h"
#include "editor/editor.h"

namespace quillon::editor {
namespace {

constexpr std::string_view PageMarkerLine = "$P\r\n";

}  // namespace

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
  core::Briefing& model = model_;
  services::ListControl& pages = controls_.Cmb_Page;
  const std::string_view scene = model.SceneText;
  // Page 1 is an empty range at a "$P" that stands on the header line when
  // the header line holds the first marker: there is nothing of it to remove.
  const std::int32_t headerEnd = core::FindExact(scene, core::CRLF);
  const bool pageOneOnHeader = model.CurrentPage == 1 && model.PageStart == model.PageEnd &&
                               (headerEnd == 0 || headerEnd > model.PageEnd);
  model.PageText.clear();
  model.KeepPageText = true;
  if (pages.Count() <= 1 || pageOneOnHeader) {
    // The only page of a scene stays, emptied: removing it would take
    // characters beyond the scene.
    model.PageSelected();
    return;
  }
  pages.Remove(pages.Count() - 1);
  if (model.CurrentPage == 1) {
    // The following page becomes page 1: its marker and the line break right
    // after it go; anything else on the marker line stays as page 1's first line.
    const std::string_view next = scene.substr(static_cast<std::size_t>(model.PageEnd) - 1);
    model.PageEnd += core::StartsWithNoCase(next, PageMarkerLine) ? 4 : 2;
  }
  if (pages.Selected() < 0) {
    pages.Select(pages.Count() - 1);
  } else {
    model.PageSelected();
  }
}

void Editor::AddPage(bool before) {
  core::Briefing& model = model_;
  services::ListControl& pages = controls_.Cmb_Page;
  model.StorePage();
  model.KeepPageText = true;
  model.PageText = std::string(PageMarkerLine);
  pages.Append(std::to_string(pages.Count() + 1));
  if (before) {
    model.PageEnd = model.PageStart;
    model.PageSelected();
  } else {
    model.PageStart = model.PageEnd;
    pages.Select(pages.Selected() + 1);
  }
}

}  // namespace quillon::editor
