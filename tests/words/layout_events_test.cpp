// The words of the layout's events and where each stands in the page box.
#include "words/layout_events.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/layout_events.h"

namespace quillon::words {
namespace {

using core::ListedEvent;
using core::ListEvents;
using core::PageBoxLines;

TEST(LayoutEvents, EveryKindHasItsWordsOnce) {
  // The count is the last enumerator's value plus one, so it holds only while RestOfLineDropped
  // stays last and the kinds run from 0 without gaps. A kind added after it would escape the loop
  // below.
  constexpr int Kinds = static_cast<int>(LayoutEventKind::RestOfLineDropped) + 1;
  EXPECT_EQ(LayoutEventWords.size(), static_cast<std::size_t>(Kinds));
  for (int k = 0; k < Kinds; ++k) {
    const auto kind = static_cast<LayoutEventKind>(k);
    // The right table size alone would not do: one kind could stand twice and another be missing.
    // Counting per kind catches both.
    const auto count = std::count_if(LayoutEventWords.begin(), LayoutEventWords.end(),
                                     [kind](const LayoutEventEntry& e) { return e.kind == kind; });
    EXPECT_EQ(count, 1) << "kind " << k;
    const LayoutEventEntry& entry = WordsOf(kind);
    EXPECT_EQ(entry.kind, kind);
    // A value is put in exactly where the message has room for it.
    const bool hasMark = entry.message.find("{}") != std::string_view::npos;
    EXPECT_EQ(hasMark, entry.value != EventValue::None) << entry.message;
  }
}

TEST(LayoutEvents, MessagesWithTheirValues) {
  struct Case {
    LayoutEvent event;
    std::string text;
  };
  // The last field of an event is the value put into the message. For UnknownCode it is a
  // character's code, so 'x' must come out as a letter and not as 120. BottomOverprint has its 190
  // in the field before, and its message shows no number.
  const Case cases[] = {
      {{LayoutEventKind::CharactersDropped, 0, 0, 0, 37},
       "the screen already holds 2048 characters: the game drops 37 characters from here on"},
      {{LayoutEventKind::UnknownCode, 0, 0, 0, 'x'}, "$ and x is no code the game knows: both characters vanish"},
      {{LayoutEventKind::SlotOutOfRange, 0, 0, 0, -4}, "box slot -4 is outside the game's slots 0 to 59"},
      {{LayoutEventKind::BottomOverprint, 0, 0, 190, 0},
       "the page is taller than its box: the game goes on at the box's top, over the text already shown"},
  };
  for (const Case& c : cases) EXPECT_EQ(EventMessage(c.event), c.text);
  EXPECT_EQ(EventText("1 x", 2, 3, cases[0].event), "scene 1 x, page 2, line 3: " + cases[0].text);
}

TEST(LayoutEvents, PageBoxLineOfAnOffset) {
  // Offsets: "$S1\r\n" 0-4, "ab\r\n" 5-8, "cd\r\n" 9-12 | "$P\r\n" 13-16 (hidden
  // by the page box: line 0, as the checker numbers it), "ef\r\n" 17-20 |
  // "$Pgh\r\n" 21-26 (shown), "ij" 27-28.
  const std::string scene = "$S1\r\nab\r\ncd\r\n$P\r\nef\r\n$Pgh\r\nij";
  struct Case {
    int page;
    std::int32_t offset;
    int line;
  };
  const Case cases[] = {
      {1, 0, 0},  {1, 4, 0},  {1, 5, 1},  {1, 7, 1},  {1, 8, 1},  {1, 9, 2},  {1, 12, 2},
      {2, 13, 0}, {2, 16, 0}, {2, 17, 1}, {2, 20, 1}, {3, 21, 1}, {3, 26, 1}, {3, 27, 2},
      {3, 28, 2}, {3, 40, 2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PageBoxLines(scene, c.page).LineOf(c.offset), c.line) << "page " << c.page << " offset " << c.offset;
  }
}

TEST(LayoutEvents, RepeatedEventsOfALineAreListedOnceWithTheirCount) {
  // Lines: "$S1\r\n" 0-4 (line 0), "ab\r\n" 5-8 (line 1), "cd\r\n" 9-12 (line 2).
  const std::string scene = "$S1\r\nab\r\ncd\r\n";
  const PageBoxLines lines(scene, 1);
  using K = LayoutEventKind;
  const std::vector<LayoutEvent> events = {
      {K::RightEdgeBreak, 5, 0, 0, 0}, {K::Comment, 6, 0, 0, 0},        {K::RightEdgeBreak, 6, 0, 0, 0},
      {K::RightEdgeBreak, 9, 0, 0, 0}, {K::RightEdgeBreak, 7, 0, 0, 0}, {K::UnknownCode, 10, 0, 0, 'x'},
  };
  std::vector<int> entries;
  const std::vector<ListedEvent> listed = ListEvents(events, lines, &entries);
  struct Expected {
    K kind;
    std::size_t first;
    int line;
    int count;
  };
  const Expected expected[] = {
      {K::RightEdgeBreak, 0, 1, 3}, {K::Comment, 1, 1, 1}, {K::RightEdgeBreak, 3, 2, 1}, {K::UnknownCode, 5, 2, 1}};
  // This has to stop the test on a mismatch, since the loop indexes `expected` by the size of
  // `listed`.
  ASSERT_EQ(listed.size(), std::size(expected));
  for (std::size_t i = 0; i < listed.size(); ++i) {
    EXPECT_EQ(listed[i].event.kind, expected[i].kind) << i;
    EXPECT_EQ(listed[i].first, expected[i].first) << i;
    EXPECT_EQ(listed[i].line, expected[i].line) << i;
    EXPECT_EQ(listed[i].count, expected[i].count) << i;
  }
  // One index into `listed` per event, in event order: events 0, 2 and 4 all lead to entry 0.
  EXPECT_EQ(entries, (std::vector<int>{0, 1, 0, 2, 0, 3}));
  EXPECT_EQ(ListedEventText("1", 1, listed[0]), EventText("1", 1, 1, events[0]) + " (3 times)");
  EXPECT_EQ(ListedEventText("1", 1, listed[1]), EventText("1", 1, 1, events[1]));
}

}  // namespace
}  // namespace quillon::words
