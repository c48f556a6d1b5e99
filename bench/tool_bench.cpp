// quillon-cli's decode and encode as whole processes against the minimal C
// converter of bench/converter.c, in one run: a 64 KiB briefing decoded and
// encoded by one process of each, many times, the two in turn; and 1,000
// small briefings, by 1,000 processes of the converter (what a shell loop
// over the files does, without the shell) against one call of the tool given
// them all, into a folder. A run is timed from just before the first process
// is made to the end of the last. The tool writes each file safely (a
// temporary file, its content flushed to the disk, then renamed over OUT);
// the converter writes with stdio and flushes nothing.
//
// Usage: tool_bench TOOL CONVERTER [STARTS]   (STARTS of each for 64 KiB,
// default 30; the 1,000 files are done STARTS / 6 times, at least 3)
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/briefing_sample.h"
#include "core/codec.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

constexpr int SmallFiles = 1000;
// A small briefing: a level's scene of a few pages.
constexpr std::size_t SmallSize = 1500;

void Run(const std::vector<std::string>& command) {
  std::vector<std::string> arguments = command;
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (const int failed = posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ); failed != 0) {
    throw std::runtime_error("cannot start " + command[0] + ": " + std::strerror(failed));
  }
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::string line;
    for (const std::string& word : command) line += word + ' ';
    throw std::runtime_error("failed: " + line.substr(0, 300));
  }
}

double MillisecondsOf(const std::function<void()>& work) {
  const Clock::time_point began = Clock::now();
  work();
  return std::chrono::duration<double, std::milli>(Clock::now() - began).count();
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Two ways of doing the same work, timed in turn so that a busy moment of the
// machine does not fall on one alone.
struct Race {
  const char* name;
  std::function<void()> converter;
  std::function<void()> tool;
  std::vector<double> converterMs, toolMs;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || argc > 4) {
    std::fprintf(stderr, "Usage: tool_bench TOOL CONVERTER [STARTS]\n");
    return 2;
  }
  const std::string tool = fs::absolute(argv[1]).string();
  const std::string converter = fs::absolute(argv[2]).string();
  const int starts = argc == 4 ? std::atoi(argv[3]) : 30;
  if (starts < 1) {
    std::fprintf(stderr, "tool_bench: STARTS must be a positive number\n");
    return 2;
  }
  const int batches = std::max(3, starts / 6);

  // On the disk the user's files are on rather than in a memory file system,
  // where flushing to the disk would cost nothing.
  std::string pattern = (fs::current_path() / "tool-bench-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    std::fprintf(stderr, "tool_bench: cannot make a folder in %s\n", fs::current_path().c_str());
    return 1;
  }
  const fs::path folder = pattern;
  int status = 0;
  try {
    const std::string text = quillon::bench::SampleBriefingText();
    const std::string encoded = quillon::core::EncodeBriefing(text);
    WriteFile(folder / "large.txt", text);
    WriteFile(folder / "large.txb", encoded);
    const fs::path smallIn = folder / "small";
    const fs::path toolOut = folder / "tool-out";
    const fs::path converterOut = folder / "converter-out";
    for (const fs::path& each : {smallIn, toolOut, converterOut}) fs::create_directory(each);
    std::vector<std::string> encodedFiles, textFiles;
    for (int i = 0; i < SmallFiles; ++i) {
      const std::string small = quillon::bench::SampleBriefingText(SmallSize);
      const std::string name = "level" + std::to_string(i + 1);
      encodedFiles.push_back((smallIn / (name + ".txb")).string());
      textFiles.push_back((smallIn / (name + ".txt")).string());
      WriteFile(encodedFiles.back(), quillon::core::EncodeBriefing(small + std::to_string(i)));
      WriteFile(textFiles.back(), small + std::to_string(i));
    }

    const auto each = [&](const std::string& direction, const std::vector<std::string>& files) {
      for (const std::string& file : files) {
        // The name the tool gives a file it writes into a folder.
        const std::string name = fs::path(file).stem().string() + (direction == "decode" ? ".txt" : ".txb");
        Run({converter, direction, file, (converterOut / name).string()});
      }
    };
    const auto all = [&](const std::string& direction, const std::vector<std::string>& files) {
      std::vector<std::string> command{tool, direction};
      command.insert(command.end(), files.begin(), files.end());
      command.push_back(toolOut.string());
      Run(command);
    };
    const std::string large = (folder / "large").string();
    Race races[] = {
        {"decode 64 KiB, one process", [&] { Run({converter, "decode", large + ".txb", large + ".c.txt"}); },
         [&] { Run({tool, "decode", large + ".txb", large + ".q.txt"}); }, {}, {}},
        {"encode 64 KiB, one process", [&] { Run({converter, "encode", large + ".txt", large + ".c.txb"}); },
         [&] { Run({tool, "encode", large + ".txt", large + ".q.txb"}); }, {}, {}},
        // Without the safe write: into a device, which the tool writes as
        // it stands. What is left is the start and the work.
        {"decode 64 KiB to /dev/null", [&] { Run({converter, "decode", large + ".txb", "/dev/null"}); },
         [&] { Run({tool, "decode", large + ".txb", "/dev/null"}); }, {}, {}},
        {"decode 1,000 small files", [&] { each("decode", encodedFiles); }, [&] { all("decode", encodedFiles); },
         {}, {}},
        {"encode 1,000 small files", [&] { each("encode", textFiles); }, [&] { all("encode", textFiles); }, {},
         {}},
    };
    // The libraries into the file cache first, not counted.
    for (Race& race : races) {
      race.converter();
      race.tool();
    }
    for (int round = 0; round < starts; ++round) {
      for (std::size_t r = 0; r < std::size(races); ++r) {
        Race& race = races[r];
        if (r >= 3 && round >= batches) continue;
        const bool converterFirst = round % 2 == 0;
        if (converterFirst) race.converterMs.push_back(MillisecondsOf(race.converter));
        race.toolMs.push_back(MillisecondsOf(race.tool));
        if (!converterFirst) race.converterMs.push_back(MillisecondsOf(race.converter));
      }
    }
    // Both wrote the same bytes.
    for (const char* name : {"large.c.txt", "large.c.txb"}) {
      std::string other = name;
      other[6] = 'q';
      if (ReadFile(folder / name) != ReadFile(folder / other)) throw std::runtime_error(std::string("the tool and the converter differ on ") + name);
    }
    for (const fs::path& file : fs::directory_iterator(converterOut)) {
      if (ReadFile(file) != ReadFile(toolOut / file.filename())) {
        throw std::runtime_error("the tool and the converter differ on " + file.filename().string());
      }
    }

    std::printf("\nquillon-cli against a minimal C converter (bench/converter.c), as whole processes, in\n");
    std::printf("turn: medians of %d runs of the 64 KiB file, %d of the 1,000 files (the converter started\n",
                starts, batches);
    std::printf("once a file, the tool once for them all, into a folder). The tool writes safely (fsync,\n");
    std::printf("rename), the converter with stdio. Goals: 64 KiB at most 1.5, 1,000 files under 1\n");
    std::printf("(fastest and slowest: the ratio of one run of each, the two run in turn).\n\n");
    std::printf("%-28s %12s %12s %8s %8s %8s\n", "", "converter", "quillon-cli", "ratio", "fastest", "slowest");
    std::printf("%-28s %12s %12s %8s %8s %8s\n", "", "ms", "ms", "", "run", "run");
    for (Race& race : races) {
      std::vector<double> ratios;
      for (std::size_t i = 0; i < race.toolMs.size(); ++i) ratios.push_back(race.toolMs[i] / race.converterMs[i]);
      std::printf("%-28s %12.2f %12.2f %8.2f %8.2f %8.2f\n", race.name, Median(race.converterMs),
                  Median(race.toolMs), Median(race.toolMs) / Median(race.converterMs),
                  *std::min_element(ratios.begin(), ratios.end()), *std::max_element(ratios.begin(), ratios.end()));
    }
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "tool_bench: %s\n", failure.what());
    status = 1;
  }
  fs::remove_all(folder);
  return status;
}
