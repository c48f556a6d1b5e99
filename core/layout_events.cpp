#include "core/layout_events.h"

#include <algorithm>
#include <map>
#include <utility>

#include "core/model.h"
#include "core/text.h"

namespace quillon::core {
PageBoxLines::PageBoxLines(std::string_view sceneText, int page) {
  const TextRange range = FindPage(sceneText, page);
  pageStart_ = range.start - 1;
  pageLast_ = std::max(range.end - 2, pageStart_);
  const PageView view = ViewOfPage(Slice(sceneText, range.start, range.end), page);
  const auto shownStart = static_cast<std::size_t>(pageStart_) + view.marker.size();
  shownStart_ = static_cast<std::int32_t>(shownStart);
  lineStarts_.push_back(shownStart_);
  // A line ends at its CR LF; the CR and the LF both belong to it.
  const auto end = static_cast<std::size_t>(range.end - 1);
  for (std::size_t i = shownStart + 1; i < end; ++i) {
    if (sceneText[i] == '\n' && sceneText[i - 1] == '\r') lineStarts_.push_back(static_cast<std::int32_t>(i + 1));
  }
}

int PageBoxLines::LineOf(std::int32_t offset) const {
  if (offset < shownStart_) return 0;
  const std::int32_t at = std::min(offset, pageLast_);
  // The last line that starts at or before it.
  const auto after = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), at);
  return std::max<int>(static_cast<int>(after - lineStarts_.begin()), 1);
}

std::vector<ListedEvent> ListEvents(const std::vector<LayoutEvent>& events, const PageBoxLines& lines,
                                    std::vector<int>* entryOfEvent) {
  std::vector<ListedEvent> listed;
  if (entryOfEvent != nullptr) entryOfEvent->clear();
  // The entry of each line and kind met so far: a page of one event a line
  // has tens of thousands of them.
  std::map<std::pair<int, LayoutEventKind>, std::size_t> entryOf;
  for (std::size_t i = 0; i < events.size(); ++i) {
    const int line = lines.LineOf(events[i].offset);
    const auto [found, added] = entryOf.try_emplace({line, events[i].kind}, listed.size());
    if (added) {
      listed.push_back({events[i], i, line, 1});
    } else {
      ++listed[found->second].count;
    }
    if (entryOfEvent != nullptr) entryOfEvent->push_back(static_cast<int>(found->second));
  }
  return listed;
}

}  // namespace quillon::core
