#include "core/layout.h"

#include "core/briefing_colors.h"
#include "core/layout_metrics.h"
#include "core/scene_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace quillon::core {
namespace {

// A fixed-width font: every character from ' ' to '~' `width` wide, the rest
// (CR among them) half of it.
GameFont FixedFont(int width, int height = 6) {
  GameFont font;
  font.width = width;
  font.height = height;
  font.firstChar = ' ';
  font.lastChar = '~';
  return font;
}

// A proportional font: 'i' 2 wide, 'W' 9, every other character 5; ft_w 9.
GameFont ProportionalFont() {
  GameFont font = FixedFont(9);
  font.proportional = true;
  font.widths.assign(font.lastChar - font.firstChar + 1, 5);
  font.widths['i' - ' '] = 2;
  font.widths['W' - ' '] = 9;
  return font;
}

const GameFont Ten = FixedFont(10);  // FSPACX(k) = k, line advance 8

// The editor's text: every "\n" of `text` as CR LF.
std::string Crlf(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

LayoutRequest Request(std::string_view scene, std::int16_t mode, int number, int page = 1) {
  LayoutRequest request;
  request.sceneText = scene;
  request.editMode = mode;
  request.sceneNumber = number;
  request.page = page;
  return request;
}

LayoutRequest OnScreen(LayoutRequest request, int width, int height) {
  request.screenWidth = width;
  request.screenHeight = height;
  return request;
}

// Descent 1 scene 5 is the table's row 4: moon01.pcx, box (10, 10, 300, 170).
PageLayout D1(const std::string& scene, int page = 1, const GameFont& font = Ten, int number = 5) {
  return LayOutPage(Request(scene, 1, number, page), font);
}

PageLayout D2(const std::string& scene, int page = 1, const GameFont& font = Ten, int width = 320,
              int height = 200) {
  return LayOutPage(OnScreen(Request(scene, 2, 5, page), width, height), font);
}

std::string Printed(const PageLayout& layout) {
  std::string text;
  for (const LaidOutCharacter& c : layout.characters) text += static_cast<char>(c.byte);
  return text;
}

std::vector<LayoutEvent> EventsOf(const PageLayout& layout, LayoutEventKind kind) {
  std::vector<LayoutEvent> events;
  std::copy_if(layout.events.begin(), layout.events.end(), std::back_inserter(events),
               [kind](const LayoutEvent& e) { return e.kind == kind; });
  return events;
}

struct Point {
  int x;
  int y;
};

Point Last(const PageLayout& layout) {
  if (layout.characters.empty()) return {-1000, -1000};
  return {layout.characters.back().x, layout.characters.back().y};
}

// ---- Metrics ---------------------------------------------------------------

TEST(Layout, LineAdvanceIsEightTimesAFifthOfTheHeight) {
  const struct {
    int height;
    int advance;
  } cases[] = {{4, 0}, {5, 8}, {6, 8}, {9, 8}, {10, 16}, {14, 16}, {15, 24}, {26, 40}};
  for (const auto& c : cases) {
    const GameFont font = FixedFont(10, c.height);
    EXPECT_EQ(LineAdvance(font), c.advance) << c.height;
    const PageLayout layout = D1(Crlf("$S5\nA\nB\n"), 1, font);
    ASSERT_EQ(layout.characters.size(), 2u) << c.height;
    EXPECT_EQ(layout.characters[1].y - layout.characters[0].y, c.advance) << c.height;
    EXPECT_EQ(layout.characters[1].x, 10) << "a line break returns to the box's left";
  }
}

TEST(Layout, CharactersAdvanceByTheirOwnWidth) {
  const PageLayout layout = D1(Crlf("$S5\niWa\n"), 1, ProportionalFont());
  ASSERT_EQ(layout.characters.size(), 3u);
  EXPECT_EQ(layout.characters[0].x, 10);
  EXPECT_EQ(layout.characters[1].x, 12);
  EXPECT_EQ(layout.characters[2].x, 21);
}

// ---- The right edge ----------------------------------------------------------

TEST(Layout, RightEdgeBreaksOneCharacterLateAndMovesDownByTheBoxTop) {
  // Box (10, 10, 300, 170), characters 10 wide: the 31st starts at 310 =
  // left + w, takes x to 320 > 310 and breaks; the 32nd starts the next line
  // 10 (the box's top) lower.
  const struct {
    int count;
    Point last;
    std::size_t breaks;
  } cases[] = {
      {30, {300, 10}, 0}, {31, {310, 10}, 1}, {32, {10, 20}, 1}, {62, {310, 20}, 2}, {63, {10, 30}, 2},
  };
  for (const auto& c : cases) {
    const PageLayout layout = D1(Crlf("$S5\n" + std::string(c.count, 'x') + "\n"));
    EXPECT_EQ(Last(layout).x, c.last.x) << c.count;
    EXPECT_EQ(Last(layout).y, c.last.y) << c.count;
    const auto breaks = EventsOf(layout, LayoutEventKind::RightEdgeBreak);
    ASSERT_EQ(breaks.size(), c.breaks) << c.count;
    if (!breaks.empty()) {
      EXPECT_EQ(breaks[0].offset, 5 + 30) << "the 31st character";
      EXPECT_EQ(breaks[0].x, 320);
      EXPECT_EQ(breaks[0].y, 20);
    }
  }
}

TEST(Layout, RightEdgeBreakPastTheBottomEndsTheGamePage) {
  // Scene 1 is row 0: box (13, 140, 290, 59). A break moves y to 280, past
  // 199: the game pauses, and the 31st character starts a new game page.
  const std::string scene = Crlf("$S1\n" + std::string(31, 'x') + "\n");
  const PageLayout layout = D1(scene, 1, Ten, 1);
  ASSERT_EQ(layout.characters.size(), 31u);
  EXPECT_EQ(layout.characters[29].x, 303);
  EXPECT_EQ(layout.characters[29].screen, 0);
  EXPECT_EQ(layout.characters[30].x, 13);
  EXPECT_EQ(layout.characters[30].y, 140);
  EXPECT_EQ(layout.characters[30].screen, 1);
  ASSERT_EQ(layout.screens.size(), 2u);
  EXPECT_EQ(layout.screens[1].start, ScreenStart::BottomWrap);
  EXPECT_EQ(layout.screens[1].offset, 5 + 30);
  EXPECT_EQ(layout.screens[1].firstCharacter, 30u);
  const auto ends = EventsOf(layout, LayoutEventKind::PageEndsAtBottom);
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_EQ(ends[0].offset, 5 + 29);
  EXPECT_EQ(ends[0].y, 280);
  EXPECT_EQ(ends[0].value, 5 + 30) << "where the next game page goes on";

  // With the cursor on, both game pages end with it: the paused one at the
  // pen where the break left it, the last one at the scene's end.
  const PageLayout cursor = D1(Crlf("$S1\n$F\n" + std::string(31, 'x') + "\n"), 1, Ten, 1);
  const auto cursors = EventsOf(cursor, LayoutEventKind::CursorOnAtEnd);
  ASSERT_EQ(cursors.size(), 2u);
  EXPECT_EQ(cursors[0].offset, 5) << "its $F";
  EXPECT_EQ(cursors[0].x, 13);
  EXPECT_EQ(cursors[0].y, 280);
  EXPECT_EQ(cursors[1].x, 13);
  EXPECT_EQ(cursors[1].y, 148);
}

// ---- Tabs ----------------------------------------------------------------------

TEST(Layout, TabJumpsOnlyForwardToTheStop) {
  // FSPACX(30) = 30 with ft_w 10; the box's left is 10.
  const struct {
    const char* text;
    int lastX;
  } cases[] = {
      {"$T 30\nab\tc\n", 40},    // x - left = 20 < 30: jumps to 40
      {"$T 30\nabc\tc\n", 40},   // x - left = 30, not below: stays at 40
      {"$T 30\nabcd\tc\n", 50},  // the stop lies behind: nothing happens
      {"$T 30\n\tc\n", 40},      // from the left edge
      {"ab\tc\n", 30},           // no "$T": the stop is 0, behind
      {"$T -5\n\tc\n", 10},      // a negative stop is always behind
      {"$T 30\nab\t\tc\n", 40},  // a second tab at the stop does nothing
  };
  for (const auto& c : cases) {
    const PageLayout layout = D1(Crlf(std::string("$S5\n") + c.text));
    EXPECT_EQ(Last(layout).x, c.lastX) << c.text;
  }
  EXPECT_EQ(TabPixels(FixedFont(14), 20), 40) << "floor(14 / 7) * 20";
  EXPECT_EQ(TabPixels(FixedFont(6), 20), 0) << "floor(6 / 7) is 0";
}

// ---- Descent 1's table ---------------------------------------------------------

TEST(Layout, D1SceneIsShownOnItsMessagesTableRowScaledToTheScreen) {
  const struct {
    bool shareware;
    int scene;
    int width;
    int height;
    int row;
    const char* image;
    BriefingBox box;
  } cases[] = {
      {false, 1, 320, 200, 0, "brief01.pcx", {13, 140, 290, 59}},
      {false, 5, 320, 200, 4, "moon01.pcx", {10, 10, 300, 170}},
      {false, 10, 320, 200, 9, "brief03.pcx", {20, 22, 257, 177}},
      {false, 11, 320, 200, 10, "merc01.pcx", {10, 15, 300, 200}},
      {false, 28, 320, 200, 27, "uranus01.pcx", {100, 100, 300, 200}},
      {false, 40, 320, 200, 39, "aster01.pcx", {10, 90, 300, 200}},
      {true, 10, 320, 200, 9, "brief03.pcx", {20, 22, 257, 177}},  // the first of message 10's two rows
      {true, 11, 320, 200, 11, "merc01.pcx", {10, 15, 300, 200}},
      {false, 5, 640, 480, 4, "moon01.pcx", {20, 24, 600, 408}},
      {false, 1, 320, 240, 0, "brief01.pcx", {13, 168, 290, 70}},  // 140 * 240 / 200, 59 * 1.2 rounded down
      {false, 11, 1024, 768, 10, "merc01.pcx", {32, 57, 960, 768}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(D1RowOfScene(c.shareware, c.scene), c.row) << c.scene;
    const std::string scene = Crlf("$S1\nA\n");
    LayoutRequest request = OnScreen(Request(scene, 1, c.scene), c.width, c.height);
    request.shareware = c.shareware;
    const PageLayout layout = LayOutPage(request, Ten);
    EXPECT_EQ(layout.box.source, BoxSource::D1Table) << c.scene;
    EXPECT_EQ(layout.box.row, c.row) << c.scene;
    EXPECT_EQ(layout.box.box, c.box) << c.scene << " at " << c.width << "x" << c.height;
    EXPECT_EQ(layout.background.name, c.image) << c.scene;
    EXPECT_EQ(layout.background.source, BackgroundSource::TableRow);
    ASSERT_EQ(layout.characters.size(), 1u);
    EXPECT_EQ(Last(layout).x, c.box.x) << "no first-page offset in Descent 1";
    EXPECT_EQ(Last(layout).y, c.box.y);
  }
}

TEST(Layout, D1TableRowsAndScenesWithoutOne) {
  EXPECT_EQ(D1BriefingScreens(false).size(), 44u);
  EXPECT_EQ(D1BriefingScreens(true).size(), 13u);
  const struct {
    bool shareware;
    int scene;
  } none[] = {{false, 0}, {false, 41}, {true, 12}, {true, 13}, {false, -1}};
  for (const auto& c : none) {
    EXPECT_EQ(D1RowOfScene(c.shareware, c.scene), std::nullopt) << c.scene;
    const std::string scene = Crlf("$S1\nA\n");
    LayoutRequest request = Request(scene, 1, c.scene);
    request.shareware = c.shareware;
    const PageLayout layout = LayOutPage(request, Ten);
    EXPECT_EQ(layout.box.source, BoxSource::None);
    EXPECT_EQ(layout.box.box, (BriefingBox{0, 0, 320, 200}));
  }
  // The shareware game shows message 10 a second time, on Mercury.
  const std::string scene = Crlf("$S10\nA\n");
  LayoutRequest request = Request(scene, 1, 10);
  request.shareware = true;
  request.d1Row = 10;
  const PageLayout second = LayOutPage(request, Ten);
  EXPECT_EQ(second.box.box, (BriefingBox{10, 15, 300, 200}));
  EXPECT_EQ(second.background.name, "merc01.pcx");
}

// ---- Descent 2's boxes ---------------------------------------------------------

TEST(Layout, D2DefaultBoxIsUnscaledAndItsFirstPageStartsAboveIt) {
  const struct {
    int width;
    int height;
    Point first;
  } cases[] = {
      {320, 200, {8, 0}},   // y - 8
      {640, 400, {8, 0}},   // not 480 high: not high resolution
      {640, 480, {8, -8}},  // high resolution: y - 16
      {800, 600, {8, -8}},
  };
  for (const auto& c : cases) {
    const PageLayout layout = D2(Crlf("$S5\n$Zpic.pcx\nA\n$P\nB\n"), 1, Ten, c.width, c.height);
    EXPECT_EQ(layout.box.source, BoxSource::D2Default);
    EXPECT_EQ(layout.box.box, (BriefingBox{8, 8, 257, 177})) << c.width << "x" << c.height;
    EXPECT_EQ(Last(layout).x, c.first.x) << c.width << "x" << c.height;
    EXPECT_EQ(Last(layout).y, c.first.y) << "the $Z line's break moves nothing down";
    const auto defaults = EventsOf(layout, LayoutEventKind::DefaultBox);
    ASSERT_EQ(defaults.size(), 1u);
    EXPECT_EQ(defaults[0].y, c.first.y);
    const PageLayout later = D2(Crlf("$S5\n$Zpic.pcx\nA\n$P\nB\n"), 2, Ten, c.width, c.height);
    EXPECT_EQ(Last(later).x, 8);
    EXPECT_EQ(Last(later).y, 8) << "later pages start at the box's top";
  }
}

TEST(Layout, D2DefineAndUseBoxesScaledWhenDefined) {
  const struct {
    const char* text;
    int width;
    int height;
    BriefingBox box;
    BoxSource source;
    int slot;
    Point last;
  } cases[] = {
      {"$D1 pic.pcx 0 3 20 30 100 50\n$Zpic.pcx\nA\n", 320, 200, {20, 30, 100, 50}, BoxSource::D2Define, 1,
       {20, 30}},
      {"$D1 pic.pcx 0 3 20 30 100 50\n$Zpic.pcx\nA\n", 640, 400, {40, 60, 200, 100}, BoxSource::D2Define, 1,
       {40, 60}},
      {"$D1 pic.pcx 0 3 25 33 101 51\n$Zpic.pcx\nA\n", 640, 480, {50, 79, 202, 122}, BoxSource::D2Define, 1,
       {50, 79}},
      // "$U" takes a slot back, the default one too.
      {"$D2 pic.pcx 0 3 20 30 100 50\n$Zpic.pcx\n$U0\nA\n", 640, 480, {8, 8, 257, 177}, BoxSource::D2Use, 0,
       {8, 8}},
      {"$D2 pic.pcx 0 3 20 30 100 50\n$U0\n$U2\nA\n", 320, 200, {20, 30, 100, 50}, BoxSource::D2Use, 2, {20, 30}},
      // A slot no "$D" defined is a fresh game's: an empty box at (0, 0).
      {"$D2 pic.pcx 0 3 20 30 100 50\n$U7\nA\n", 320, 200, {0, 0, 0, 0}, BoxSource::D2Use, 7, {0, 0}},
      // Slot 60 is outside the table: nothing is defined.
      {"$D60 pic.pcx 0 3 20 30 100 50\nA\n", 320, 200, {8, 8, 257, 177}, BoxSource::D2Default, 0, {8, 0}},
      // One character is skipped after each number; the parse skips blanks.
      {"$D1,pic.pcx   0,3,20,30,100,50\nA\n", 320, 200, {20, 30, 100, 50}, BoxSource::D2Define, 1, {20, 30}},
  };
  for (const auto& c : cases) {
    const PageLayout layout = D2(Crlf(std::string("$S5\n") + c.text), 1, Ten, c.width, c.height);
    EXPECT_EQ(layout.box.box, c.box) << c.text << c.width;
    EXPECT_EQ(layout.box.source, c.source) << c.text;
    EXPECT_EQ(layout.box.slot, c.slot) << c.text;
    EXPECT_EQ(Last(layout).x, c.last.x) << c.text;
    EXPECT_EQ(Last(layout).y, c.last.y) << c.text;
  }
  const PageLayout undefined = D2(Crlf("$S5\n$U7\nA\n"));
  ASSERT_EQ(EventsOf(undefined, LayoutEventKind::UndefinedSlot).size(), 1u);
  EXPECT_EQ(EventsOf(undefined, LayoutEventKind::UndefinedSlot)[0].value, 7);
  const PageLayout outside = D2(Crlf("$S5\n$D60 pic.pcx 0 3 20 30 100 50\n$U-1\nA\n"));
  EXPECT_EQ(EventsOf(outside, LayoutEventKind::SlotOutOfRange).size(), 2u);
  const PageLayout used = D2(Crlf("$S5\n$D2 pic.pcx 0 3 20 30 100 50\n$U0\n$U2\nA\n"));
  EXPECT_EQ(used.box.offset, 40) << "the $U2 line";
  EXPECT_EQ(used.box.definedAt, 5) << "the $D2 line";
}

// ---- Colours -------------------------------------------------------------------

TEST(Layout, NearestPaletteEntryTakesTheSmallestDistanceAndTheLowerOfTies) {
  Palette palette;
  palette.fill({63, 63, 63});
  palette[3] = {0, 50, 0};
  palette[4] = {0, 58, 0};    // as far from 0,54,0 as entry 3: the lower wins
  palette[200] = {0, 55, 0};  // nearer still
  palette[255] = {0, 54, 0};  // exact, but the transparent entry is never taken
  palette[7] = {2, 2, 2};
  palette[9] = {1, 1, 1};
  EXPECT_EQ(NearestPaletteEntry(palette, {0, 54, 0}), 200);
  palette[200] = {63, 63, 63};
  EXPECT_EQ(NearestPaletteEntry(palette, {0, 54, 0}), 3);
  EXPECT_EQ(EraseColorEntry(palette), 9);
  Palette white;
  white.fill({63, 63, 63});
  EXPECT_EQ(EraseColorEntry(white), 0) << "all at one distance: the lowest";
}

TEST(Layout, ColorCodeClampsAndMapsToTheNearestEntry) {
  // Entry 10 + n is exactly Descent 2's colour n + 1; entry 20 + n Descent 1's.
  Palette palette;
  palette.fill({32, 0, 63});
  for (std::size_t n = 0; n < 7; ++n) {
    palette[10 + n] = BriefingColorTargets(2)[n];
    palette[20 + n] = BriefingColorTargets(1)[n];
  }
  palette[0] = BriefingColorTargets(1)[4];  // 14,14,14 is both games' fifth colour: the lower entry
  const struct {
    std::int16_t mode;
    const char* line;
    int color;
    bool clamped;
    int entry;
  } cases[] = {
      {2, "", 1, false, 10},    {2, "$C1", 1, false, 10}, {2, "$C3", 3, false, 12}, {2, "$C7", 7, false, 16},
      {2, "$C0", 1, true, 10},  {2, "$C-4", 1, true, 10}, {2, "$C8", 7, true, 16},  {2, "$C99", 7, true, 16},
      {2, "$C", 1, true, 10},   {2, "$C 02", 2, false, 11}, {2, "$C5", 5, false, 0},
      {1, "", 1, false, 20},    {1, "$C2", 2, false, 21}, {1, "$C7", 7, false, 16}, {1, "$C12", 7, true, 16},  // both games' seventh: the lower entry
      {1, "$C4294967298", 2, false, 21},  // kept in 32 bits, as the game keeps it
  };
  for (const auto& c : cases) {
    const std::string scene = Crlf(std::string("$S5\n") + (c.mode == 2 ? "$Zp.pcx\n" : "") + c.line + "\nA\n");
    const PageLayout layout = c.mode == 1 ? D1(scene) : D2(scene);
    ASSERT_EQ(Printed(layout), "A") << c.line;
    EXPECT_EQ(layout.characters[0].color, c.color) << c.line;
    EXPECT_EQ(layout.characters[0].clamped, c.clamped) << c.line;
    EXPECT_EQ(BriefingColorEntries(palette, c.mode)[layout.characters[0].color - 1], c.entry) << c.line;
  }
}

// ---- The page limit --------------------------------------------------------------

TEST(Layout, GamePageKeeps2048CharactersAndDropsTheRest) {
  const std::string a2047(2047, 'a');
  const struct {
    std::string text;
    std::size_t stored;
    int dropped;
    int firstDropped;  // offset into the text after "$S5\r\n"
  } cases[] = {
      {std::string(2048, 'a'), 2048, 0, 0},
      {std::string(2049, 'a'), 2048, 1, 2048},
      {std::string(2100, 'a'), 2048, 52, 2048},
      {a2047 + "$$x", 2048, 1, 2049},  // "$$" prints one character, which counts
      {a2047 + " x", 2048, 1, 2048},   // so does a blank
      {"$C2\r\n;note\r\n" + a2047 + "\r\n\tb\\c", 2048, 1, 2064},  // codes, comments, breaks, tabs and "\" do not
      {std::string(1000, 'a') + "\r\n$P\r\n" + std::string(1500, 'b'), 1000, 0, 0},  // page 1 of two
  };
  const GameFont narrow = FixedFont(1);  // 300 characters a line in the 300-wide box
  for (const auto& c : cases) {
    const std::string scene = "$S5\r\n" + c.text;
    const PageLayout layout = D1(scene, 1, narrow);
    EXPECT_EQ(layout.characters.size(), c.stored) << c.text.size();
    const auto dropped = EventsOf(layout, LayoutEventKind::CharactersDropped);
    if (c.dropped == 0) {
      EXPECT_TRUE(dropped.empty()) << c.text.size();
      continue;
    }
    ASSERT_EQ(dropped.size(), 1u) << c.text.size();
    EXPECT_EQ(dropped[0].value, c.dropped) << c.text.size();
    EXPECT_EQ(dropped[0].offset, 5 + c.firstDropped) << c.text.size();
  }
  // The count starts again with each game page.
  const std::string twoPages = "$S5\r\n" + std::string(1000, 'a') + "\r\n$P\r\n" + std::string(1500, 'b');
  const PageLayout second = D1(twoPages, 2, narrow);
  EXPECT_EQ(second.characters.size(), 1500u);
  EXPECT_TRUE(EventsOf(second, LayoutEventKind::CharactersDropped).empty());
}

TEST(Layout, DroppedCharactersLeaveThePenWhereItIs) {
  const PageLayout layout = D1("$S5\r\n" + std::string(2048, 'a') + "bbbb", 1, FixedFont(1));
  ASSERT_EQ(layout.characters.size(), 2048u);
  const int expectedX = 10 + 2048 % 301;  // 301 characters fill a line of the 300-wide box
  EXPECT_EQ(layout.x, expectedX);
}

// ---- The bottom of the box on a line break ------------------------------------------

// `count` one-letter lines, a line break between each two.
std::string Lines(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) {
    if (i > 0) text += "\r\n";
    text += static_cast<char>('A' + i % 26);
  }
  return text;
}

TEST(Layout, LineBreakPastTheBottomReloadsAndOverprintsFromTheTop) {
  // Descent 1 box (10, 10, 300, 170): lines at 10, 18, ... 178; the 22nd
  // line break takes y to 186 > 180. Descent 2's default box (8, 8, 257,
  // 177) selected again starts at its top. The box (10, 10, 300, 16) holds a line at its very bottom, 26.
  // "$U0" takes the default box, at its top (8): 23 lines, the 24th break
  // reaches 192 > 185; the reload finds slot 0's picture.
  const std::string d2 = "$Zp.pcx\r\n$U0\r\n";
  const std::string low = "$D1 p.pcx 0 3 10 10 300 16\r\n$Zp.pcx\r\n";
  const struct {
    std::int16_t mode;
    std::string header;
    int lines;
    Point last;
    std::size_t overprints;
  } cases[] = {
      {1, "", 22, {10, 178}, 0}, {1, "", 23, {10, 10}, 1}, {1, "", 24, {10, 18}, 1},
      {1, "", 44, {10, 178}, 1}, {1, "", 45, {10, 10}, 2},
      {2, d2, 23, {8, 184}, 0},  {2, d2, 24, {8, 8}, 1},
      {2, low, 3, {10, 26}, 0},  {2, low, 4, {10, 10}, 1},
  };
  for (const auto& c : cases) {
    const std::string scene = "$S5\r\n" + c.header + Lines(c.lines);
    const PageLayout layout = c.mode == 1 ? D1(scene) : D2(scene);
    EXPECT_EQ(layout.characters.size(), static_cast<std::size_t>(c.lines)) << "nothing is cleared";
    EXPECT_EQ(Last(layout).x, c.last.x) << c.header << c.lines;
    EXPECT_EQ(Last(layout).y, c.last.y) << c.header << c.lines;
    EXPECT_EQ(EventsOf(layout, LayoutEventKind::BottomOverprint).size(), c.overprints) << c.header << c.lines;
    EXPECT_EQ(layout.screens.size(), 1u) << "no pause: the same game page";
  }
}

TEST(Layout, D2ReloadAtTheBottomLooksInTheBoxSlot) {
  // Without "$D" or "$U" the slot is the level's, 5 here: empty. The default
  // box starts at 0: lines at 0 ... 184, and the 24th break reaches 192 >
  // 185. The failed reload closes the briefing: the 25th line never shows.
  const PageLayout fails = D2("$S5\r\n$Zp.pcx\r\n" + Lines(25));
  const auto failures = EventsOf(fails, LayoutEventKind::ReloadFails);
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_EQ(failures[0].value, 5);
  EXPECT_EQ(fails.background.source, BackgroundSource::FailedReload);
  EXPECT_EQ(fails.characters.size(), 24u);
  EXPECT_EQ(fails.briefingClosesAt, failures[0].offset);
  const PageLayout reloads = D2("$S5\r\n$D3 box.pcx 0 3 8 8 257 177\r\n$Zp.pcx\r\n" + Lines(25));
  EXPECT_TRUE(EventsOf(reloads, LayoutEventKind::ReloadFails).empty());
  EXPECT_EQ(reloads.background.name, "box.pcx");
  EXPECT_EQ(reloads.background.source, BackgroundSource::BoxSlot);
}

// ---- Comments, joins, unknown codes ---------------------------------------------

TEST(Layout, CommentsJoinsAndCodesAsTheGameReadsThem) {
  // Box (10, 10, ...), 10-wide characters, 8 between lines.
  const struct {
    const char* text;
    const char* printed;
    Point last;
  } cases[] = {
      {";first\n", ";first", {60, 10}},        // the scene's first line: no comment yet
      {"A\n;note\nB\n", "AB", {10, 18}},       // the comment takes its line break along
      {"A\n;one\n;two\nB\n", "AB", {10, 18}},  // and so does the next
      {"A\n ;x\n", "A ;x", {30, 18}},          // after a blank it is printed
      {"A\n\t;x\nB\n", "AB", {10, 18}},        // a tab leaves the line's start
      {"A\n$X;x\nB\n", "AB", {10, 18}},        // so does an unknown code
      {"$C2\n;x\nB\n", "B", {10, 10}},         // a code line ends its line
      {"A$A;x\n", "A;x", {30, 10}},            // "$A" changes nothing
      {"A\\\nB\n", "AB", {20, 10}},            // "\" at the end joins the lines
      {"A\\B\n", "AB", {20, 10}},              // elsewhere it vanishes
      {"A\\\n;x\nB\n", "AB", {20, 10}},        // a joined line's ";" is a comment
      {"A$\nB\n", "AB", {20, 10}},             // "$" and a line break: no break
      {"A$$B$;C\n", "A$B;C", {50, 10}},
      {"Ab$cd\n", "Abd", {30, 10}},            // lower case: both vanish
      {"$Zpic.pcx\nA\n", "pic.pcxA", {10, 18}},  // Descent 1 prints a "$Z" line
  };
  for (const auto& c : cases) {
    const PageLayout layout = D1(Crlf(std::string("$S5\n") + c.text));
    EXPECT_EQ(Printed(layout), c.printed) << c.text;
    EXPECT_EQ(Last(layout).x, c.last.x) << c.text;
    EXPECT_EQ(Last(layout).y, c.last.y) << c.text;
  }
}

TEST(Layout, BareNumberCodeTakesTheNextLinesNumberAndTheRestOfIt) {
  const struct {
    const char* text;
    const char* printed;
    int color;
    int tab;
    std::size_t fromNextLine;
  } cases[] = {
      {"$C\n3 eaten\nA\n", "A", 3, 0, 1},
      {"$C \n\n 5x\nA\n", "A", 5, 0, 1},
      {"$C\nA\n", "A", 1, 0, 0},  // no digits: only its own line goes
      {"$C\n\nA\n", "A", 1, 0, 0},
      {"$C4\n7\nA\n", "7A", 4, 0, 0},
      {"$T\n40 stop\nA\n", "A", 1, 40, 1},
  };
  for (const auto& c : cases) {
    const PageLayout layout = D1(Crlf(std::string("$S5\n") + c.text));
    EXPECT_EQ(Printed(layout), c.printed) << c.text;
    EXPECT_EQ(layout.characters.back().color, c.color) << c.text;
    EXPECT_EQ(layout.tabStop, c.tab) << c.text;
    const auto events = EventsOf(layout, LayoutEventKind::NumberFromNextLine);
    EXPECT_EQ(events.size(), c.fromNextLine) << c.text;
    if (!events.empty()) {
      EXPECT_EQ(events[0].offset, 5) << "stands on the code's line";
    }
  }
}

// Each case is one fact of how the games read and place a briefing's text,
// told in the comment above it. The scene is "$S5" and `text`, every "\n" of
// it CR LF (a lone "\r" stays); Descent 1 scene 5 has the box (10, 10, 300,
// 170), Descent 2's default box is (8, 8, 257, 177) with the first page
// starting at y 0. `last` is the last stored character's place, `penY` the
// pen's y where the layout ends (when the case looks at it), `screens` the
// game pages.
TEST(Layout, TheGamesReadAndPlaceTextSo) {
  const GameFont narrow = FixedFont(1);     // 301 characters a line in the 300-wide box
  const GameFont wide = ProportionalFont(); // 5 wide, ft_w 9: half of it is 4
  const std::string full(2048, 'a');        // a game page's 2048 characters, 6 breaks down: y 70
  const std::string name26(26, 'n');
  const std::string name27(27, 'n');
  struct Case {
    std::int16_t mode;
    std::string text;
    const GameFont* font;
    bool plain;     // the game reads a plain file, not an encoded one
    bool d1InD2;    // a Descent 1 mission played by the Descent 2 game
    std::string printed;
    Point last;
    int penY;       // -1: not looked at
    std::size_t screens;
  };
  const Case cases[] = {
      // The right edge is looked at after every character the game processes,
      // a tab included: a tab past the edge (10 + 301 > 310) breaks the line
      // at once, down by the box's top (10), and a line break then goes a line
      // further.
      {1, "$T301\nA\tB\n", &Ten, false, false, "AB", {10, 20}, -1, 1},
      {1, "$T301\nA\t\nB\n", &Ten, false, false, "AB", {10, 28}, -1, 1},
      {1, "$T20\nA\tB\n", &Ten, false, false, "AB", {30, 10}, -1, 1},  // within the box: no break
      // "$N", "$O" and "$B" names end at their 27th character, and the rest of
      // the line goes, its line break too; a shorter name ending at the line
      // break leaves it.
      {1, "$N" + name27 + "\nA\n", &Ten, false, false, "A", {10, 10}, -1, 1},
      {1, "$B" + name27 + "xyz\nA\n", &Ten, false, false, "A", {10, 10}, -1, 1},
      {1, "$O" + name26 + "\nA\n", &Ten, false, false, "A", {10, 18}, -1, 1},
      // Past the 2048 characters of a game page the dropped characters leave
      // the comment and join state as the last stored item left it: after a
      // line break "ab" are dropped and ";" still starts a comment, which
      // takes its line break along (two breaks down, not three); "\" still
      // joins.
      {1, full + "\nab;x\nB\n", &narrow, false, false, full, {10 + 2047 % 301, 70}, 86, 1},
      {1, full + "x\\\nB\n", &narrow, false, false, full, {10 + 2047 % 301, 70}, 78, 1},
      // A character outside a fixed-width font advances the font's full
      // width, outside a proportional one half of it.
      {1, "A\x7F" "B\n", &Ten, false, false, "A\x7F" "B", {30, 10}, -1, 1},
      {1, "A\x7F" "B\n", &wide, false, false, "A\x7F" "B", {19, 10}, -1, 1},
      // "$T" is kept in 16 bits, signed: 65556 is 20, 65535 is -1 (no jump).
      {1, "$T65556\n\tB\n", &Ten, false, false, "B", {30, 10}, -1, 1},
      {1, "$T65535\n\tB\n", &Ten, false, false, "B", {10, 10}, -1, 1},
      // Byte 13. An encoded file holds CR LF as one LF and a lone CR as a CR:
      // Descent 1 prints it, and so does Descent 2, which deletes only the
      // file's own byte 13 (the character 0x93 of an encoded file). A plain
      // file holds CR LF as it is: Descent 1 prints the CR (and "\" before it
      // joins nothing), Descent 2 deletes every CR. 0x8F is a line break only
      // once encoded.
      {1, "A\rB\n", &wide, false, false, "A\rB", {19, 10}, -1, 1},
      {2, "A\rB\n", &wide, false, false, "A\rB", {17, 0}, -1, 1},
      {2, "A\rB\n", &wide, true, false, "AB", {13, 0}, -1, 1},
      {1, "A\nB\n", &wide, true, false, "A\rB\r", {15, 18}, -1, 1},
      {1, "A\nB\n", &wide, false, false, "AB", {10, 18}, -1, 1},
      {1, "A\\\nB\n", &wide, true, false, "A\rB\r", {15, 18}, -1, 1},
      {1, "A\\\nB\n", &wide, false, false, "AB", {15, 10}, -1, 1},
      {2, "A\x93" "B\n", &wide, false, false, "AB", {13, 0}, -1, 1},
      {2, "A\x93" "B\n", &wide, true, false, "A\x93" "B", {17, 0}, -1, 1},
      {1, "A\x8F" "B\n", &wide, false, false, "AB", {10, 18}, -1, 1},
      {1, "A\x8F" "B\n", &wide, true, false, "A\x8F" "B\r", {24, 10}, -1, 1},
      // Descent 2: a reload that fails ends the briefing at its line break. A
      // "$U" of a slot no "$D" defined is, in a fresh game, a box at (0, 0)
      // without width or height: every character breaks the line (down by 0),
      // and the first line break passes the bottom and fails to reload. A
      // "$D" without a picture name makes its slot's reload fail.
      {2, "$U7\nAB\nC\n", &Ten, false, false, "AB", {0, 0}, -1, 1},
      {2, "$D2  0 3 8 8 257 16\nA\nB\nC\nD\n", &Ten, false, false, "ABC", {8, 24}, -1, 1},
      {2, "$D2 p.pcx 0 3 8 8 257 16\nA\nB\nC\nD\n", &Ten, false, false, "ABCD", {8, 8}, -1, 1},
      // A box of negative height ends a game page after every character: the
      // bottom is looked at whether or not the line broke.
      {2, "$D1 p.pcx 0 3 8 8 100 -5\nAB\n", &Ten, false, false, "AB", {8, 8}, -1, 3},
      // The Descent 2 game playing a Descent 1 mission reads "$R" as Descent 1
      // does and drops the next line as well.
      {1, "$R4\nskipped\nA\n", &Ten, false, true, "A", {10, 10}, -1, 1},
      {1, "$R4\nshown\nA\n", &Ten, false, false, "shownA", {10, 18}, -1, 1},
      {2, "$R4\nskipped\nA\n", &Ten, false, true, "A", {8, 0}, -1, 1},
      {2, "$R4\nshown\n", &Ten, false, false, "shown", {48, 8}, -1, 1},
  };
  for (const Case& c : cases) {
    const std::string scene = Crlf("$S5\n" + c.text);
    LayoutRequest request = Request(scene, c.mode, 5);
    request.plainFile = c.plain;
    request.descent1MissionInDescent2 = c.d1InD2;
    const PageLayout layout = LayOutPage(request, *c.font);
    const std::string label = std::to_string(c.mode) + (c.plain ? " plain " : " ") + c.text.substr(0, 40);
    EXPECT_EQ(Printed(layout), c.printed) << label;
    EXPECT_EQ(Last(layout).x, c.last.x) << label;
    EXPECT_EQ(Last(layout).y, c.last.y) << label;
    if (c.penY >= 0) {
      EXPECT_EQ(layout.y, c.penY) << label;
    }
    EXPECT_EQ(layout.screens.size(), c.screens) << label;
  }
}

TEST(Layout, AFailedReloadClosesTheBriefingAndSaysWhere) {
  const std::string scene = Crlf("$S5\n$U7\nAB\nC\n");
  const PageLayout layout = D2(scene);
  const auto failures = EventsOf(layout, LayoutEventKind::ReloadFails);
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_EQ(failures[0].value, 7);
  EXPECT_EQ(static_cast<std::size_t>(failures[0].offset), scene.find("AB\r\n") + 2);
  EXPECT_EQ(layout.briefingClosesAt, failures[0].offset);
  EXPECT_EQ(layout.sceneEnd, -1);
  EXPECT_EQ(EventsOf(layout, LayoutEventKind::RightEdgeBreak).size(), 2u) << "each character breaks the line";
  // Descent 1 reloads its table row's picture, which cannot fail.
  const PageLayout d1 = D1(Crlf("$S5\n" + std::string(23, '\n') + "A\n"));
  EXPECT_EQ(d1.briefingClosesAt, -1);
  EXPECT_EQ(Printed(d1), "A");
}

// ---- State across pages -------------------------------------------------------------

TEST(Layout, ColourTabCursorAnimationAndBoxesLastThePagesOfAScene) {
  const std::string scene = Crlf(
      "$S5\n$C3\n$T 30\n$F\n$NDoor13\n$R4\n$Bpic\nA\n$P\nB\tC\n$P\n$F\nD\n");
  const PageLayout first = D1(scene, 1);
  EXPECT_EQ(Printed(first), "A");
  EXPECT_EQ(first.robot.kind, RobotKind::Spinning);
  EXPECT_EQ(first.robot.number, 4);
  EXPECT_EQ(first.bitmap.name, "pic");
  EXPECT_TRUE(first.endsGamePage);
  EXPECT_EQ(EventsOf(first, LayoutEventKind::CursorOnAtEnd).size(), 1u);

  const PageLayout second = D1(scene, 2);
  EXPECT_EQ(Printed(second), "BC") << "page 1's characters are not kept";
  EXPECT_EQ(second.characters[0].color, 3);
  EXPECT_EQ(second.characters[0].x, 10);
  EXPECT_EQ(second.characters[0].y, 10) << "a new page starts at the box's top";
  EXPECT_EQ(second.characters[1].x, 40) << "the tab stop stays";
  EXPECT_EQ(second.animation.name, "Door13") << "the animation stays";
  EXPECT_EQ(second.animation.kind, PictureKind::Bounce);
  EXPECT_EQ(second.robot.kind, RobotKind::None) << "the robot goes with the page";
  EXPECT_EQ(second.bitmap.kind, PictureKind::None) << "so does the $B picture";
  EXPECT_TRUE(second.cursor.on);
  ASSERT_EQ(second.screens.size(), 1u);
  EXPECT_EQ(second.screens[0].start, ScreenStart::PageCode);
  const auto cursor = EventsOf(second, LayoutEventKind::CursorOnAtEnd);
  ASSERT_EQ(cursor.size(), 1u);
  EXPECT_EQ(cursor[0].offset, second.pageStart) << "its $F stands on an earlier page";

  const PageLayout third = D1(scene, 3);
  EXPECT_EQ(third.characters[0].color, 3);
  EXPECT_FALSE(third.cursor.on);
  EXPECT_TRUE(EventsOf(third, LayoutEventKind::CursorOnAtEnd).empty());

  // Descent 2's boxes stay too.
  const std::string boxes = Crlf("$S5\n$D3 p.pcx 0 3 20 30 100 50\n$Zp.pcx\nA\n$P\nB\n");
  const PageLayout boxed = D2(boxes, 2);
  EXPECT_EQ(boxed.box.box, (BriefingBox{20, 30, 100, 50}));
  EXPECT_EQ(Last(boxed).x, 20);
  EXPECT_EQ(Last(boxed).y, 30);
  EXPECT_EQ(boxed.background.name, "p.pcx");
}

TEST(Layout, PageMarkerTheGameDoesNotProcessContinuesItsGamePage) {
  // "$p" is an editor page but an unknown code to the game.
  const PageLayout layout = D1(Crlf("$S5\nAB\n$pCD\n"), 2);
  EXPECT_EQ(Printed(layout), "CD");
  EXPECT_EQ(Last(layout).y, 18) << "one line below AB";
  ASSERT_EQ(layout.screens.size(), 1u);
  EXPECT_EQ(layout.screens[0].start, ScreenStart::Continues);
  EXPECT_EQ(layout.screens[0].charactersBefore, 2);
  EXPECT_EQ(EventsOf(layout, LayoutEventKind::ContinuesScreen).size(), 1u);
  const PageLayout before = D1(Crlf("$S5\nAB\n$pCD\n"), 1);
  EXPECT_FALSE(before.endsGamePage);
}

// ---- Descent 2's pictures and robots -----------------------------------------------

TEST(Layout, D2PictureAndTextBeforeIt) {
  const struct {
    const char* text;
    const char* background;
    BackgroundSource source;
    std::size_t before;
    std::size_t notLoaded;
  } cases[] = {
      {"$Zpic.pcx\nA\n", "pic.pcx", BackgroundSource::Picture, 0, 0},
      {"A\n$Zpic.pcx\nB\n", "pic.pcx", BackgroundSource::Picture, 1, 0},
      {"A\n", "end01.pcx", BackgroundSource::Fallback, 1, 0},
      {"$Zpictures9.pcx\nA\n", "", BackgroundSource::None, 0, 1},    // 9 before the full stop
      {"$Zpic\nA\n", "", BackgroundSource::None, 0, 1},             // no full stop
      {"$Zabcdefgh.pcxxx\nA\n", "", BackgroundSource::None, 0, 1},   // 14 in all
      {"$Zabcdefgh.pcx\nA\n", "abcdefgh.pcx", BackgroundSource::Picture, 0, 0},
  };
  for (const auto& c : cases) {
    const PageLayout layout = D2(Crlf(std::string("$S5\n") + c.text));
    EXPECT_EQ(layout.background.name, c.background) << c.text;
    EXPECT_EQ(layout.background.source, c.source) << c.text;
    EXPECT_EQ(EventsOf(layout, LayoutEventKind::TextBeforeZ).size(), c.before) << c.text;
    EXPECT_EQ(EventsOf(layout, LayoutEventKind::PictureNotLoaded).size(), c.notLoaded) << c.text;
  }
  EXPECT_EQ(D2(Crlf("$S5\nA\n"), 1, Ten, 640, 480).background.name, "end01b.pcx");
  EXPECT_EQ(PictureCandidates(2, "pic.pcx", false), (std::vector<std::string>{"pic.pcx", "picb.pcx"}));
  EXPECT_EQ(PictureCandidates(2, "pic.pcx", true), (std::vector<std::string>{"picb.pcx", "pic.pcx"}));
  EXPECT_EQ(PictureCandidates(1, "moon01.pcx", true), (std::vector<std::string>{"moon01h.pcx", "moon01.pcx"}));
  EXPECT_EQ(PictureCandidates(1, "moon01.pcx", false), (std::vector<std::string>{"moon01.pcx"}));
}

TEST(Layout, RobotsAndPicturesInTheirPlaces) {
  const PageLayout movie = D2(Crlf("$S5\n$Zp.pcx\n$RA rest\n"), 1, Ten, 640, 480);
  EXPECT_EQ(movie.robot.kind, RobotKind::Movie);
  EXPECT_EQ(movie.robot.movie, 'A');
  EXPECT_EQ(movie.robot.place.x, 278);  // 640 / 2.3
  EXPECT_EQ(movie.robot.place.y, 208);
  EXPECT_EQ(Printed(movie), " rest") << "the rest of the line is text";

  const PageLayout spinning = D1(Crlf("$S5\n$R12\n$Bmoon01\n$Oflame\nA\n"), 1, Ten);
  EXPECT_EQ(spinning.robot.place, (BriefingBox{138, 55, 166, 138}));
  EXPECT_EQ(spinning.bitmap.x, 220);
  EXPECT_EQ(spinning.bitmap.y, 55);
  EXPECT_EQ(spinning.animation.kind, PictureKind::Loop);
  EXPECT_EQ(spinning.animation.y, 45);
  EXPECT_EQ(EventsOf(spinning, LayoutEventKind::RobotCrashRisk).size(), 2u);
  // A name that ends at its line break leaves it; one that ends at a blank
  // takes the rest of the line.
  const PageLayout names = D1(Crlf("$S5\nA\n$Nname\nB\n$Bpic more\nC\n"));
  EXPECT_EQ(Printed(names), "ABC");
  EXPECT_EQ(names.characters[1].y, 26) << "the $N line's break moves down";
  EXPECT_EQ(names.characters[2].y, 34) << "the $B line is taken whole, its break too";
}

TEST(Layout, ReadsPastTheSceneAndOutOfRangePages) {
  const PageLayout runs = D1("$S5\r\nA\r\n$C 3");
  EXPECT_EQ(EventsOf(runs, LayoutEventKind::ReadsIntoNextScene).size(), 1u);
  EXPECT_FALSE(runs.endsGamePage);
  EXPECT_TRUE(LayOutPage(Request("$S5\r\nA\r\n", 2, 5, 2), Ten).characters.empty());
  EXPECT_TRUE(LayOutPage(Request("$S5\r\nA\r\n", 2, 5, 0), Ten).characters.empty());
  EXPECT_EQ(LayOutPage(Request("$S5\r\nA\r\n", 2, 5, 1), Ten).characters.size(), 1u);
}

// ---- What the checker reads ------------------------------------------------------

TEST(Layout, WholeSceneRunsEveryPageToTheSceneEndInOnePass) {
  struct Case {
    const char* text;
    const char* printed;
    std::int32_t sceneEnd;  // -1: the text ran out first
    std::size_t screens;
  };
  const Case cases[] = {
      {"$S5\nA\n$P\nB\n$S6\nC\n", "AB", 11, 2},
      {"$S5\nA\n$p\nB\n", "AB", -1, 1},        // "$p" is no page break for the game
      {"$S5\nA\n;$S6\nB\n$S\n", "AB", 13, 1},  // a comment hides its "$S"
      {"$S5\nA$$S6\nB\n$S", "A$S6B", 12, 1},
      {"$S5\n$C2$S6\nA\n$S", "A", 13, 1},     // the code's line is eaten, "$S6" with it
  };
  for (const Case& c : cases) {
    const std::string text = Crlf(c.text);
    LayoutRequest request = Request(text, 1, 5, 3);  // the page asked for does not matter
    request.wholeScene = true;
    const PageLayout layout = LayOutPage(request, Ten);
    EXPECT_EQ(Printed(layout), c.printed) << c.text;
    const std::int32_t sceneEnd = c.sceneEnd < 0 ? -1 : static_cast<std::int32_t>(Crlf(std::string(c.text).substr(0, static_cast<std::size_t>(c.sceneEnd))).size());
    EXPECT_EQ(layout.sceneEnd, sceneEnd) << c.text;
    EXPECT_EQ(layout.screens.size(), c.screens) << c.text;
  }
  EXPECT_EQ(D1(Crlf("$S5\nA\n$P\nB\n$S6\n")).sceneEnd, -1) << "page 1 ends before the scene does";
  EXPECT_EQ(D1(Crlf("$S5\nA\n$P\nB\n$S6\n"), 2).sceneEnd, 15) << "page 2 reaches its $S";
}

TEST(Layout, EventsOfColoursCommentsBackslashesAndBoxLines) {
  struct Case {
    std::int16_t mode;
    const char* text;  // after "$S5\n"
    LayoutEventKind kind;
    std::vector<std::int32_t> offsets;  // into the text after "$S5\n", counting each line break once
    std::vector<std::int32_t> values;
  };
  const Case cases[] = {
      {1, "$C0\n$C1\n$C7\n$C8\n$C-2\n", LayoutEventKind::ColorClamped, {0, 12, 16}, {0, 8, -2}},
      {1, "$C\nA\n", LayoutEventKind::ColorClamped, {0}, {0}},
      {1, ";a\nA\n;b\n ;c\n\t;d\n", LayoutEventKind::Comment, {5, 13}, {0, 0}},
      {1, "A\\\nB\\C\n$C2\\\n", LayoutEventKind::Backslash, {1, 4}, {0, 0}},
      {2, "$D1 a.pcx 0 3 8 8 300 190\nA\n", LayoutEventKind::BoxLineShape, {}, {}},
      {2, "$D1 a.pcx 0,3,8,8,300,190\n", LayoutEventKind::BoxLineShape, {}, {}},
      {2, "$D1,a.pcx 0 3 8 8 300 190\n", LayoutEventKind::BoxLineShape, {0}, {0}},
      {2, "$D1   a.pcx 0 3 8 8 300 190\n", LayoutEventKind::BoxLineShape, {0}, {0}},
      {2, "$D1 a.pcx 0 3 8 8 300\n190\n", LayoutEventKind::BoxLineShape, {0}, {0}},
      {2, "$D1 a.pcx 0 3 8 x 300 190\n", LayoutEventKind::BoxLineShape, {0}, {0}},
      {2, "$D a.pcx 0 3 8 8 300 190\n", LayoutEventKind::BoxLineShape, {0}, {0}},
      {2, "$D1 a.pcx\n0 3 8 8 300 190\n", LayoutEventKind::BoxLineShape, {0}, {0}},
      {2, "$D1 a.pcx", LayoutEventKind::BoxLineShape, {0}, {0}},
  };
  for (const Case& c : cases) {
    const std::string text = Crlf(std::string("$S5\n") + c.text);
    const PageLayout layout = LayOutPage(Request(text, c.mode, 5), Ten);
    std::vector<std::int32_t> offsets;
    std::vector<std::int32_t> values;
    for (const LayoutEvent& e : EventsOf(layout, c.kind)) {
      const auto crs = std::count(text.begin(), text.begin() + e.offset, '\r');
      offsets.push_back(e.offset - static_cast<std::int32_t>(crs) - 4);
      values.push_back(e.value);
    }
    EXPECT_EQ(offsets, c.offsets) << c.text;
    EXPECT_EQ(values, c.values) << c.text;
  }
}

TEST(Layout, CodesEachGameKnows) {
  const struct {
    char letter;
    bool descent1;
    bool descent2;
  } cases[] = {
      {'S', true, true}, {'P', true, true}, {'C', true, true}, {'F', true, true}, {'T', true, true},
      {'R', true, true}, {'N', true, true}, {'O', true, true}, {'B', true, true}, {'Z', true, true},
      {'A', true, true}, {'$', true, true}, {';', true, true}, {'D', false, true}, {'U', false, true},
      {':', false, true}, {'s', false, false}, {'p', false, false}, {'X', false, false}, {'1', false, false},
      {' ', false, false}, {'\n', false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GameKnowsCode(1, c.letter), c.descent1) << c.letter;
    EXPECT_EQ(GameKnowsCode(2, c.letter), c.descent2) << c.letter;
  }
}

TEST(Layout, GameSceneHeadersAsTheSceneSearchMeetsThem) {
  struct Header {
    std::int32_t at;
    std::int32_t number;
    std::int32_t sceneStart;
    bool lineEnds;
    bool operator==(const Header&) const = default;
  };
  struct Case {
    const char* text;
    std::vector<Header> headers;
  };
  const Case cases[] = {
      {"$S1\nA\n$S2 intro\nB\n", {{0, 1, 4, true}, {6, 2, 16, true}}},
      {"$s1\nA\n$S2\n", {{6, 2, 10, true}}},           // lower case is no header
      {"$$S1\n$S2\n", {{5, 2, 9, true}}},               // "$$" is a pair
      {";$S3\n", {{1, 3, 5, true}}},                    // comments are not skipped
      {"x $S4 y\n", {{2, 4, 8, true}}},                 // anywhere in a line
      {"$S\n5\nA\n", {{0, 5, 5, true}}},                // the number of the next line
      {"$S 05x\n", {{0, 5, 7, true}}},
      {"$S\nA\n", {{0, 0, 3, true}}},                   // no digits: 0
      {"$S1 see $S2\n$S3\n", {{0, 1, 12, true}, {12, 3, 16, true}}},  // the rest of the line is dropped
      {"$S1\nA\n$S2", {{0, 1, 4, true}, {6, 2, 9, false}}},
  };
  for (const Case& c : cases) {
    std::vector<Header> found;
    for (const GameSceneHeader& h : GameSceneHeaders(c.text, 2)) found.push_back({h.at, h.number, h.sceneStart, h.lineEnds});
    EXPECT_EQ(found, c.headers) << c.text;
  }
  // Offsets count the text's own characters: a CR LF is two of them.
  const auto crlf = GameSceneHeaders("$S1\r\nA\r\n$S2\r\n", 1);
  ASSERT_EQ(crlf.size(), 2u);
  EXPECT_EQ(crlf[1].at, 8);
  EXPECT_EQ(crlf[1].sceneStart, 13);
}

}  // namespace
}  // namespace quillon::core
