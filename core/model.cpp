/*
 * Finds the scenes and pages of a briefing by searching its text for markers, and strips or
 * supplies the marker that ends it. SceneIndex does its walking when it is built: it takes the
 * list from ListScenes, gathers every "$S" and sorts the levels, so that later lookups only search
 * those tables. The page functions work on the text of one scene, so their positions count from
 * its start, not the briefing's.
 */
#include "core/model.h"

#include <algorithm>

#include "core/numbers.h"
#include "core/text.h"

namespace quillon::core {
namespace {

constexpr std::string_view PictureCode = CodeOf('z').prefix;

bool IsSceneDigit(char c) { return c >= '1' && c <= '9'; }
bool IsBlankOrLineBreak(char c) { return c == ' ' || c == '\r' || c == '\n'; }
std::int32_t EndPosition(std::string_view text) { return static_cast<std::int32_t>(text.size()) + 1; }

}  // namespace

// The length is tested first, so a "$S" that closes the text is an end marker and nothing is read
// past it. "$S0" is one too, as 0 starts no scene.
bool EndsBriefing(std::string_view text, std::size_t after) {
  return after >= text.size() || !IsSceneDigit(text[after]);
}

bool StripEndMarkerFrom(std::string& text, std::vector<TextRange>* removed) {
  // With `removed`: where each character left stood in the text as it was.
  std::vector<std::int32_t> origin;
  std::vector<std::int32_t> gone;
  if (removed != nullptr) {
    origin.resize(text.size());
    for (std::size_t i = 0; i < origin.size(); ++i) origin[i] = static_cast<std::int32_t>(i + 1);
  }
  // Has to cut origin wherever the text is cut, or the positions noted by later cuts would be
  // wrong. The count is clipped to what is left, so a caller may pass the whole text's size to
  // take the rest.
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
    if (!EndsBriefing(text, next)) {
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
    // A later cut can lie before an earlier one, so the positions are sorted before they are
    // joined. "$$SS" loses 2 and 3 first, then 1 and 4, which have closed up into a new marker;
    // sorted, they give the single range [1, 5).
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

bool WritesEndMarkerFrom(std::string_view text, std::int32_t from) {
  for (std::int32_t p = FindMarker(text, SceneMarker, from); p > 0; p = FindMarker(text, SceneMarker, p + 1)) {
    if (EndsBriefing(text, static_cast<std::size_t>(p) + 1)) return true;  // 0-based index of p + 2
  }
  return false;
}

std::string_view EndMarkerToAppend(std::string_view text, std::int32_t from) {
  static constexpr std::string_view LineAndMarker = "\r\n$S";
  static_assert(LineAndMarker.substr(2) == SceneMarker);
  if (WritesEndMarkerFrom(text, from)) return {};
  return text.ends_with(CRLF) ? LineAndMarker.substr(2) : LineAndMarker;
}

std::int16_t EditModeOf(std::string_view text) { return FindMarker(text, PictureCode) > 0 ? 2 : 1; }

SceneList ListScenes(std::string_view text) {
  SceneList list;
  std::int32_t e = 1;
  for (;;) {
    const std::int32_t p = FindMarker(text, SceneMarker, e);
    if (p == 0) break;
    const std::int32_t s = p + 2;
    // No CR gives 0 and an empty label gives s itself; both end the listing. In "$S1" CR LF "$S2
    // x" CR LF "$S" the entries are "1" at 1 and "2 x" at 6, and the listing stops at 13.
    e = FindExact(text, "\r", s);
    if (e == 0 || e == s) {
      list.stoppedAt = p;
      break;
    }
    list.entries.push_back({Slice(text, s, e), p});
  }
  return list;
}

std::vector<std::string> SceneLabels(std::string_view text) {
  std::vector<std::string> labels;
  for (const SceneEntry& entry : ListScenes(text).entries) labels.emplace_back(entry.label);
  return labels;
}

std::string NewSceneText(std::string_view label) {
  label.remove_prefix(std::min(label.find_first_not_of(' '), label.size()));
  return std::string(SceneMarker) + std::string(label) + std::string(CRLF);
}

std::string NewSceneText(std::string_view label, std::string_view marginLine, std::string_view pictureLine) {
  return NewSceneText(label) + std::string(marginLine) + std::string(pictureLine) + std::string(CRLF);
}

SceneIndex::SceneIndex(std::string_view text)
    : list_(ListScenes(text)), end_(EndPosition(text)) {
  // Going on from p + 1 also finds a "$S" inside another one's label, which the scene list passes
  // over, so markers_ can hold more than the list.
  for (std::int32_t p = FindMarker(text, SceneMarker); p > 0; p = FindMarker(text, SceneMarker, p + 1)) {
    markers_.push_back(p);
  }
  // The "$S" line of level L is "$S", L in decimal as std::to_string writes
  // it, then a CR or a blank: the characters up to that CR or blank name the
  // one level a "$S" can be the scene of.
  for (std::size_t i = 0; i < markers_.size(); ++i) {
    const std::size_t from = static_cast<std::size_t>(markers_[i]) + 1;  // 0-based, after "$S"
    std::size_t at = from;
    if (at < text.size() && text[at] == '-') ++at;
    const std::size_t digits = at;
    while (at < text.size() && at - from <= 6 && text[at] >= '0' && text[at] <= '9') ++at;
    // The scan takes at most seven characters: enough for "-32768", too few for `level` to
    // overflow. A longer run of digits still has a digit at `at` and is turned down here.
    if (at == digits || at >= text.size() || (text[at] != '\r' && text[at] != ' ')) continue;
    const std::string_view name = text.substr(from, at - from);
    long level = 0;
    for (std::size_t d = digits; d < at; ++d) level = level * 10 + (text[d] - '0');
    if (digits != from) level = -level;
    // Writing the level back must give the same characters, so "05" and "-0" name no level.
    if (level < -32768 || level > 32767 || std::to_string(level) != name) continue;
    levels_.push_back({static_cast<std::int16_t>(level), static_cast<std::int32_t>(i)});
  }
  // By level, the first "$S" line of each level first; the others go.
  std::stable_sort(levels_.begin(), levels_.end(),
                   [](const LevelScene& a, const LevelScene& b) { return a.level < b.level; });
  // Of equal neighbours the first stays, which the stable sort has kept first in the text.
  // FindScene's binary search relies on this order by level.
  levels_.erase(std::unique(levels_.begin(), levels_.end(),
                            [](const LevelScene& a, const LevelScene& b) { return a.level == b.level; }),
                levels_.end());
}

std::optional<TextRange> SceneIndex::FindScene(std::int16_t level) const {
  const auto found = std::lower_bound(levels_.begin(), levels_.end(), level,
                                      [](const LevelScene& scene, std::int16_t l) { return scene.level < l; });
  if (found == levels_.end() || found->level != level) return std::nullopt;
  const std::int32_t i = found->marker;
  const auto next = static_cast<std::size_t>(i) + 1;
  // In "$S1" CR LF "ab$S2" CR, level 1 gives [1, 8) and level 2, with no marker after it, [8, 12).
  return TextRange{markers_[static_cast<std::size_t>(i)], next < markers_.size() ? markers_[next] : end_};
}

// Goes by the number the label reads as, which need not lead back to the entry's own line: "1 2"
// reads as 12, since blanks are dropped, while its "$S" line counts as level 1. When two lines
// have the same level, both entries load the first.
std::optional<TextRange> SceneIndex::SceneOfEntry(std::string_view label) const {
  const auto level = LevelOfLabel(label);
  if (!level) return std::nullopt;
  return FindScene(*level);
}

int SceneIndex::FirstEntryThatLoads() const {
  for (std::size_t i = 0; i < list_.entries.size(); ++i) {
    if (SceneOfEntry(list_.entries[i].label)) return static_cast<int>(i);
  }
  return 0;
}

int SceneIndex::SceneEntryAt(std::int32_t start) const {
  const auto& entries = list_.entries;
  const auto found = std::lower_bound(entries.begin(), entries.end(), start,
                                      [](const SceneEntry& entry, std::int32_t at) { return entry.marker < at; });
  if (found != entries.end() && found->marker == start) return static_cast<int>(found - entries.begin());
  // stoppedAt is 0 when the listing ran out of markers; the test of start keeps a start of 0, no
  // current scene, from matching it.
  return list_.stoppedAt == start && start > 0 ? static_cast<int>(entries.size()) : -1;
}

std::int32_t SceneIndex::SceneMarkerOfEntry(int entry) const {
  const auto listed = static_cast<std::size_t>(entry);
  if (entry < 0 || listed > list_.entries.size()) return 0;
  return listed == list_.entries.size() ? list_.stoppedAt : list_.entries[listed].marker;
}


// This and the three free functions after it build a whole SceneIndex for one answer; several
// lookups in the same text are cheaper on one kept index.
std::optional<TextRange> FindScene(std::string_view text, std::int16_t level) {
  return SceneIndex(text).FindScene(level);
}

std::optional<TextRange> SceneOfEntry(std::string_view text, std::string_view label) {
  return SceneIndex(text).SceneOfEntry(label);
}

int SceneEntryAt(std::string_view text, std::int32_t start) { return SceneIndex(text).SceneEntryAt(start); }

std::int32_t SceneMarkerOfEntry(std::string_view text, int entry) {
  return SceneIndex(text).SceneMarkerOfEntry(entry);
}

std::vector<TextRange> PagesOf(std::string_view sceneText) {
  std::vector<TextRange> pages;
  std::int32_t start = 1;
  for (std::int32_t p = FindMarker(sceneText, PageMarkerCode); p > 0;
       p = FindMarker(sceneText, PageMarkerCode, p + 1)) {
    pages.push_back({start, p});
    start = p;
  }
  pages.push_back({start, EndPosition(sceneText)});
  // When the first "$P" stands on the header line, or there is no line break
  // at all, page 1 is empty: an empty range at its end, so that storing it
  // never repeats text.
  TextRange& first = pages.front();
  const std::int32_t lineBreak = FindExact(sceneText, CRLF);
  // Moves page 1 past the header line: in "$S1" CR LF "ab$P" CR LF "cd" it shrinks from [1, 8) to
  // [6, 8), and page 2 is [8, 14).
  first.start = lineBreak > 0 ? std::min(lineBreak + 2, first.end) : first.end;
  return pages;
}

int CountPagesOf(std::string_view sceneText) { return static_cast<int>(PagesOf(sceneText).size()); }

TextRange FindPage(std::string_view sceneText, int n) {
  const std::vector<TextRange> pages = PagesOf(sceneText);
  if (n < 1 || static_cast<std::size_t>(n) > pages.size()) return {};
  return pages[static_cast<std::size_t>(n) - 1];
}

// The two parts joined give pageText again, letter case included: as page 2, "$p" CR LF "ab"
// splits into "$p" CR LF and "ab"; as page 1 it stays whole.
PageView ViewOfPage(std::string_view pageText, int n) {
  if (n >= 2 && StartsWithNoCase(pageText, PageMarkerLine)) {
    return {std::string(pageText.substr(0, PageMarkerLine.size())),
            std::string(pageText.substr(PageMarkerLine.size()))};
  }
  return {std::string(), std::string(pageText)};
}

}  // namespace quillon::core
