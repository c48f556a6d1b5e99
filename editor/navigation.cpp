/*
 * Keeps two lists and a text box in step with one Document, which holds the text and what is
 * current in it. A selection notes its target and the list's length before the edit is stored,
 * since storing can add or remove entries, and only then shows the target. Selections made by this
 * class go through SelectQuietly, whose `syncing_` flag makes both handlers return at once.
 */
#include "editor/navigation.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/model.h"
#include "workflows/briefing.h"
#include "words/messages.h"

namespace quillon::editor {
namespace {

// Page n stands at list position n - 1; three pages give "1", "2", "3", and no pages an empty
// list.
std::vector<std::string> PageLabels(int pages) {
  std::vector<std::string> labels;
  labels.reserve(static_cast<std::size_t>(pages));
  for (int n = 1; n <= pages; ++n) labels.push_back(std::to_string(n));
  return labels;
}

}  // namespace

Navigation::Navigation(core::Document& document, services::ListControl& sceneList,
                       services::ListControl& pageList, services::TextBox& pageBox,
                       services::MessageBoxes& messages)
    : document_(document), sceneList_(sceneList), pageList_(pageList), pageBox_(pageBox), messages_(messages) {
  // Both handlers hold `this`, so the lists must not run them once this object is gone.
  sceneList_.SetSelectionHandler([this] { SceneSelected(); });
  pageList_.SetSelectionHandler([this] { PageSelected(); });
}

void Navigation::WarnOfDataAfterEndMarker(bool found) {
  if (found) {
    messages_.Show(words::DataAfterEndMarkerMessage);
  }
}

void Navigation::FillSceneList() { sceneList_.Assign(core::SceneLabels(document_.BriefingText())); }

bool Navigation::LoadScene(std::int16_t level) {
  if (!document_.LoadScene(level)) return false;
  FillPageList();
  return true;
}

bool Navigation::LoadSceneOf(std::string_view label) {
  if (!document_.LoadSceneOf(label)) return false;
  FillPageList();
  return true;
}

void Navigation::FillPageList() {
  pageList_.Assign(PageLabels(document_.CountPages()));
  // Must be quiet: the page box still holds the former page's text, and PageSelected would store
  // that into the page now current.
  SelectQuietly(pageList_, document_.CurrentPage() - 1);
  pageBox_.SetText(document_.PageBoxText());
  ReportCurrentPage();
}

void Navigation::ShowPage(int n) {
  if (!document_.ShowPage(n)) {
    messages_.Show(words::PageOutOfRangeMessage, words::ErrorTitle);
    return;
  }
  pageBox_.SetText(document_.PageBoxText());
  ReportCurrentPage();
}

// The list is rebuilt only when the number of pages differs; otherwise the user's new choice stays
// selected in it.
void Navigation::StorePage() {
  if (document_.StorePage(pageBox_.Text()) && pageList_.Count() != document_.CountPages()) SyncPageList();
}

void Navigation::StoreScene() {
  if (document_.StoreScene()) SyncSceneList();
}

void Navigation::SelectQuietly(services::ListControl& list, int position) {
  syncing_ = true;
  list.Select(position);
  syncing_ = false;
}

void Navigation::SyncPageList() {
  pageList_.Assign(PageLabels(document_.CountPages()));
  SelectQuietly(pageList_, document_.CurrentPage() - 1);
}

void Navigation::SyncSceneList() {
  FillSceneList();
  // Entry 4 in a list cut to 3 becomes position 2; an empty list gives -1, no selection.
  SelectQuietly(sceneList_, std::min(document_.CurrentSceneEntry(), sceneList_.Count() - 1));
}

void Navigation::SceneSelected() {
  if (syncing_) return;
  const int target = sceneList_.Selected();
  const int listed = sceneList_.Count();
  // Stored before the target is checked, so the edit is kept even when there is nothing to load.
  // The page goes into its scene before the scene goes into the briefing.
  StorePage();
  StoreScene();
  if (target < 0 || sceneList_.Count() == 0) {
    ReportCurrentPage();
    return;
  }
  const int entry = workflows::EntryAfterStore(target, listed, sceneList_.Count(), document_);
  // A list brought in step with the text selects the stored scene's entry.
  SelectQuietly(sceneList_, entry);
  if (!LoadSceneOf(sceneList_.Text(entry))) messages_.Show(words::SceneNotLoadedMessage);
  // A scene that fails to load leaves the page that was current, if any.
  ReportCurrentPage();
}

void Navigation::PageSelected() {
  if (syncing_) return;
  const int target = pageList_.Selected() + 1;
  const int listed = pageList_.Count();
  const int stored = document_.CurrentPage();
  StorePage();
  const int n = workflows::PageAfterStore(target, listed, stored, pageList_.Count());
  // A changed list was rebuilt with the stored page selected, so the page the user chose has to be
  // selected again.
  if (pageList_.Count() != listed) SelectQuietly(pageList_, n - 1);
  ShowPage(n);
}

void Navigation::ClearCurrent() {
  document_.ClearCurrent();
  pageBox_.SetText("");
  ReportCurrentPage();
}

void Navigation::ShowCurrent(int caret) {
  FillSceneList();
  if (!document_.PageIsCurrent()) {
    pageList_.Clear();
    pageBox_.SetText("");
    ReportCurrentPage();
    return;
  }
  SelectQuietly(sceneList_, std::min(document_.CurrentSceneEntry(), sceneList_.Count() - 1));
  FillPageList();
  // An undo can leave the text shorter than the caret's position: 120 in a text of 80 becomes 80.
  pageBox_.SetSelection(std::clamp(caret, 0, static_cast<int>(document_.PageBoxText().size())), 0);
}

void Navigation::SetCurrentPageHandler(std::function<void(bool)> handler) {
  currentPageHandler_ = std::move(handler);
}

void Navigation::ReportCurrentPage() {
  // Calling an empty std::function throws, and no handler need be set.
  if (currentPageHandler_) currentPageHandler_(document_.PageIsCurrent());
}

}  // namespace quillon::editor
