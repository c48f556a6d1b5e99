/*
 * Carries a briefing from reading, through entry and page selection, to the bytes that are
 * written. Opening fills a Briefing, whose document, label list and selected index the later steps
 * keep in line with each other. Changing entry or page stores the page box text first, then uses
 * the resulting count to find where the target now lies. Save performs its stores on the document
 * itself, while SavedText works on a copy of the text.
 */
#include "workflows/briefing.h"

#include <algorithm>
#include <utility>

#include "core/model.h"
#include "core/text.h"

namespace quillon::workflows {

namespace {

// A file as read, taken on when it is a briefing.
Opened TakeOn(core::OpenedBriefing read) {
  Opened opened;
  opened.status = read.status;
  opened.failure = std::move(read.failure);
  opened.dataAfterEndMarker = read.dataAfterEndMarker;
  opened.file = std::move(read.file);
  // Status, failure and file are filled in before this return, so a file that is not taken on
  // still reports them. From here on the document must take the text first, as the mode, labels
  // and first entry are all drawn from it.
  if (read.status != core::OpenedBriefing::Status::Opened) return opened;
  Briefing& briefing = opened.briefing;
  briefing.document.Take(std::move(read.text));
  briefing.editMode = briefing.document.DetectEditMode();
  briefing.scenes = core::SceneLabels(briefing.document.BriefingText());
  opened.firstEntry = FirstEntryFor(briefing.document);
  return opened;
}

}  // namespace

Opened Open(const std::string& path, core::Reader reader) { return TakeOn(core::OpenBriefing(path, reader)); }

Opened OpenInHog(const std::string& path, std::string_view entry) {
  return TakeOn(core::OpenBriefingInHog(path, entry));
}

int FirstEntryFor(const core::Document& document) { return document.Scenes().FirstEntryThatLoads(); }

bool SaveSelectsLastEntry(const core::Document& document, std::string_view lastLabel) {
  return !lastLabel.empty() && document.Scenes().SceneOfEntry(lastLabel);
}

int EntryAfterStore(int target, int listed, int count, const core::Document& document) {
  if (count <= 0) return -1;
  int entry = target;
  if (count != listed) {
    // With 5 entries listed, the current scene at 1 and 6 left, target 3 becomes 4, while target 0
    // stays 0. The clamp covers a shrunken list: target 4 of 5 with 2 left becomes 1.
    if (target > document.CurrentSceneEntry()) entry += count - listed;
    entry = std::clamp(entry, 0, count - 1);
  }
  return entry;
}

Selection SelectEntry(Briefing& briefing, int entry, std::string_view pageBox) {
  if (entry == briefing.selected) return Selection::Unchanged;
  const int listed = static_cast<int>(briefing.scenes.size());
  // Both early returns come before the store, so neither touches the document.
  if (entry < 0 || entry >= listed) return Selection::NoEntry;
  core::Document& document = briefing.document;
  document.StorePage(pageBox);
  if (document.StoreScene()) briefing.scenes = core::SceneLabels(document.BriefingText());
  const int count = static_cast<int>(briefing.scenes.size());
  const int chosen = EntryAfterStore(entry, listed, count, document);
  // Set before the load, so an entry whose scene fails to load stays selected, and choosing it
  // again gives Unchanged.
  briefing.selected = chosen;
  if (chosen < 0) return Selection::NoEntry;
  return document.LoadSceneOf(briefing.scenes[static_cast<std::size_t>(chosen)]) ? Selection::Loaded
                                                                                 : Selection::NotLoaded;
}

Selection SelectEntry(Briefing& briefing, int entry) {
  const std::string pageBox = briefing.document.PageBoxText();
  return SelectEntry(briefing, entry, pageBox);
}

Selection SelectFirstEntry(Briefing& briefing) {
  const Selection selection = briefing.scenes.empty()
                                  ? Selection::NoEntry
                                  : SelectEntry(briefing, FirstEntryFor(briefing.document));
  if (!briefing.document.PageIsCurrent()) briefing.document.ClearCurrent();
  return selection;
}

int PageAfterStore(int target, int listed, int stored, int count) {
  // An unchanged count passes the target through unclamped, which lets SelectPage report
  // OutOfRange. Otherwise, with 4 pages, page 2 stored and 5 left, target 3 becomes 4; the clamp
  // needs a count of at least 1.
  if (count == listed) return target;
  const int n = target > stored ? target + count - listed : target;
  return std::clamp(n, 1, count);
}

PageSelection SelectPage(core::Document& document, int n, std::string_view pageBox) {
  if (!document.PageIsCurrent()) return PageSelection::NoPage;
  const int listed = document.CountPages();
  const int stored = document.CurrentPage();
  document.StorePage(pageBox);
  const int page = PageAfterStore(n, listed, stored, document.CountPages());
  return document.ShowPage(page) ? PageSelection::Shown : PageSelection::OutOfRange;
}

PageSelection SelectPage(core::Document& document, int n) {
  const std::string pageBox = document.PageBoxText();
  return SelectPage(document, n, pageBox);
}

std::string SavedText(const core::Document& document, std::string_view pageBox) {
  std::string text = document.BriefingText();
  std::int32_t currentEnd = std::max(document.SceneEnd(), 1);
  if (document.SceneStart() >= 1 && document.SceneEnd() >= 1) {
    const std::string scene = document.SceneWithPage(pageBox);
    core::Splice(text, document.SceneStart(), document.SceneEnd(), scene);
    // The end lies just past the scene: a start of 11 and 20 bytes give 31.
    currentEnd = document.SceneStart() + static_cast<std::int32_t>(scene.size());
  }
  // Save makes the last entry's scene current first, when it loads; the
  // scene list then is the stored text's.
  std::int32_t from = currentEnd;
  // Listed after the splice, so the last scene's end is a position in the text being returned.
  const core::SceneList list = core::ListScenes(text);
  if (!list.entries.empty()) {
    if (const auto last = core::SceneOfEntry(text, list.entries.back().label)) from = last->end;
  }
  text += core::EndMarkerToAppend(text, from);
  return text;
}

core::Document::Saved Save(Briefing& briefing, const std::string& path) {
  core::Document& document = briefing.document;
  document.StorePage(document.PageBoxText());
  // The labels are renewed before the last one is looked up, since the store may have changed
  // which entry is last.
  if (document.StoreScene()) briefing.scenes = core::SceneLabels(document.BriefingText());
  if (!briefing.scenes.empty() && SaveSelectsLastEntry(document, briefing.scenes.back())) {
    SelectEntry(briefing, static_cast<int>(briefing.scenes.size()) - 1);
  }
  return document.WriteTo(path, core::WriteTargets::FilesOnly);
}

}  // namespace quillon::workflows
