#include "core/layout_events.h"

#include <algorithm>

#include "core/check.h"
#include "core/model.h"
#include "core/text.h"

namespace quillon::core {
namespace {

constexpr std::string_view ValueMark = "{}";

std::string ValueText(EventValue kind, std::int32_t value) {
  switch (kind) {
    case EventValue::None:
      return {};
    case EventValue::Number:
      return std::to_string(value);
    case EventValue::Character:
      return std::string(1, static_cast<char>(value));
  }
  return {};
}

}  // namespace

const LayoutEventEntry& EntryOf(LayoutEventKind kind) {
  return *std::find_if(LayoutEventWords.begin(), LayoutEventWords.end(),
                       [kind](const LayoutEventEntry& entry) { return entry.kind == kind; });
}

std::string EventMessage(const LayoutEvent& event) {
  const LayoutEventEntry& entry = EntryOf(event.kind);
  std::string message(entry.message);
  const std::size_t mark = message.find(ValueMark);
  if (mark != std::string::npos) message.replace(mark, ValueMark.size(), ValueText(entry.value, event.value));
  return message;
}

int PageBoxLineOf(std::string_view sceneText, int page, std::int32_t offset) {
  const TextRange range = FindPage(sceneText, page);
  const std::int32_t start = range.start - 1;  // 0-based, as offsets are
  if (offset < start) return 0;
  const PageView view = ViewOfPage(Slice(sceneText, range.start, range.end), page);
  const auto shownStart = static_cast<std::size_t>(start) + view.marker.size();
  const auto at = std::min(static_cast<std::size_t>(offset), static_cast<std::size_t>(range.end - 1));
  if (at < shownStart) return 1;
  // A line ends at its CR LF; the CR and the LF both belong to it.
  int line = 1;
  for (std::size_t i = shownStart + 1; i < at; ++i) {
    if (sceneText[i] == '\n' && sceneText[i - 1] == '\r') ++line;
  }
  return line;
}

std::string EventText(std::string_view scene, int page, int line, const LayoutEvent& event) {
  return PlaceText(scene, page, line) + EventMessage(event);
}

}  // namespace quillon::core
