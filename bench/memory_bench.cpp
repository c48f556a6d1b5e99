// The memory a briefing of the size limit can make the checker and the
// editor take, over the worst shapes found: the heap's peak during one run
// over the file's size ("peak_per_byte", what README.md states as the bound),
// and the time, at half the limit and at the limit.
//
// Every allocation through operator new is counted here, so that the peak
// is the program's own and not the allocator's or the system's view of it.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>
#include <string_view>

#include "core/check.h"
#include "core/codec.h"
#include "core/files.h"
#include "tests/headless_editor.h"

namespace {

std::atomic<std::size_t> live{0};
std::atomic<std::size_t> peak{0};

void* Counted(std::size_t size) {
  void* p = std::malloc(size == 0 ? 1 : size);
  if (p == nullptr) throw std::bad_alloc();
  const std::size_t now = live += malloc_usable_size(p);
  for (std::size_t was = peak.load(); now > was && !peak.compare_exchange_weak(was, now);) {
  }
  return p;
}

void Uncounted(void* p) noexcept {
  if (p == nullptr) return;
  live -= malloc_usable_size(p);
  std::free(p);
}

}  // namespace

void* operator new(std::size_t size) { return Counted(size); }
void* operator new[](std::size_t size) { return Counted(size); }
void operator delete(void* p) noexcept { Uncounted(p); }
void operator delete[](void* p) noexcept { Uncounted(p); }
void operator delete(void* p, std::size_t) noexcept { Uncounted(p); }
void operator delete[](void* p, std::size_t) noexcept { Uncounted(p); }

namespace {

using quillon::core::MaxBriefingFileSize;

// `head`, then `unit` as often as fits in `size` bytes with `tail` after it.
std::string Fill(std::string_view head, std::string_view unit, std::size_t size, std::string_view tail = {}) {
  std::string text(head);
  while (text.size() + unit.size() + tail.size() <= size) text += unit;
  return text += tail;
}

// The worst shapes found for the checker and the editor (the same as the
// fuzzers' seeds near the limit, fuzz/corpus/large): one label most of the
// file long and a finding on each of thousands of lines, thousands of game
// scene headers on the last line, a finding on every line, thousands of
// scenes, one long page.
struct Shape {
  const char* name;
  std::string (*make)(std::size_t size);
};

const Shape Shapes[] = {
    {"long-label-many-findings",
     [](std::size_t size) {
       return Fill("$S1 " + std::string(size / 2, 'L') + "\r\n", "$x\r\n", size);
     }},
    {"scene-markers-on-one-line", [](std::size_t size) { return Fill("$S1\r\n", "$S1", size); }},
    {"a-finding-on-every-line", [](std::size_t size) { return Fill("$S1\r\n", "$x\r\n", size); }},
    {"many-scenes", [](std::size_t size) { return Fill("", "$S1\r\n$P\r\n", size); }},
    {"one-long-page", [](std::size_t size) { return Fill("$S1\r\n", "Hello ", size, "\r\n$S"); }},
};

struct Size {
  const char* name;
  std::size_t bytes;
};
const Size Sizes[] = {{"half", MaxBriefingFileSize / 2}, {"full", MaxBriefingFileSize}};

// Runs `body` once per iteration and reports the heap's peak above what was
// live before, over `bytes`.
template <typename Body>
void MeasurePeak(benchmark::State& state, std::size_t bytes, const Body& body) {
  std::size_t most = 0;
  for (auto _ : state) {
    const std::size_t before = live.load();
    peak = before;
    body();
    most = std::max(most, peak.load() - before);
  }
  state.counters["peak_per_byte"] = static_cast<double>(most) / static_cast<double>(bytes);
  state.counters["peak_kib"] = static_cast<double>(most) / 1024.0;
}

// The checker over the file, for both games, as `check` runs it.
void Check(benchmark::State& state, const Shape& shape, const Size& size) {
  const std::string file = shape.make(size.bytes);
  MeasurePeak(state, file.size(), [&] {
    for (const std::int16_t mode : {std::int16_t{1}, std::int16_t{2}}) {
      benchmark::DoNotOptimize(quillon::core::CheckFile(file, mode));
    }
  });
}

// The editor's Open of the file, every scene list entry selected in turn,
// and the check it runs when typing pauses.
void Edit(benchmark::State& state, const Shape& shape, const Size& size) {
  const std::string text = shape.make(size.bytes);
  const std::string path =
      (std::filesystem::temp_directory_path() / ("quillon-memory-" + std::to_string(::getpid()) + ".txb")).string();
  {
    std::ofstream out(path, std::ios::binary);
    out << quillon::core::EncodeBriefing(text);
  }
  MeasurePeak(state, text.size(), [&] {
    quillon::editor::HeadlessEditor h;
    h.files.ScriptPath(path);
    h.editor.Open();
    for (int entry = 0; entry < h.Cmb_Scene.Count() && entry < 64; ++entry) h.Cmb_Scene.Select(entry);
    benchmark::DoNotOptimize(quillon::core::CheckBriefing(h.document.BriefingText(), h.shared.EditMode));
  });
  std::filesystem::remove(path);
}

const bool registered = [] {
  for (const Shape& shape : Shapes) {
    for (const Size& size : Sizes) {
      const std::string suffix = std::string(shape.name) + "/" + size.name;
      benchmark::RegisterBenchmark(("check/" + suffix).c_str(),
                                   [&shape, &size](benchmark::State& state) { Check(state, shape, size); })
          ->Unit(benchmark::kMillisecond);
      benchmark::RegisterBenchmark(("editor/" + suffix).c_str(),
                                   [&shape, &size](benchmark::State& state) { Edit(state, shape, size); })
          ->Unit(benchmark::kMillisecond);
    }
  }
  return true;
}();

}  // namespace
