/*
 * Turns a layout event into text: its kind picks a row of LayoutEventWords, and its value replaces
 * the mark in that row's message. EventText then puts the place in front, and ListedEventText adds
 * a repeat count.
 */
#include "words/layout_events.h"

#include <algorithm>

#include "words/findings.h"

namespace quillon::words {
namespace {

constexpr std::string_view ValueMark = "{}";

std::string ValueText(EventValue kind, std::int32_t value) {
  switch (kind) {
    case EventValue::None:
      return {};
    case EventValue::Number:
      return std::to_string(value);
    case EventValue::Character:
      // The value is a character code here, not digits to print: 65 gives "A".
      return std::string(1, static_cast<char>(value));
  }
  return {};
}

}  // namespace

// The kind must have a row in the table, since the search result is dereferenced directly.
const LayoutEventEntry& WordsOf(LayoutEventKind kind) {
  return *std::find_if(LayoutEventWords.begin(), LayoutEventWords.end(),
                       [kind](const LayoutEventEntry& entry) { return entry.kind == kind; });
}

std::string EventMessage(const LayoutEvent& event) {
  const LayoutEventEntry& entry = WordsOf(event.kind);
  std::string message(entry.message);
  const std::size_t mark = message.find(ValueMark);
  // A message without the mark stays whole; SlotOutOfRange with 75 starts "box slot 75 is
  // outside".
  if (mark != std::string::npos) message.replace(mark, ValueMark.size(), ValueText(entry.value, event.value));
  return message;
}

std::string EventText(std::string_view scene, int page, int line, const LayoutEvent& event) {
  return PlaceText(scene, page, line) + EventMessage(event);
}

std::string ListedEventText(std::string_view scene, int page, const core::ListedEvent& listed) {
  std::string text = EventText(scene, page, listed.line, listed.event);
  if (listed.count > 1) text += " (" + std::to_string(listed.count) + " times)";
  return text;
}

}  // namespace quillon::words
