// quillon-cli preview run as a modder would: a briefing, a game folder made
// by the test, the PNG picture read back pixel by pixel, the events printed.
#include <png.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "words/layout_events.h"
#include "core/page_picture.h"
#include "synthetic_game.h"
#include "test_support.h"

namespace quillon {
namespace {

using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;

// Runs quillon-cli preview on briefings written into temporary folders, then checks the exit
// status, the printed text and chosen pixels of the picture. ReadPng loads the result, and the
// expected colours come from EntryColor when the game data is there or PlainColor when it is not.
// Layout events are expected on stdout and notes about an approximate picture on stderr, and
// neither makes the run fail. The last test covers the runs that must fail and leave no picture.
testing::ProgramRun Cli(std::vector<std::string> args) {
  return testing::RunProgram(QUILLON_CLI, std::move(args));
}

// A PNG file's pixels as 8-bit RGB; empty when it does not read.
struct Png {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;

  // Rows follow each other without padding, three bytes a pixel: in a picture 320 wide, (11, 10)
  // starts at (10 * 320 + 11) * 3 = 9633. Nothing checks the range, so callers make sure of the
  // size first.
  core::Rgb8Color At(int x, int y) const {
    const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3;
    return {rgb[at], rgb[at + 1], rgb[at + 2]};
  }
};

Png ReadPng(const std::string& path) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  // libpng's simplified reader wants the structure zeroed and the version set before the first
  // call.
  image.version = PNG_IMAGE_VERSION;
  Png png;
  if (png_image_begin_read_from_file(&image, path.c_str()) == 0) return png;
  // Set after the header is read, because that call fills in the file's own format. PNG_IMAGE_SIZE
  // depends on it: 320 by 200 in RGB takes 192000 bytes.
  image.format = PNG_FORMAT_RGB;
  std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(image));
  if (png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr) == 0) return png;
  png.width = static_cast<int>(image.width);
  png.height = static_cast<int>(image.height);
  png.rgb = std::move(rgb);
  return png;
}

// The synthetic palette has 8 bits a channel, while DisplayColor is given 6: the shift by 2 turns
// 255 into 63. Comparing with the raw palette value would skip that loss of precision.
core::Rgb8Color EntryColor(std::uint8_t entry) {
  const testing::Rgb8 c = testing::SyntheticColours()[entry];
  return core::DisplayColor({static_cast<std::uint8_t>(c.r >> 2), static_cast<std::uint8_t>(c.g >> 2),
                             static_cast<std::uint8_t>(c.b >> 2)});
}

core::Rgb8Color PlainColor(std::uint8_t entry) { return core::DisplayColor(core::PlainPalette(1)[entry]); }

// The scene is fixed at 5, as in the briefings here. The expected line comes from
// words::EventText, so a change of wording there needs no change in these tests.
std::string EventLine(core::LayoutEventKind kind, int line, std::int32_t value = 0) {
  return words::EventText("5", 1, line, {kind, 0, 0, 0, value}) + '\n';
}

std::string Repeat(std::string_view s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

struct Pixel {
  int x, y;
  core::Rgb8Color color;
};

TEST(CliPreview, DrawsThePageFromTheGameDataAndPrintsItsEvents) {
  TempDir game, work;
  testing::WriteSyntheticGame(game.path().string());
  const std::string other = work / "other.txt";
  // Descent 1's scene 5 is shown on moon01.pcx, its box (10, 10, 300, 170).
  // The synthetic font's characters are 4 wide: the 76th of a line passes
  // the right edge; 22 line breaks pass the bottom.
  struct Case {
    const char* what;
    std::string text;
    // The whole of stdout; empty means that no event may be printed.
    std::string out;
    std::vector<Pixel> pixels;
  };
  const Case cases[] = {
      {"two characters", "$S5\r\nAB\r\n$S6\r\n", "",
       {{11, 10, EntryColor(testing::D1TextEntry)}, {14, 10, EntryColor(testing::LeftEntry)},
        {0, 0, EntryColor(testing::LeftEntry)}, {319, 199, EntryColor(testing::RightEntry)}}},
      {"a long line", "$S5\r\nA\r\n" + std::string(100, 'A') + "\r\n$S6\r\n",
       EventLine(core::LayoutEventKind::RightEdgeBreak, 2),
       // The second line is at y 18; its break moves down by the box's top, 10.
       {{11, 18, EntryColor(testing::D1TextEntry)}, {11, 26, EntryColor(testing::LeftEntry)},
        {11, 28, EntryColor(testing::D1TextEntry)}}},
      {"a line broken three times, listed once", "$S5\r\nA\r\n" + std::string(250, 'A') + "\r\n$S6\r\n",
       EventLine(core::LayoutEventKind::RightEdgeBreak, 2).insert(
           EventLine(core::LayoutEventKind::RightEdgeBreak, 2).size() - 1, " (3 times)"),
       {{11, 18, EntryColor(testing::D1TextEntry)}}},
      {"a tall page", "$S5\r\n" + Repeat("A\r\n", 22) + "B\r\n$S6\r\n",
       EventLine(core::LayoutEventKind::BottomOverprint, 22), {{11, 10, EntryColor(testing::D1TextEntry)}}},
  };
  for (const Case& c : cases) {
    WriteFile(work / "b.txt", c.text);
    const std::string out = work / "out.png";
    // The first 1 is the scene's position in the file, not its number: it selects "$S5". The
    // second is the page.
    const auto run = Cli({"preview", work / "b.txt", "1", "1", out, "--game-data", game.path().string()});
    EXPECT_EQ(run.status, 0) << c.what;
    EXPECT_EQ(run.out, c.out) << c.what;
    EXPECT_EQ(run.err, "") << c.what;
    const Png png = ReadPng(out);
    // The size is asserted before any pixel is read: a picture that failed to load has width 0 and
    // no bytes for At to index.
    ASSERT_EQ(png.width, 320) << c.what;
    ASSERT_EQ(png.height, 200) << c.what;
    for (const Pixel& p : c.pixels) EXPECT_EQ(png.At(p.x, p.y), p.color) << c.what << " at " << p.x << ", " << p.y;
  }
}

TEST(CliPreview, TheMissionsHogBesideTheBriefingWins) {
  TempDir game, mission;
  testing::WriteSyntheticGame(game.path().string());
  // One colour all over: the game's own moon01.pcx has LeftEntry at (0, 0), so RightEntry there
  // can only come from the mission's HOG. The entry's name differs in case from moon01.pcx and
  // must still match.
  const std::vector<std::uint8_t> right(320 * 200, testing::RightEntry);
  WriteFile(mission / "mine.hog",
            testing::HogBytes({{"Moon01.Pcx", testing::PcxBytes(320, 200, right, testing::SyntheticColours())}}));
  WriteFile(mission / "mine.txt", "$S5\r\nA\r\n$S6\r\n");
  const std::string out = mission / "out.png";
  const auto run = Cli({"preview", mission / "mine.txt", "1", "1", out, "--game-data", game.path().string()});
  EXPECT_EQ(run.status, 0);
  const Png png = ReadPng(out);
  ASSERT_EQ(png.width, 320);
  EXPECT_EQ(png.At(0, 0), EntryColor(testing::RightEntry)) << "the mission's picture";
  EXPECT_EQ(png.At(11, 10), EntryColor(testing::D1TextEntry)) << "the game's font";
}

TEST(CliPreview, WithoutGameDataBlackWithTheBoxOutlined) {
  TempDir work;
  WriteFile(work / "b.txt", "$S5\r\nA\r\n$S6\r\n");
  const std::string out = work / "out.png";
  const auto run = Cli({"preview", work / "b.txt", "1", "1", out});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err,
            "Approximate picture: the game's font is not in the game data, so Quillon's own is drawn; line and "
            "page counts are the game's, line widths only near it\n"
            "Approximate picture: moon01.pcx is not in the game data, so the screen is black with the text box "
            "outlined\n");
  const Png png = ReadPng(out);
  ASSERT_EQ(png.width, 320);
  // The outline is tested on its left side at x 10 and its right side at 10 + 300 = 310; (100,
  // 100) shows that the box is not filled, and (12, 10) lies on the letter drawn with the
  // substitute font.
  for (const Pixel& p : {Pixel{0, 0, PlainColor(0)}, Pixel{10, 50, PlainColor(core::OutlineEntry)},
                         Pixel{310, 50, PlainColor(core::OutlineEntry)}, Pixel{100, 100, PlainColor(0)},
                         Pixel{12, 10, PlainColor(1)}}) {
    EXPECT_EQ(png.At(p.x, p.y), p.color) << p.x << ", " << p.y;
  }
}

// A font that is there but does not read is told as such, with what is
// wrong with it, not as missing.
TEST(CliPreview, AFontThatIsThereButDoesNotReadSaysWhy) {
  struct Case {
    const char* what;
    void (*make)(const std::filesystem::path& font);
    const char* wrong;
  };
  const Case cases[] = {
      {"a folder", [](const std::filesystem::path& font) { std::filesystem::create_directory(font); },
       "is not a regular file"},
      {"another kind of file", [](const std::filesystem::path& font) { WriteFile(font, "GIF89a and more bytes"); },
       "does not begin as a font file does (\"PSFN\")"},
      {"a font cut short", [](const std::filesystem::path& font) { WriteFile(font, "PSFN"); },
       "ends before its header, its tables or its glyphs do"},
  };
  for (const Case& c : cases) {
    TempDir work;
    // The folder has to exist before make puts something at the font's path in it.
    std::filesystem::create_directory(work.path() / "game");
    c.make(work.path() / "game" / "font3-1.fnt");
    WriteFile(work / "b.txt", "$S5\r\nA\r\n$S6\r\n");
    const auto run = Cli({"preview", work / "b.txt", "1", "1", work / "out.png", "--game-data", work / "game"});
    EXPECT_EQ(run.status, 0) << c.what;
    // Only the first line is compared, because the folder has no moon01.pcx either and a note on
    // the picture may follow.
    EXPECT_EQ(run.err.substr(0, run.err.find('\n')),
              std::string("Approximate picture: the game's font font3-1.fnt is in the game data but ") + c.wrong +
                  ", so Quillon's own is drawn; line and page counts are the game's, line widths only near it")
        << c.what;
  }
}

TEST(CliPreview, FailuresAndUsage) {
  TempDir work;
  WriteFile(work / "b.txt", "$S5\r\nA\r\n$S6\r\n");
  struct Case {
    std::vector<std::string> args;
    int status;
    const char* err;  // nullptr: the usage
  };
  // The briefing has two scenes, so position 3 is a failure to load with status 1, while position
  // 0 is refused as wrong usage with status 2.
  const Case cases[] = {
      {{"preview", work / "missing.txt", "1", "1", work / "o.png"}, 1, "Error #2, No such file or directory\n"},
      {{"preview", work / "b.txt", "3", "1", work / "o.png"}, 1, "Error loading scene\n"},
      {{"preview", work / "b.txt", "1", "2", work / "o.png"}, 1, "Page number out of range\n"},
      {{"preview", work / "b.txt", "1", "1", work / "no/such/folder.png"}, 1, "Error #2, No such file or directory\n"},
      {{"preview", work / "b.txt", "1", "1"}, 2, nullptr},
      {{"preview", work / "b.txt", "0", "1", work / "o.png"}, 2, nullptr},
      {{"preview", work / "b.txt", "1", "1", work / "o.png", "--mode", "D3"}, 2, nullptr},
      {{"preview", work / "b.txt", "1", "1", work / "o.png", "--game-data"}, 2, nullptr},
  };
  for (const Case& c : cases) {
    const auto run = Cli(c.args);
    EXPECT_EQ(run.status, c.status) << c.args[1] << ' ' << c.args[2];
    if (c.err != nullptr) {
      EXPECT_EQ(run.err, c.err) << c.args[1] << ' ' << c.args[2];
    } else {
      EXPECT_NE(run.err.find("Usage: quillon-cli"), std::string::npos);
    }
    EXPECT_EQ(run.out, "");
  }
  // The cases share this output path, so one check after the loop covers them.
  EXPECT_FALSE(std::filesystem::exists(work / "o.png"));
}

}  // namespace
}  // namespace quillon
