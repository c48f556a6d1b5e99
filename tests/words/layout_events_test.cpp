// The words of the layout's events and where each stands in the page box.
#include "words/layout_events.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/layout_events.h"

namespace quillon::words {
namespace {

using core::PageBoxLineOf;

TEST(LayoutEvents, EveryKindHasItsWordsOnce) {
  constexpr int Kinds = static_cast<int>(LayoutEventKind::BoxLineShape) + 1;
  EXPECT_EQ(LayoutEventWords.size(), static_cast<std::size_t>(Kinds));
  for (int k = 0; k < Kinds; ++k) {
    const auto kind = static_cast<LayoutEventKind>(k);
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
  // by the page box), "ef\r\n" 17-20 | "$Pgh\r\n" 21-26 (shown), "ij" 27-28.
  const std::string scene = "$S1\r\nab\r\ncd\r\n$P\r\nef\r\n$Pgh\r\nij";
  struct Case {
    int page;
    std::int32_t offset;
    int line;
  };
  const Case cases[] = {
      {1, 0, 0},  {1, 4, 0},  {1, 5, 1},  {1, 7, 1},  {1, 8, 1},  {1, 9, 2},  {1, 12, 2},
      {2, 13, 1}, {2, 16, 1}, {2, 17, 1}, {2, 20, 1}, {3, 21, 1}, {3, 26, 1}, {3, 27, 2},
      {3, 28, 2}, {3, 40, 2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PageBoxLineOf(scene, c.page, c.offset), c.line) << "page " << c.page << " offset " << c.offset;
  }
}

}  // namespace
}  // namespace quillon::words
