// Where each report of the layout engine stands as the editor shows the
// page (its line in the page box), and a page's reports listed once for each
// kind and line. Their words are in words/layout_events.h.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/layout.h"

namespace quillon::core {

// The lines of page `page`'s page box, found once for the events of a page:
// LineOf gives the line that holds the character at `offset` (0-based, into
// the scene text as the editor holds it), numbered from 1 as the checker
// numbers lines: 0 for a line no page box shows, the scene's "$S" line and
// the "$P" line that the page box hides above a later page's first line.
class PageBoxLines {
 public:
  PageBoxLines(std::string_view sceneText, int page);
  int LineOf(std::int32_t offset) const;

 private:
  std::int32_t pageStart_ = 0;  // 0-based
  std::int32_t shownStart_ = 0; // the page box's first character
  std::int32_t pageLast_ = 0;   // the page's last offset
  std::vector<std::int32_t> lineStarts_;  // of the page box's lines, from line 1
};

// A page's events as the preview and the tool list them: the events of one
// kind on one line once, where the first of them stands, with their count
// (a line broken three times at the right edge is one entry of three).
struct ListedEvent {
  LayoutEvent event;      // the first of them
  std::size_t first = 0;  // its index among the layout's events
  int line = 0;
  int count = 1;
};
// `entryOfEvent`, when given, receives for each event the index of the entry
// that lists it.
std::vector<ListedEvent> ListEvents(const std::vector<LayoutEvent>& events, const PageBoxLines& lines,
                                    std::vector<int>* entryOfEvent = nullptr);

}  // namespace quillon::core
