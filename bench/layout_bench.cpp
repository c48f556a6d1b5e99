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
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>

#include "bench/briefing_sample.h"
#include "core/game_font.h"
#include "core/layout.h"
#include "core/model.h"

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
  for (int c = font.firstChar; c <= font.lastChar; ++c) font.widths.push_back(static_cast<std::uint16_t>(3 + c % 5));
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

struct Case {
  const char* name;
  std::int16_t mode;
  std::size_t linesPerPage;
  bool reused;
};

constexpr Case Cases[] = {
    {"layout/D1/one", 1, 0, false},  {"layout/D2/one", 2, 0, false},
    {"layout/D1/last", 1, 4, false}, {"layout/D2/last", 2, 4, false},
    {"layout/D2/one/reused", 2, 0, true},
};

void LayOut(benchmark::State& state, const Case& c) {
  const std::string scene = Scene(c.mode == 2 ? D2Head : std::string_view(), c.linesPerPage);
  const core::GameFont font = BenchFont();
  core::LayoutRequest request;
  request.sceneText = scene;
  request.editMode = c.mode;
  request.sceneNumber = 1;
  request.page = core::CountPagesOf(scene);
  core::PageLayout kept;
  std::size_t characters = 0;
  for (auto _ : state) {
    if (c.reused) {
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
