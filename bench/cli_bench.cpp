// quillon-cli's resave and check on the longest scene list a file can hold
// (65000 bytes, 8,262 scenes) and on half of it, run in the process
// as the tool runs them: resave opens the file as Open does, selects every
// scene list entry and every page and saves as Save does; check opens it
// and checks it. Both go through the editor's workflows, so their lookups of
// scenes and entries are the editor's. bench/run prints how each grows from
// half to full size: 2 grows with the text, 4 is quadratic.
//
// Benchmarks are named "<command>/<size>", command resave or check, size
// full or half.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/briefing_sample.h"
#include "cli/commands.h"
#include "core/codec.h"

namespace quillon::bench {
namespace {

constexpr std::size_t FullSize = 65000;

// The briefing, encoded, in a file of its own under the temporary folder.
std::string BriefingFileOf(std::size_t size) {
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("quillon-cli-bench-" + std::to_string(size) + ".txb");
  std::ofstream(path, std::ios::binary) << core::EncodeBriefing(SceneListFile(size));
  return path.string();
}

// Runs `command` with standard output thrown away, as a script's redirection
// would: the findings' lines are not what is timed.
int Quietly(int (*command)(const cli::Arguments&), const cli::Arguments& arguments) {
  std::fflush(stdout);
  const int saved = ::dup(1);
  const int null = ::open("/dev/null", O_WRONLY);
  ::dup2(null, 1);
  const int status = command(arguments);
  std::fflush(stdout);
  ::dup2(saved, 1);
  ::close(null);
  ::close(saved);
  return status;
}

void Resave(benchmark::State& state, std::size_t size) {
  const std::string in = BriefingFileOf(size);
  cli::Arguments arguments;
  arguments.positional = {in, in + ".out.txb"};
  for (auto _ : state) {
    if (Quietly(cli::Resave, arguments) != cli::Success) state.SkipWithError("resave failed");
  }
  std::filesystem::remove(in);
  std::filesystem::remove(in + ".out.txb");
}

void Check(benchmark::State& state, std::size_t size) {
  const std::string in = BriefingFileOf(size);
  cli::Arguments arguments;
  arguments.positional = {in};
  for (auto _ : state) {
    // Findings give exit status 1; only an unread file is a failure here.
    if (Quietly(cli::Check, arguments) > cli::Failure) state.SkipWithError("check failed");
  }
  std::filesystem::remove(in);
}

BENCHMARK_CAPTURE(Resave, full, FullSize)->Name("resave/full")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Resave, half, FullSize / 2)->Name("resave/half")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Check, full, FullSize)->Name("check/full")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Check, half, FullSize / 2)->Name("check/half")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quillon::bench
