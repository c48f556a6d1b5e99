// Laying out the current page after a keystroke, on the largest page a
// briefing can hold: 65000 bytes in one page, the whole file. The goal is
// under 4 ms for laying the page out and drawing it; this is the layout's
// share, which bench/run prints as a ratio to the whole goal.
//
// Benchmarks are named "layout/<game>/<page>": game D1 or D2; page "one"
// for the scene that is a single page of 65000 bytes, "last" for the last
// page of a 65000-byte scene of short pages (the engine runs every page
// before it for its state). Each lays the page out into a fresh PageLayout,
// as a preview that keeps no layout between keystrokes would; "reused"
// after the page lays it out into one PageLayout kept across calls.
//
// "layout+draw/<game>/<page>" lays the page out and draws the screen of it
// that holds the page's end, where the caret stands while the user types on,
// over a 320 x 200 background, into a layout and a picture kept across calls
// as the preview window keeps them: the whole of the keystroke's 4 ms goal on
// the core's side (the window's own share is in the editor benchmark).
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>

#include "bench/briefing_sample.h"
#include "core/game_font.h"
#include "core/layout.h"
#include "core/model.h"
#include "core/page_picture.h"

namespace quillon::bench {
namespace {

// The largest file the editor opens.
constexpr std::size_t FullSize = 65000;

// A proportional font of the game's small font's size: 8 high, characters 3
// to 7 wide.
core::GameFont BenchFont() {
  core::GameFont font;
  font.width = 7;
  font.height = 8;
  font.proportional = true;
  font.firstChar = ' ';
  font.lastChar = '~';
  for (int c = font.firstChar; c <= font.lastChar; ++c) {
    const auto width = static_cast<std::uint16_t>(3 + c % 5);
    font.widths.push_back(width);
    // A glyph with every other pixel drawn.
    std::vector<std::uint8_t> glyph(static_cast<std::size_t>(width * font.height));
    for (std::size_t i = 0; i < glyph.size(); i += 2) glyph[i] = 1;
    font.glyphs.push_back(std::move(glyph));
  }
  return font;
}

// A scene of `size` bytes: its header line, the lines `head` for the game,
// then prose with a code line among every ten lines or so, every
// `linesPerPage` lines a "$P" (0: one page). It ends with a line break.
std::string Scene(std::string_view head, std::size_t linesPerPage) {
  SampleLines draw;
  std::string text = "$S1\r\n" + std::string(head);
  std::size_t lines = 0;
  while (text.size() < FullSize) {
    if (linesPerPage > 0 && ++lines % linesPerPage == 0) {
      text += "$P\r\n";
    } else if (draw.Below(10) == 0) {
      text += draw.Code();
      text += "\r\n";
    } else {
      text += draw.Prose();
      text += "\r\n";
    }
  }
  text.resize(FullSize - 2);
  text += "\r\n";
  return text;
}

constexpr std::string_view D2Head = "$D1 brief03.pcx 0 3 20 20 280 160\r\n$Zbrief03.pcx\r\n";

enum class Work { Layout, LayoutReused, LayoutAndDraw };

struct Case {
  const char* name;
  std::int16_t mode;
  std::size_t linesPerPage;
  Work work;
};

constexpr Case Cases[] = {
    {"layout/D1/one", 1, 0, Work::Layout},
    {"layout/D2/one", 2, 0, Work::Layout},
    {"layout/D1/last", 1, 4, Work::Layout},
    {"layout/D2/last", 2, 4, Work::Layout},
    {"layout/D2/one/reused", 2, 0, Work::LayoutReused},
    {"layout+draw/D1/one", 1, 0, Work::LayoutAndDraw},
    {"layout+draw/D2/one", 2, 0, Work::LayoutAndDraw},
    {"layout+draw/D2/last", 2, 4, Work::LayoutAndDraw},
};

// A background of every palette entry in turn.
core::IndexedImage Background() {
  core::IndexedImage image;
  image.width = core::DesignWidth;
  image.height = core::DesignHeight;
  image.pixels.resize(static_cast<std::size_t>(image.width * image.height));
  for (std::size_t i = 0; i < image.pixels.size(); ++i) image.pixels[i] = static_cast<std::uint8_t>(i);
  for (std::size_t i = 0; i < image.palette.size(); ++i) {
    const auto v = static_cast<std::uint8_t>(i % 64);
    image.palette[i] = {v, static_cast<std::uint8_t>(63 - v), static_cast<std::uint8_t>(i / 4)};
  }
  return image;
}

void LayOut(benchmark::State& state, const Case& c) {
  const std::string scene = Scene(c.mode == 2 ? D2Head : std::string_view(), c.linesPerPage);
  const core::GameFont font = BenchFont();
  core::LayoutRequest request;
  request.sceneText = scene;
  request.editMode = c.mode;
  request.sceneNumber = 1;
  request.page = core::CountPagesOf(scene);
  core::PageLayout kept;
  const core::IndexedImage background = Background();
  core::PagePicture picture;
  core::PictureRequest draw;
  draw.layout = &kept;
  draw.font = &font;
  draw.background = &background;
  draw.editMode = c.mode;
  std::size_t characters = 0;
  for (auto _ : state) {
    if (c.work == Work::LayoutAndDraw) {
      core::LayOutPage(request, font, kept);
      draw.screen = core::ScreenAtOffset(kept, kept.pageEnd);
      core::DrawPagePicture(draw, picture);
      characters = kept.characters.size();
      benchmark::DoNotOptimize(picture.pixels.data());
    } else if (c.work == Work::LayoutReused) {
      core::LayOutPage(request, font, kept);
      characters = kept.characters.size();
    } else {
      const core::PageLayout layout = core::LayOutPage(request, font);
      characters = layout.characters.size();
      benchmark::DoNotOptimize(layout.characters.data());
    }
    benchmark::ClobberMemory();
  }
  state.counters["characters"] = static_cast<double>(characters);
  state.counters["pages"] = static_cast<double>(request.page);
}

const bool registered = [] {
  for (const Case& c : Cases) {
    benchmark::RegisterBenchmark(c.name, [&c](benchmark::State& state) { LayOut(state, c); })
        ->Unit(benchmark::kMillisecond);
  }
  return true;
}();

}  // namespace
}  // namespace quillon::bench
