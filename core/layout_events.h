// Where each report of the layout engine stands as the editor shows the
// page: its line in the page box. The reports' words are in
// words/layout_events.h.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/layout.h"

namespace quillon::core {

// The lines of page `page`'s page box, found once for the events of a page:
// LineOf gives the line that holds the character at `offset` (0-based, into
// the scene text as the editor holds it), numbered from 1 as the checker
// numbers lines: 0 for the scene's "$S" line, 1 for the "$P" line that the
// page box hides above a later page's first line.
class PageBoxLines {
 public:
  PageBoxLines(std::string_view sceneText, int page);
  int LineOf(std::int32_t offset) const;

 private:
  std::int32_t pageStart_ = 0;  // 0-based
  std::int32_t pageLast_ = 0;   // the page's last offset
  std::vector<std::int32_t> lineStarts_;  // of the page box's lines, from line 1
};

// The same for one offset.
int PageBoxLineOf(std::string_view sceneText, int page, std::int32_t offset);

}  // namespace quillon::core
