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
  history_.Clear();
  ++version_;
}

bool Document::StripEndMarker() {
  // Part of taking a file on, before any edit: nothing to undo.
  const bool dataFound = StripEndMarkerFrom(briefingText_);
  history_.Clear();
  ++version_;
  return dataFound;
}


void Document::SpliceBriefing(std::int32_t start, std::int32_t end, std::string_view text) {
  const std::string_view removed = Slice(briefingText_, start, end);
  if (removed == text) return;
  history_.Record(start, removed, text);
  Splice(briefingText_, start, end, text);
  ++version_;
}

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

int Document::CurrentSceneEntry() const { return Scenes().SceneEntryAt(sceneStart_); }

const SceneIndex& Document::Scenes() const {
  if (!scenes_.index || scenes_.version != version_) {
    scenes_.index.emplace(briefingText_);
    scenes_.version = version_;
  }
  return *scenes_.index;
}

void Document::RefreshPageTexts() const {
  if (!pageTextsStale_) return;
  pageTextsStale_ = false;
  pageText_ = std::string(Slice(sceneText_, pageStart_, pageEnd_));
  pageBoxText_ = pageText_.substr(std::min(pageMarker_.size(), pageText_.size()));
}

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
  // (A `pageBox` read from PageBoxText is the page's text as it is now.)
  RefreshPageTexts();
  // What the page box shows follows it; a kept text is shown once its page
  // is. (`pageBox` can be PageBoxText itself: it is read before it changes.)
  std::string stored = PageTextToStore(pageBox);
  if (!keepPageText_ && currentPage_ != 0 && pageBox.data() != pageBoxText_.data()) pageBoxText_ = std::string(pageBox);
  pageText_ = std::move(stored);
  keepPageText_ = false;
  if (pageStart_ < 1 || pageEnd_ < 1 || currentPage_ == 0) return false;
  // Moving through the pages without typing must not walk the scene again
  // at every page.
  if (Slice(sceneText_, pageStart_, pageEnd_) != pageText_) {
    Splice(sceneText_, pageStart_, pageEnd_, pageText_);
    sceneStored_ = false;
    ForgetPages();
    pageEnd_ = pageStart_ + static_cast<std::int32_t>(pageText_.size());
  }
  // An edit that took away the marker of the last page made it part of the
  // page before: that page is current now.
  currentPage_ = std::min(currentPage_, CountPages());
  return true;
}

bool Document::EditPageBox(int start, int removed, std::string_view inserted, int length) {
  // The page box as stored: in the scene, after the page's hidden marker.
  const std::int32_t boxStart = PageBoxStart();
  if (pageEnd_ - 1 < boxStart || static_cast<std::size_t>(pageEnd_) - 1 > sceneText_.size()) return false;
  const std::string_view box =
      std::string_view(sceneText_)
          .substr(static_cast<std::size_t>(boxStart), static_cast<std::size_t>(pageEnd_ - 1 - boxStart));
  if (!PageIsCurrent() || !sceneStored_ || keepPageText_ || start < 0 || removed < 0 ||
      static_cast<std::size_t>(start) + static_cast<std::size_t>(removed) > box.size() ||
      box.size() - static_cast<std::size_t>(removed) + inserted.size() != static_cast<std::size_t>(length)) {
    return false;
  }
  const auto at = static_cast<std::size_t>(start);
  const std::string_view taken = box.substr(at, static_cast<std::size_t>(removed));
  // A "$" in what comes or goes, or just before it (in the page box or, at
  // its start, before it in the scene), can make or break a marker.
  const std::size_t inScene = static_cast<std::size_t>(boxStart) + at;
  if (inserted.find('$') != std::string_view::npos || taken.find('$') != std::string_view::npos ||
      (inScene > 0 && sceneText_[inScene - 1] == '$')) {
    return false;
  }
  // A page box on the header line (a scene without a line break shows its
  // page 1 there) changes the scene list's label.
  const std::int32_t lineBreak = FindExact(sceneText_, CRLF);
  if (lineBreak == 0 || boxStart < lineBreak + 1) return false;
  // So does an edit after a "$S" on its line (a pasted one): a label is the
  // rest of a "$S" line up to its CR.
  const std::string_view scene = sceneText_;
  const std::size_t edited = inScene;
  const std::size_t cr = scene.rfind('\r', edited == 0 ? 0 : edited - 1);
  const std::size_t lineStart = cr == std::string_view::npos || cr >= edited ? 0 : cr + 1;
  for (std::size_t j = lineStart; j + 1 < edited; ++j) {
    if (scene[j] == '$' && (scene[j + 1] == 'S' || scene[j + 1] == 's')) return false;
  }
  const std::int32_t delta = static_cast<std::int32_t>(inserted.size()) - removed;
  // In the briefing, the scene and the page: the same characters at the same
  // place of each.
  const std::int32_t inBriefing = sceneStart_ + boxStart + start;
  history_.Record(inBriefing, taken, inserted);
  const auto replace = [&](std::string& text, std::size_t index) {
    text.replace(index, static_cast<std::size_t>(removed), inserted);
  };
  replace(briefingText_, static_cast<std::size_t>(inBriefing) - 1);
  replace(sceneText_, static_cast<std::size_t>(boxStart) + at);
  pageTextsStale_ = true;
  ++version_;
  sceneEnd_ += delta;
  pageEnd_ += delta;
  // None came or went, but those after the edit moved: they are found again
  // when next asked for.
  ForgetPages();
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
  SpliceBriefing(sceneStart_, sceneEnd_, sceneText_);
  sceneEnd_ = sceneStart_ + static_cast<std::int32_t>(sceneText_.size());
  sceneStored_ = true;
  return relabel;
}

bool Document::LoadScene(std::int16_t level) {
  const auto scene = Scenes().FindScene(level);
  if (!scene) return false;
  sceneText_ = std::string(Slice(briefingText_, scene->start, scene->end));
  ForgetPages();
  sceneStart_ = scene->start;
  sceneEnd_ = scene->end;
  sceneStored_ = true;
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
  pageTextsStale_ = false;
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
  sceneStored_ = false;
  ForgetPages();
  pageTextsStale_ = false;
  pageText_.clear();
  pageMarker_.clear();
  pageBoxText_.clear();
  sceneStart_ = sceneEnd_ = pageStart_ = pageEnd_ = 0;
  currentPage_ = 0;
  keepPageText_ = false;
}

void Document::KeepPage(std::string text) {
  RefreshPageTexts();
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

void Document::ForgetCurrentPage() {
  RefreshPageTexts();
  pageStart_ = 0;
}

void Document::ForgetCurrentScene() {
  sceneStored_ = false;
  sceneStart_ = 0;
  sceneText_.clear();
  ForgetPages();
}

void Document::ReplaceSceneOnNextStore(std::string sceneText) {
  RefreshPageTexts();
  sceneStored_ = false;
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
  const auto end = static_cast<std::int32_t>(briefingText_.size()) + 1;
  SpliceBriefing(end, end, CRLF);
  return true;
}

EditPlace Document::PlaceOf(int caret) const {
  if (sceneStart_ < 1) return {};
  return {sceneStart_, currentPage_, currentPage_ == 0 ? 0 : caret};
}

void Document::BeginEdit(EditKind kind, int caret) { history_.Begin(kind, PlaceOf(caret)); }

void Document::EndEdit(int caret) {
  EditStep* step = history_.CurrentForUpdate();
  if (history_.IsOpen() && step != nullptr && step->kind == EditKind::Typing && !step->changes.empty() &&
      PageIsCurrent()) {
    // Before the keystroke the caret stood where the change begins, or after
    // the characters Backspace took.
    const TextChange& change = step->changes.front();
    const std::int32_t inScene = change.at - sceneStart_;
    step->before.caret =
        std::max(0, inScene - PageBoxStart()) + static_cast<int>(change.removed.size());
  }
  history_.End(PlaceOf(caret));
}

void Document::ShowPlace(const EditPlace& place) {
  ClearCurrent();
  const std::int32_t start = place.sceneStart;
  const std::string_view text = briefingText_;
  if (start < 1 || static_cast<std::size_t>(start) > text.size() ||
      !StartsWithNoCase(text.substr(static_cast<std::size_t>(start) - 1), SceneMarker)) {
    return;
  }
  const std::int32_t next = FindMarker(text, SceneMarker, start + 1);
  sceneStart_ = start;
  sceneEnd_ = next > 0 ? next : static_cast<std::int32_t>(text.size()) + 1;
  sceneText_ = std::string(Slice(text, sceneStart_, sceneEnd_));
  sceneStored_ = true;
  ForgetPages();
  ShowPage(std::clamp(place.page, 1, CountPages()));
}

std::optional<EditPlace> Document::Undo() {
  const EditStep* step = history_.Undo(briefingText_);
  if (step == nullptr) return std::nullopt;
  ++version_;
  ShowPlace(step->before);
  return PlaceOf(step->before.caret);
}

std::optional<EditPlace> Document::Redo() {
  const EditStep* step = history_.Redo(briefingText_);
  if (step == nullptr) return std::nullopt;
  ++version_;
  ShowPlace(step->after);
  return PlaceOf(step->after.caret);
}

Document::Saved Document::WriteTo(const std::string& path, WriteTargets targets) {
  return WriteWith([&](std::string_view text) { return WriteWholeFile(path, EncodeBriefing(text), targets); });
}

Document::Saved Document::WriteWith(const std::function<WriteOutcome(std::string_view text)>& write) {
  Saved saved;
  std::string& text = briefingText_;
  const std::string_view marker = EndMarkerToAppend(text, std::max(sceneEnd_, 1));
  const bool appendMarker = !marker.empty();
  if (marker.size() > SceneMarker.size()) {
    // The line break stays: it goes back with the last change, which left
    // the briefing without one.
    history_.AttachToLast(static_cast<std::int32_t>(text.size()) + 1, "", CRLF);
    text += CRLF;
    ++version_;
    saved.lineBreakAdded = true;
  }
  // The marker lives only in the file: it goes on a copy, so that the
  // briefing never holds it, also when the write fails or throws.
  saved.outcome = appendMarker ? write(std::string(text) + std::string(SceneMarker)) : write(text);
  return saved;
}

}  // namespace quillon::core
