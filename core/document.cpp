#include "core/document.h"

#include <algorithm>

#include "core/codec.h"
#include "core/model.h"
#include "core/numbers.h"
#include "core/text.h"

namespace quillon::core {
namespace {

// The header line with its CR: one without goes on into what follows.
std::string_view HeaderOf(std::string_view scene) {
  const auto cr = scene.find('\r');
  return cr == std::string_view::npos ? scene : scene.substr(0, cr + 1);
}

}  // namespace

void Document::Take(std::string text) {
  ClearCurrent();
  briefingText_ = std::move(text);
}

bool Document::StripEndMarker() { return StripEndMarkerFrom(briefingText_); }

std::int16_t Document::DetectEditMode() const { return EditModeOf(briefingText_); }

const std::vector<TextRange>& Document::Pages() const {
  if (!pagesFound_) {
    pages_ = PagesOf(sceneText_);
    pagesFound_ = true;
  }
  return pages_;
}

int Document::CountPages() const { return static_cast<int>(Pages().size()); }

bool Document::PageIsCurrent() const {
  return pageStart_ >= 1 && pageEnd_ >= 1 && currentPage_ != 0 && sceneStart_ >= 1 && sceneEnd_ >= 1;
}

int Document::CurrentSceneEntry() const { return SceneEntryAt(briefingText_, sceneStart_); }

std::string Document::PageTextToStore(std::string_view pageBox) const {
  if (keepPageText_) return pageText_;
  return (currentPage_ == 1 ? std::string() : pageMarker_) + std::string(pageBox);
}

std::string Document::SceneWithPage(std::string_view pageBox) const {
  std::string scene = sceneText_;
  if (pageStart_ < 1 || pageEnd_ < 1 || currentPage_ == 0) return scene;
  Splice(scene, pageStart_, pageEnd_, PageTextToStore(pageBox));
  return scene;
}

std::int32_t Document::PageBoxStart() const {
  return pageStart_ - 1 + static_cast<std::int32_t>(pageMarker_.size());
}

bool Document::StorePage(std::string_view pageBox) {
  pageText_ = PageTextToStore(pageBox);
  keepPageText_ = false;
  if (pageStart_ < 1 || pageEnd_ < 1 || currentPage_ == 0) return false;
  // Moving through the pages without typing must not walk the scene again
  // at every page.
  if (Slice(sceneText_, pageStart_, pageEnd_) != pageText_) {
    Splice(sceneText_, pageStart_, pageEnd_, pageText_);
    ForgetPages();
    pageEnd_ = pageStart_ + static_cast<std::int32_t>(pageText_.size());
  }
  // An edit that took away the marker of the last page made it part of the
  // page before: that page is current now.
  currentPage_ = std::min(currentPage_, CountPages());
  return true;
}

bool Document::StoreScene() {
  if (sceneEnd_ < 1 || sceneStart_ < 1) return false;
  // A scene holds one "$S", at its start. The list shows the rest of every
  // "$S" line up to its CR, so it changes when an edit brings another marker,
  // takes away one that the scene held, or changes the header line (a page 1
  // that stands on it).
  const std::string_view stored = Slice(briefingText_, sceneStart_, sceneEnd_);
  const bool relabel =
      !sceneText_.empty() && (FindMarker(sceneText_, SceneMarker, 2) != 0 ||
                              (!stored.empty() && (FindMarker(stored, SceneMarker, 2) != 0 ||
                                                   HeaderOf(stored) != HeaderOf(sceneText_))));
  Splice(briefingText_, sceneStart_, sceneEnd_, sceneText_);
  sceneEnd_ = sceneStart_ + static_cast<std::int32_t>(sceneText_.size());
  return relabel;
}

bool Document::LoadScene(std::int16_t level) {
  const auto scene = FindScene(briefingText_, level);
  if (!scene) return false;
  sceneText_ = std::string(Slice(briefingText_, scene->start, scene->end));
  ForgetPages();
  sceneStart_ = scene->start;
  sceneEnd_ = scene->end;
  currentPage_ = 0;
  // Nothing of the scene that was current is kept for the new one.
  keepPageText_ = false;
  ShowPage(1);
  return true;
}

bool Document::LoadSceneOf(std::string_view label) {
  const auto level = LevelOfLabel(label);
  return level && LoadScene(*level);
}

bool Document::ShowPage(int n) {
  if (n < 1 || n > CountPages()) return false;
  const TextRange page = Pages()[static_cast<std::size_t>(n) - 1];
  pageText_ = std::string(Slice(sceneText_, page.start, page.end));
  currentPage_ = n;
  pageStart_ = page.start;
  pageEnd_ = page.end;
  PageView view = ViewOfPage(pageText_, n);
  pageMarker_ = std::move(view.marker);
  pageBoxText_ = std::move(view.shown);
  return true;
}

void Document::ClearCurrent() {
  sceneText_.clear();
  ForgetPages();
  pageText_.clear();
  pageMarker_.clear();
  pageBoxText_.clear();
  sceneStart_ = sceneEnd_ = pageStart_ = pageEnd_ = 0;
  currentPage_ = 0;
  keepPageText_ = false;
}

void Document::KeepPage(std::string text) {
  pageText_ = std::move(text);
  keepPageText_ = true;
}

void Document::AddPageOnNextStore(bool before) {
  KeepPage(std::string(PageMarkerLine));
  if (before) {
    pageEnd_ = pageStart_;
  } else {
    pageStart_ = pageEnd_;
  }
}

bool Document::RemovePageOnNextStore() {
  // Page 1 is an empty range at a "$P" that stands on the header line when
  // the header line holds the first marker: there is nothing of it to remove.
  const std::int32_t headerEnd = FindExact(sceneText_, CRLF);
  const bool pageOneOnHeader =
      currentPage_ == 1 && pageStart_ == pageEnd_ && (headerEnd == 0 || headerEnd > pageEnd_);
  KeepPage(std::string());
  // The only page of a scene stays, emptied: removing it would take
  // characters beyond the scene.
  if (CountPages() <= 1 || pageOneOnHeader) return false;
  if (currentPage_ == 1) {
    // The following page becomes page 1: its marker and the line break right
    // after it go; anything else on the marker line stays as page 1's first line.
    const std::string_view next = std::string_view(sceneText_).substr(static_cast<std::size_t>(pageEnd_) - 1);
    pageEnd_ += StartsWithNoCase(next, PageMarkerLine) ? 4 : 2;
  }
  return true;
}

void Document::ForgetCurrentPage() { pageStart_ = 0; }

void Document::ForgetCurrentScene() {
  sceneStart_ = 0;
  sceneText_.clear();
  ForgetPages();
}

void Document::ReplaceSceneOnNextStore(std::string sceneText) {
  pageStart_ = 0;
  sceneText_ = std::move(sceneText);
  ForgetPages();
}

void Document::RemoveCurrentScene() {
  ReplaceSceneOnNextStore(std::string());
  StoreScene();
  sceneStart_ = 0;
}

void Document::InsertSceneOnNextStore(std::int32_t at, std::string sceneText) {
  sceneStart_ = sceneEnd_ = at;
  ReplaceSceneOnNextStore(std::move(sceneText));
}

bool Document::EndWithLineBreak() {
  if (briefingText_.empty() || briefingText_.ends_with(CRLF)) return false;
  briefingText_ += CRLF;
  return true;
}

Document::Saved Document::WriteTo(const std::string& path, WriteTargets targets) {
  return WriteWith([&](std::string_view text) { return WriteWholeFile(path, EncodeBriefing(text), targets); });
}

Document::Saved Document::WriteWith(const std::function<WriteOutcome(std::string_view text)>& write) {
  Saved saved;
  std::string& text = briefingText_;
  const std::string_view marker = EndMarkerToAppend(text, std::max(sceneEnd_, 1));
  const bool appendMarker = !marker.empty();
  saved.lineBreakAdded = marker.size() > SceneMarker.size();
  text += marker;
  saved.outcome = write(text);
  // The marker lives only in the file. Only the two characters appended
  // above go again: a wider strip here would move text under the current
  // scene's range.
  if (appendMarker) text.resize(text.size() - SceneMarker.size());
  return saved;
}

}  // namespace quillon::core
