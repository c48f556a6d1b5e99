#include "core/model.h"

#include <algorithm>

#include "core/numbers.h"
#include "core/text.h"

namespace quillon::core {
namespace {

constexpr std::string_view SceneMarker = "$S";
constexpr std::string_view PageMarkerText = "$P";
constexpr std::string_view PictureCode = "$Z";
constexpr std::string_view PageMarkerLine = "$P\r\n";

bool IsSceneDigit(char c) { return c >= '1' && c <= '9'; }
bool IsBlankOrLineBreak(char c) { return c == ' ' || c == '\r' || c == '\n'; }
std::int32_t EndPosition(std::string_view text) { return static_cast<std::int32_t>(text.size()) + 1; }

}  // namespace

bool StripEndMarkerFrom(std::string& text, std::vector<TextRange>* removed) {
  // With `removed`: where each character left stood in the text as it was.
  std::vector<std::int32_t> origin;
  std::vector<std::int32_t> gone;
  if (removed != nullptr) {
    origin.resize(text.size());
    for (std::size_t i = 0; i < origin.size(); ++i) origin[i] = static_cast<std::int32_t>(i + 1);
  }
  const auto take = [&](std::size_t first, std::size_t count) {
    if (removed == nullptr) return;
    const auto from = origin.begin() + static_cast<std::ptrdiff_t>(first);
    const auto to = from + static_cast<std::ptrdiff_t>(std::min(count, origin.size() - first));
    gone.insert(gone.end(), from, to);
    origin.erase(from, to);
  };
  bool dataFound = false;
  std::int32_t p = FindMarker(text, SceneMarker);
  while (p > 0) {
    const std::size_t next = static_cast<std::size_t>(p) + 1;  // 0-based index of p + 2
    if (next < text.size() && IsSceneDigit(text[next])) {
      p = FindMarker(text, SceneMarker, p + 2);
      continue;
    }
    const std::string_view after = std::string_view(text).substr(std::min(next, text.size()));
    if (std::all_of(after.begin(), after.end(), IsBlankOrLineBreak)) {
      take(static_cast<std::size_t>(p) - 1, text.size());
      text.resize(static_cast<std::size_t>(p) - 1);
      break;
    }
    // Data follows: lose the marker, keep every character after it. What
    // followed now starts at p, and with a "$" just before it ("$$SS") can
    // make a marker again, so the search goes on from p - 1.
    take(static_cast<std::size_t>(p) - 1, SceneMarker.size());
    text.erase(static_cast<std::size_t>(p) - 1, SceneMarker.size());
    dataFound = true;
    p = FindMarker(text, SceneMarker, std::max(p - 1, 1));
  }
  if (removed != nullptr) {
    removed->clear();
    std::sort(gone.begin(), gone.end());
    for (const std::int32_t position : gone) {
      if (!removed->empty() && removed->back().end == position) {
        ++removed->back().end;
      } else {
        removed->push_back({position, position + 1});
      }
    }
  }
  return dataFound;
}

std::int16_t EditModeOf(std::string_view text) { return FindMarker(text, PictureCode) > 0 ? 2 : 1; }

std::vector<std::string> SceneLabels(std::string_view text) {
  std::vector<std::string> labels;
  std::int32_t e = 1;
  for (;;) {
    const std::int32_t p = FindMarker(text, SceneMarker, e);
    if (p == 0) break;
    const std::int32_t s = p + 2;
    e = FindExact(text, "\r", s);
    if (e == 0 || e == s) break;
    labels.emplace_back(Slice(text, s, e));
  }
  return labels;
}

std::optional<TextRange> FindScene(std::string_view text, std::int16_t level) {
  const std::string key = std::string(SceneMarker) + std::to_string(level);
  // Every occurrence counts: "$S12" before "$S1" must not hide level 1.
  for (std::int32_t p = FindMarker(text, key); p > 0; p = FindMarker(text, key, p + 1)) {
    const std::size_t after = static_cast<std::size_t>(p) - 1 + key.size();
    if (after < text.size() && (text[after] == '\r' || text[after] == ' ')) {
      const std::int32_t next = FindMarker(text, SceneMarker, p + 1);
      return TextRange{p, next > 0 ? next : EndPosition(text)};
    }
  }
  return std::nullopt;
}

std::optional<TextRange> SceneOfEntry(std::string_view text, std::string_view label) {
  const auto level = LevelOfLabel(label);
  if (!level) return std::nullopt;
  return FindScene(text, *level);
}

int SceneEntryAt(std::string_view text, std::int32_t start) {
  std::int32_t from = 1;
  for (int entry = 0;; ++entry) {
    const std::int32_t marker = FindMarker(text, SceneMarker, from);
    if (marker == 0 || marker > start) return -1;
    if (marker == start) return entry;
    from = FindExact(text, "\r", marker + 2);
    if (from == 0 || from == marker + 2) return -1;
  }
}

std::vector<TextRange> PagesOf(std::string_view sceneText) {
  std::vector<TextRange> pages;
  std::int32_t start = 1;
  for (std::int32_t p = FindMarker(sceneText, PageMarkerText); p > 0;
       p = FindMarker(sceneText, PageMarkerText, p + 1)) {
    pages.push_back({start, p});
    start = p;
  }
  pages.push_back({start, EndPosition(sceneText)});
  // When the first "$P" stands on the header line, or there is no line break
  // at all, page 1 is empty: an empty range at its end, so that storing it
  // never repeats text.
  TextRange& first = pages.front();
  const std::int32_t lineBreak = FindExact(sceneText, CRLF);
  first.start = lineBreak > 0 ? std::min(lineBreak + 2, first.end) : first.end;
  return pages;
}

int CountPagesOf(std::string_view sceneText) { return static_cast<int>(PagesOf(sceneText).size()); }

TextRange FindPage(std::string_view sceneText, int n) {
  const std::vector<TextRange> pages = PagesOf(sceneText);
  if (n < 1 || static_cast<std::size_t>(n) > pages.size()) return {};
  return pages[static_cast<std::size_t>(n) - 1];
}

PageView ViewOfPage(std::string_view pageText, int n) {
  if (n >= 2 && StartsWithNoCase(pageText, PageMarkerLine)) {
    return {std::string(pageText.substr(0, PageMarkerLine.size())),
            std::string(pageText.substr(PageMarkerLine.size()))};
  }
  return {std::string(), std::string(pageText)};
}

Briefing::Briefing(SharedState& shared, ListControl& sceneList, ListControl& pageList,
                   TextBox& pageBox, MessageBoxes& messages)
    : shared_(shared),
      sceneList_(sceneList),
      pageList_(pageList),
      pageBox_(pageBox),
      messages_(messages) {
  sceneList_.SetSelectionHandler([this] { SceneSelected(); });
  pageList_.SetSelectionHandler([this] { PageSelected(); });
}

void Briefing::StripEndMarker() { StripEndMarker(BriefingText); }

void Briefing::StripEndMarker(std::string& text) {
  if (StripEndMarkerFrom(text)) {
    messages_.Show(
        "Warning:  Data has been found after the end of the briefing.  Including it in last "
        "scene.");
  }
}

void Briefing::DetectEditMode() { shared_.EditMode = EditModeOf(BriefingText); }

void Briefing::FillSceneList() { sceneList_.Assign(SceneLabels(BriefingText)); }

bool Briefing::LoadScene(std::int16_t level) {
  const auto scene = FindScene(BriefingText, level);
  if (!scene) return false;
  SceneText = std::string(Slice(BriefingText, scene->start, scene->end));
  ForgetPages();
  SceneStart = scene->start;
  SceneEnd = scene->end;
  CurrentPage = 0;
  FillPageList();
  return true;
}

const std::vector<TextRange>& Briefing::Pages() const {
  if (!pagesFound_) {
    pages_ = PagesOf(SceneText);
    pagesFound_ = true;
  }
  return pages_;
}

int Briefing::CountPages() const { return static_cast<int>(Pages().size()); }

void Briefing::FillPageList() {
  const int pages = CountPages();
  std::vector<std::string> labels;
  labels.reserve(static_cast<std::size_t>(pages));
  for (int n = 1; n <= pages; ++n) labels.push_back(std::to_string(n));
  pageList_.Assign(std::move(labels));
  pageList_.Select(0);
  CurrentPage = 1;
}

void Briefing::ShowPage(int n) {
  if (n < 1 || n > CountPages()) {
    messages_.Show("Page number out of range", "Error");
    return;
  }
  const TextRange page = Pages()[static_cast<std::size_t>(n) - 1];
  PageText = std::string(Slice(SceneText, page.start, page.end));
  CurrentPage = n;
  PageStart = page.start;
  PageEnd = page.end;
  PageView view = ViewOfPage(PageText, n);
  PageMarker = std::move(view.marker);
  pageBox_.SetText(view.shown);
  ReportCurrentPage();
}

std::string Briefing::PageTextToStore() const {
  if (KeepPageText) return PageText;
  return (CurrentPage == 1 ? std::string() : PageMarker) + pageBox_.Text();
}

std::string Briefing::SceneWithPageBox() const {
  std::string scene = SceneText;
  if (PageStart < 1 || PageEnd < 1 || CurrentPage == 0) return scene;
  Splice(scene, PageStart, PageEnd, PageTextToStore());
  return scene;
}

std::int32_t Briefing::PageBoxStart() const {
  return PageStart - 1 + static_cast<std::int32_t>(PageMarker.size());
}

void Briefing::StorePage() {
  PageText = PageTextToStore();
  KeepPageText = false;
  if (PageStart < 1 || PageEnd < 1 || CurrentPage == 0) return;
  // Writing back what is there already changes nothing, and keeps the pages
  // found: moving through the pages without typing must not walk the scene
  // again at every page.
  if (Slice(SceneText, PageStart, PageEnd) != PageText) {
    Splice(SceneText, PageStart, PageEnd, PageText);
    ForgetPages();
    PageEnd = PageStart + static_cast<std::int32_t>(PageText.size());
  }
  if (pageList_.Count() != CountPages()) SyncPageList();
}

void Briefing::StoreScene() {
  if (SceneEnd < 1 || SceneStart < 1) return;
  // A scene holds one "$S", at its start. The list shows the rest of every
  // "$S" line up to its CR, so it changes when an edit brings another marker,
  // takes away one that the scene held, or changes the header line (a page 1
  // that stands on it).
  const std::string_view stored = Slice(BriefingText, SceneStart, SceneEnd);
  // The header line with its CR: one without goes on into what follows.
  const auto header = [](std::string_view scene) {
    const auto cr = scene.find('\r');
    return cr == std::string_view::npos ? scene : scene.substr(0, cr + 1);
  };
  const bool relabel = !SceneText.empty() && (FindMarker(SceneText, SceneMarker, 2) != 0 ||
                                              (!stored.empty() && (FindMarker(stored, SceneMarker, 2) != 0 ||
                                                                   header(stored) != header(SceneText))));
  Splice(BriefingText, SceneStart, SceneEnd, SceneText);
  // The scene command hands its new SceneText over through this store.
  ForgetPages();
  SceneEnd = SceneStart + static_cast<std::int32_t>(SceneText.size());
  if (relabel) SyncSceneList();
}

void Briefing::SelectQuietly(ListControl& list, int position) {
  syncing_ = true;
  list.Select(position);
  syncing_ = false;
}

void Briefing::SyncPageList() {
  const int pages = CountPages();
  std::vector<std::string> labels;
  labels.reserve(static_cast<std::size_t>(pages));
  for (int n = 1; n <= pages; ++n) labels.push_back(std::to_string(n));
  pageList_.Assign(std::move(labels));
  // An edit that took away the marker of the last page made it part of the
  // page before: that page is current now, as the list shows.
  CurrentPage = std::min(CurrentPage, pages);
  SelectQuietly(pageList_, CurrentPage - 1);
}

void Briefing::SyncSceneList() {
  sceneList_.Assign(SceneLabels(BriefingText));
  SelectQuietly(sceneList_, std::min(SceneEntryAt(BriefingText, SceneStart), sceneList_.Count() - 1));
}

void Briefing::SceneSelected() {
  if (syncing_) return;
  const int target = sceneList_.Selected();
  const int listed = sceneList_.Count();
  StorePage();
  StoreScene();
  if (target < 0 || sceneList_.Count() == 0) {
    ReportCurrentPage();
    return;
  }
  int entry = target;
  if (sceneList_.Count() != listed) {
    // The entries after the stored scene moved by the scenes it gained or lost.
    if (target > SceneEntryAt(BriefingText, SceneStart)) entry += sceneList_.Count() - listed;
    entry = std::clamp(entry, 0, sceneList_.Count() - 1);
  }
  // A list brought in step with the text selects the stored scene's entry.
  SelectQuietly(sceneList_, entry);
  // A level outside the 16-bit range cannot name a scene: it fails like a
  // missing one.
  const auto level = LevelOfLabel(sceneList_.Text(entry));
  if (!level || !LoadScene(*level)) messages_.Show("Error loading scene");
  // A scene that fails to load leaves the page that was current, if any.
  ReportCurrentPage();
}

void Briefing::PageSelected() {
  if (syncing_) return;
  const int target = pageList_.Selected() + 1;
  const int listed = pageList_.Count();
  const int stored = CurrentPage;
  StorePage();
  int n = target;
  if (pageList_.Count() != listed) {
    // The pages after the stored one moved by the pages it gained or lost.
    if (target > stored) n += pageList_.Count() - listed;
    n = std::clamp(n, 1, pageList_.Count());
    SelectQuietly(pageList_, n - 1);
  }
  ShowPage(n);
}

void Briefing::ClearCurrent() {
  SceneText.clear();
  PageText.clear();
  PageMarker.clear();
  SceneStart = SceneEnd = PageStart = PageEnd = 0;
  CurrentPage = 0;
  KeepPageText = false;
  ForgetPages();
  pageBox_.SetText("");
  ReportCurrentPage();
}

bool Briefing::PageIsCurrent() const {
  return PageStart >= 1 && PageEnd >= 1 && CurrentPage != 0 && SceneStart >= 1 && SceneEnd >= 1;
}

void Briefing::SetCurrentPageHandler(std::function<void(bool)> handler) {
  currentPageHandler_ = std::move(handler);
}

void Briefing::ReportCurrentPage() {
  if (currentPageHandler_) currentPageHandler_(PageIsCurrent());
}

}  // namespace quillon::core
