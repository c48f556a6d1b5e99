// The picture of a page: game data made by the test (a HOG with a font of
// known glyphs and pictures of known colours) gives pixels where the game puts
// them; without data the screen is black with the box outlined; the marks of
// the events stand where the events happened.
#include "core/page_picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/briefing_colors.h"
#include "core/game_data.h"
#include "core/page_preview.h"
#include "words/preview.h"
#include "synthetic_game.h"

namespace quillon::core {
namespace {

using testing::D1RedEntry;
using testing::D1TextEntry;
using testing::D2TextEntry;
using testing::LeftEntry;
using testing::RightEntry;
using testing::TempDir;

// A pixel and the palette entry expected there.
struct Pixel {
  int x;
  int y;
  std::uint8_t entry;
};

void ExpectPixels(const PagePicture& picture, const std::vector<Pixel>& pixels, const std::string& what) {
  ASSERT_EQ(picture.width, 320) << what;
  ASSERT_EQ(picture.height, 200) << what;
  for (const Pixel& p : pixels) {
    EXPECT_EQ(picture.At(p.x, p.y), p.entry) << what << " at " << p.x << ", " << p.y;
  }
}

PagePreview SyntheticPreview(const TempDir& game, std::int16_t mode) {
  return PagePreview(GameData::Open(game.path().string(), "", mode), mode);
}

TEST(PagePicture, GameFontAndPictureGivePixelsWhereTheGameDrawsThem) {
  TempDir game;
  testing::WriteSyntheticGame(game.path().string());
  struct Case {
    std::string scene;
    std::int16_t mode;
    int number;
    std::vector<Pixel> pixels;
  };
  // Descent 1's scene 5 is shown on moon01.pcx with its text from (10, 10);
  // a glyph's top left is one pixel right of the pen. Descent 2's first page
  // starts 8 above its default box (8, 8).
  const Case cases[] = {
      {"$S5\r\nAB\r\n", 1, 5,
       {{11, 10, D1TextEntry}, {13, 15, D1TextEntry}, {14, 10, LeftEntry}, {15, 12, D1TextEntry},
        {17, 15, D1TextEntry}, {18, 10, LeftEntry}, {11, 16, LeftEntry}, {10, 10, LeftEntry},
        {0, 0, LeftEntry}, {200, 100, RightEntry}, {319, 199, RightEntry}}},
      {"$S5\r\nA\r\nB\r\n", 1, 5, {{11, 18, D1TextEntry}, {11, 17, LeftEntry}, {13, 23, D1TextEntry}}},
      {"$S5\r\n$C3\r\nA\r\n$C1\r\nB\r\n", 1, 5, {{11, 10, D1RedEntry}, {11, 18, D1TextEntry}}},
      {"$S5\r\n$T20\r\n\tA\r\n", 1, 5, {{31, 10, D1TextEntry}, {30, 10, LeftEntry}, {11, 10, LeftEntry}}},
      {"$S1\r\n$Zback.pcx\r\nA\r\n", 2, 1, {{9, 0, D2TextEntry}, {11, 5, D2TextEntry}, {12, 0, LeftEntry},
                                           {9, 6, LeftEntry}, {300, 100, LeftEntry}}},
      {"$S1\r\n$Zsmall.pcx\r\n", 2, 1,
       {{0, 0, LeftEntry}, {1, 0, LeftEntry}, {2, 0, RightEntry}, {3, 1, RightEntry}, {4, 1, LeftEntry},
        {319, 199, RightEntry}}},
      // The cursor "_" at the pen where the page ends, without the extra pixel.
      {"$S5\r\n$F\r\nAB\r\n", 1, 5, {{10, 23, D1TextEntry}, {12, 23, D1TextEntry}, {13, 23, LeftEntry},
                                     {10, 18, LeftEntry}}},
  };
  for (const Case& c : cases) {
    PagePreview preview = SyntheticPreview(game, c.mode);
    ASSERT_FALSE(preview.font().approximate);
    preview.Show(c.scene, 1, c.number);
    EXPECT_FALSE(preview.picture().plain) << c.scene;
    EXPECT_FALSE(preview.approximate()) << c.scene;
    ExpectPixels(preview.picture(), c.pixels, c.scene);
  }
}

TEST(PagePicture, DisplayColoursComeFromThePicturesPalette) {
  TempDir game;
  testing::WriteSyntheticGame(game.path().string());
  PagePreview preview = SyntheticPreview(game, 1);
  preview.Show("$S5\r\nA\r\n", 1, 5);
  const std::vector<std::uint8_t> rgb = PictureRgb(preview.picture());
  ASSERT_EQ(rgb.size(), 320u * 200u * 3u);
  struct Case {
    int x, y;
    Rgb8Color color;
  };
  // 8-bit values read as 6 bits (shifted right by two), shown as v * 255 / 63.
  for (const Case& c : {Case{11, 10, {0, 219, 0}}, Case{0, 0, {40, 81, 121}}, Case{319, 0, {202, 101, 0}}}) {
    const std::size_t at = (static_cast<std::size_t>(c.y) * 320 + static_cast<std::size_t>(c.x)) * 3;
    EXPECT_EQ((Rgb8Color{rgb[at], rgb[at + 1], rgb[at + 2]}), c.color) << c.x << ", " << c.y;
  }
  EXPECT_EQ(DisplayColor({63, 0, 32}), (Rgb8Color{255, 0, 130}));
}

TEST(PagePicture, WithoutGameDataBlackWithTheBoxOutlined) {
  struct Case {
    std::string scene;
    std::int16_t mode;
    int number;
    std::vector<Pixel> pixels;
  };
  // The fallback font's 'A' is ".#.." over "#.#.": its top row has one pixel,
  // in the glyph's second column. Descent 1's box for scene 5 is (10, 10,
  // 300, 170), Descent 2's default (8, 8, 257, 177).
  const Case cases[] = {
      {"$S5\r\nA\r\n", 1, 5,
       {{0, 0, 0}, {9, 50, 0}, {10, 50, OutlineEntry}, {310, 50, OutlineEntry}, {311, 50, 0},
        {100, 10, OutlineEntry}, {100, 180, OutlineEntry}, {100, 181, 0}, {100, 100, 0},
        {12, 10, 1}, {11, 10, OutlineEntry}, {11, 11, 1}, {13, 11, 1}, {12, 11, 0}}},
      {"$S5\r\n$C3\r\nA\r\n", 1, 5, {{12, 10, 3}}},
      {"$S1\r\nA\r\n", 2, 1, {{8, 8, OutlineEntry}, {265, 185, OutlineEntry}, {10, 0, 1}, {9, 1, 1}}},
  };
  for (const Case& c : cases) {
    PagePreview preview(GameData::Open("", "", c.mode), c.mode);
    preview.Show(c.scene, 1, c.number);
    EXPECT_TRUE(preview.font().approximate) << c.scene;
    EXPECT_TRUE(preview.picture().plain) << c.scene;
    EXPECT_TRUE(preview.approximate()) << c.scene;
    EXPECT_EQ(preview.picture().palette, PlainPalette(c.mode)) << c.scene;
    ExpectPixels(preview.picture(), c.pixels, c.scene);
  }
  const Palette plain = PlainPalette(2);
  EXPECT_EQ(plain[0], (Rgb6{0, 0, 0}));
  EXPECT_EQ(plain[1], BriefingColorTargets(2)[0]);
  EXPECT_EQ(plain[7], BriefingColorTargets(2)[6]);
  EXPECT_EQ(BriefingColorEntries(plain, 2), (std::array<std::uint8_t, 7>{1, 2, 3, 4, 5, 6, 7}));
}

TEST(PagePicture, WhatIsMissingMakesItApproximate) {
  TempDir withFont, withoutFont;
  testing::WriteSyntheticGame(withFont.path().string());
  testing::WriteSyntheticGame(withoutFont.path().string(), false);
  struct Case {
    const TempDir* game;
    std::string scene;
    int number;
    bool plain;
    bool approximate;
    std::string file;
    DataFault fault;
    std::vector<PreviewNote> notes;
  };
  // Descent 1's scene 8 is shown on venus01.pcx, which the synthetic game
  // lacks; Descent 2 shows no picture before its first "$Z" or text.
  const Case cases[] = {
      {&withFont, "$S5\r\nA\r\n", 5, false, false, "moon01.pcx", DataFault::None, {}},
      {&withoutFont, "$S5\r\nA\r\n", 5, false, true, "moon01.pcx", DataFault::None, {PreviewNote::FallbackFont}},
      {&withFont, "$S8\r\nA\r\n", 8, true, true, "venus01.pcx", DataFault::Missing, {PreviewNote::PictureMissing}},
      {&withoutFont, "$S8\r\nA\r\n", 8, true, true, "venus01.pcx", DataFault::Missing,
       {PreviewNote::FallbackFont, PreviewNote::PictureMissing}},
  };
  for (const Case& c : cases) {
    PagePreview preview = SyntheticPreview(*c.game, 1);
    preview.Show(c.scene, 1, c.number);
    EXPECT_EQ(preview.picture().plain, c.plain) << c.scene;
    EXPECT_EQ(preview.approximate(), c.approximate) << c.scene;
    EXPECT_EQ(preview.background().file, c.file) << c.scene;
    EXPECT_EQ(preview.background().fault, c.fault) << c.scene;
    EXPECT_EQ(ApproximationsOf(preview), c.notes) << c.scene;
    std::vector<std::string> notes;
    for (const PreviewNote note : c.notes) {
      std::string text(std::find_if(words::PreviewNotes.begin(), words::PreviewNotes.end(),
                                     [note](const words::PreviewNoteEntry& e) { return e.note == note; })->text);
      if (const auto mark = text.find("{}"); mark != std::string::npos) text.replace(mark, 2, c.file);
      notes.push_back(text);
    }
    EXPECT_EQ(words::ApproximationNotes(preview), notes) << c.scene;
  }
  // A Descent 2 scene ending before any "$Z" or text loads no picture.
  PagePreview d2 = SyntheticPreview(withFont, 2);
  d2.Show("$S1\r\n$C2\r\n", 1, 1);
  EXPECT_TRUE(d2.picture().plain);
  EXPECT_EQ(ApproximationsOf(d2), std::vector<PreviewNote>{PreviewNote::NoPicture});
  EXPECT_NE(words::ApproximationNotes(d2).front().find("no background picture"), std::string::npos);
}

// ---- Marks

// Every character 10 wide (none in the font's range is drawn), 6 high:
// lines advance 8.
GameFont Fixed(int width) {
  GameFont font;
  font.width = width;
  font.height = 6;
  font.firstChar = ' ';
  font.lastChar = '~';
  font.proportional = width == 0;
  if (font.proportional) font.widths.assign(font.lastChar - font.firstChar + 1, 0);
  return font;
}

struct ExpectedMark {
  MarkKind kind;
  BriefingBox area;
  LayoutEventKind event;
};

std::vector<ExpectedMark> EventMarksOf(const PageLayout& layout, const PagePicture& picture) {
  std::vector<ExpectedMark> marks;
  for (const PictureMark& mark : picture.marks) {
    if (mark.event < 0) continue;
    marks.push_back({mark.kind, mark.area, layout.events.at(static_cast<std::size_t>(mark.event)).kind});
  }
  return marks;
}

std::string Repeat(std::string_view s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

TEST(PagePicture, MarksStandWhereTheEventsHappened) {
  struct Case {
    const char* what;
    std::string scene;
    int charWidth;
    std::vector<ExpectedMark> marks;
  };
  using K = LayoutEventKind;
  // Descent 1 scene 5: box (10, 10, 300, 170). With characters 10 wide the
  // 31st takes the pen past 310; 22 lines take y past the bottom, 180.
  const Case cases[] = {
      {"right edge", "$S5\r\n" + std::string(32, 'A') + "\r\n", 10,
       {{MarkKind::Line, {10, 10, 311, 6}, K::RightEdgeBreak}}},
      {"overprint", "$S5\r\n" + Repeat("A\r\n", 22) + "BC\r\nD\r\n", 10,
       {{MarkKind::Overprint, {11, 10, 20, 6}, K::BottomOverprint},
        {MarkKind::Overprint, {11, 18, 10, 6}, K::BottomOverprint}}},
      {"dropped", "$S5\r\n" + std::string(2050, 'A') + "\r\n", 0,
       {{MarkKind::Dropped, {11, 10, 300, 6}, K::CharactersDropped}}},
      {"cursor", "$S5\r\n$F\r\nAB\r\n", 10, {{MarkKind::Cursor, {10, 18, 10, 6}, K::CursorOnAtEnd}}},
      {"text before $Z", "$S1\r\nAB\r\n", 10, {{MarkKind::Character, {9, 0, 10, 6}, K::TextBeforeZ}}},
  };
  for (const Case& c : cases) {
    const GameFont font = Fixed(c.charWidth);
    LayoutRequest request;
    request.sceneText = c.scene;
    request.editMode = c.scene.starts_with("$S1") ? 2 : 1;
    request.sceneNumber = request.editMode == 2 ? 1 : 5;
    const PageLayout layout = LayOutPage(request, font);
    PictureRequest picture;
    picture.layout = &layout;
    picture.font = &font;
    picture.editMode = request.editMode;
    const PagePicture drawn = DrawPagePicture(picture);
    ASSERT_FALSE(drawn.marks.empty()) << c.what;
    EXPECT_EQ(drawn.marks.front().kind, MarkKind::Box) << c.what;
    EXPECT_EQ(drawn.marks.front().area, layout.box.box) << c.what;
    const auto marks = EventMarksOf(layout, drawn);
    ASSERT_EQ(marks.size(), c.marks.size()) << c.what;
    for (std::size_t i = 0; i < marks.size(); ++i) {
      EXPECT_EQ(marks[i].kind, c.marks[i].kind) << c.what << " mark " << i;
      EXPECT_EQ(marks[i].area, c.marks[i].area) << c.what << " mark " << i;
      EXPECT_EQ(marks[i].event, c.marks[i].event) << c.what << " mark " << i;
    }
  }
}

TEST(PagePicture, PlacesFarOffTheScreenAreMarkedAtItsEdge) {
  // Boxes of Descent 2's "$D" take any numbers: text far right, far left,
  // far below, and a box too small for one character, whose every character
  // breaks the line.
  const std::string text = std::string(40, 'A') + "\r\n";
  const std::string boxes[] = {"2000000000 2000000000 2000000000 2000000000", "-2000000000 -2000000000 5 5",
                               "0 2000000000 100 100", "0 0 0 0", "-5 -5 2000000000 1"};
  const GameFont font = Fixed(10);
  for (const std::string& box : boxes) {
    const std::string scene = "$S1\r\n$D1 a.pcx 0 3 " + box + "\r\n$Za.pcx\r\n$F\r\n" + text + text;
    LayoutRequest request;
    request.sceneText = scene;
    request.editMode = 2;
    const PageLayout layout = LayOutPage(request, font);
    PictureRequest picture;
    picture.layout = &layout;
    picture.font = &font;
    picture.editMode = 2;
    for (std::size_t screen = 0; screen < std::max<std::size_t>(layout.screens.size(), 1); ++screen) {
      picture.screen = screen;
      const PagePicture drawn = DrawPagePicture(picture);
      ASSERT_FALSE(drawn.marks.empty()) << box;
      for (const PictureMark& mark : drawn.marks) {
        EXPECT_GE(mark.area.x, -1) << box;
        EXPECT_GE(mark.area.y, -1) << box;
        EXPECT_GE(mark.area.w, 0) << box;
        EXPECT_GE(mark.area.h, 0) << box;
        EXPECT_LE(mark.area.x + mark.area.w, 321) << box;
        EXPECT_LE(mark.area.y + mark.area.h, 201) << box;
      }
    }
  }
}

TEST(PagePicture, EachScreenOfAPageDrawsItsOwnCharacters) {
  // One line of 31 x 19 + 5 characters 10 wide: a break every 31, each
  // moving down by the box's top (10); the 18th break takes y to 190, past
  // 180, and the game shows the rest on a second screen.
  const std::string scene = "$S5\r\n" + std::string(31 * 19 + 5, 'A') + "\r\n";
  GameFont font = Fixed(10);
  font.glyphs.assign(font.lastChar - font.firstChar + 1, std::vector<std::uint8_t>(60, 1));
  LayoutRequest request;
  request.sceneText = scene;
  request.editMode = 1;
  request.sceneNumber = 5;
  const PageLayout layout = LayOutPage(request, font);
  ASSERT_EQ(layout.screens.size(), 2u);

  const std::vector<std::size_t> screens = EventScreens(layout);
  ASSERT_EQ(screens.size(), layout.events.size());
  std::size_t breaksOnFirst = 0, breaksOnSecond = 0;
  for (std::size_t i = 0; i < screens.size(); ++i) {
    if (layout.events[i].kind == LayoutEventKind::PageEndsAtBottom) {
      EXPECT_EQ(screens[i], 0u);
    }
    if (layout.events[i].kind == LayoutEventKind::RightEdgeBreak) ++(screens[i] == 0 ? breaksOnFirst : breaksOnSecond);
  }
  EXPECT_EQ(breaksOnFirst, 18u);
  EXPECT_EQ(breaksOnSecond, 1u);

  const std::int32_t secondStart = layout.screens[1].offset;
  EXPECT_EQ(ScreenAtOffset(layout, secondStart - 1), 0u);
  EXPECT_EQ(ScreenAtOffset(layout, secondStart), 1u);
  EXPECT_EQ(ScreenAtOffset(layout, static_cast<std::int32_t>(scene.size())), 1u);

  PictureRequest picture;
  picture.layout = &layout;
  picture.font = &font;
  picture.editMode = 1;
  struct Case {
    std::size_t screen;
    Pixel drawn;  // a pixel of a glyph on this screen
    Pixel blank;  // one that it leaves blank
  };
  // The first screen has lines at y 10 to 180; the second 31 + 5 characters
  // at y 10 and 20 (the first 31 end with a break), and none of the first's.
  for (const Case& c : {Case{0, {11, 180, 0}, {11, 199, 0}}, Case{1, {11, 20, 0}, {11, 180, 0}},
                        Case{1, {60, 20, 0}, {61, 20, 0}}}) {
    picture.screen = c.screen;
    const PagePicture drawn = DrawPagePicture(picture);
    const std::uint8_t text = BriefingColorEntries(drawn.palette, 1)[0];
    EXPECT_EQ(drawn.At(c.drawn.x, c.drawn.y), text) << "screen " << c.screen;
    EXPECT_NE(drawn.At(c.blank.x, c.blank.y), text) << "screen " << c.screen;
  }
}

}  // namespace
}  // namespace quillon::core
