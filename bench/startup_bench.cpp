// The editor's start against that of a bare Qt Widgets program, in one run:
// the editor (quillon-probe, the program with the probe of
// tools/startup_probe.cpp), the bare program with its empty window and the
// bare program with its one line of text and with its text box
// (bench/bare_window.cpp) are each
// started many times, in turn (which one goes first changes from round to
// round), with QUILLON_STARTUP_PROBE naming a file in which the program notes
// the moments its windows are first painted. A start is timed from just
// before the process is made, so the loading of the libraries counts; its
// peak memory is the largest resident set the process had (from wait4).
// Prints the medians and the ratios of the editor's to the bare program's.
//
// Usage: startup_bench EDITOR BARE [STARTS]   (STARTS of each, default 30)
// The programs run on Qt's offscreen platform unless QT_QPA_PLATFORM says
// otherwise.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::string_view ProbeVariable = "QUILLON_STARTUP_PROBE";
// A start that takes longer than this has hung.
constexpr auto GiveUpAfter = std::chrono::seconds(60);

struct Start {
  // Milliseconds from making the process to each moment its probe noted,
  // by the probe's names ("splash_shown_ns", ...).
  std::map<std::string, double> moments;
  double peakMiB = 0;
};

// The environment of this process with the probe's file set, and the
// offscreen platform unless another one is asked for.
std::vector<std::string> ChildEnvironment(const std::string& probeFile) {
  std::vector<std::string> variables;
  for (char** each = environ; *each != nullptr; ++each) {
    const std::string variable = *each;
    if (variable.rfind(std::string(ProbeVariable) + "=", 0) != 0) variables.push_back(variable);
  }
  variables.push_back(std::string(ProbeVariable) + "=" + probeFile);
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) variables.push_back("QT_QPA_PLATFORM=offscreen");
  return variables;
}

std::string Contents(const std::string& path) {
  std::ifstream in(path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

Start StartOnce(const std::vector<std::string>& command, const std::filesystem::path& folder) {
  const std::string& program = command.front();
  const std::string probeFile = (folder / "probe").string();
  const std::string logFile = (folder / "output").string();
  std::filesystem::remove(probeFile);

  std::vector<std::string> environment = ChildEnvironment(probeFile);
  std::vector<char*> envp;
  for (std::string& variable : environment) envp.push_back(variable.data());
  envp.push_back(nullptr);
  std::vector<std::string> arguments = command;
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);

  // What the program prints goes to a file, shown when the start fails.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);

  const Clock::time_point began = Clock::now();
  pid_t pid = 0;
  const int failed = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) throw std::runtime_error("cannot start " + program + ": " + std::strerror(failed));

  int status = 0;
  rusage usage{};
  while (wait4(pid, &status, WNOHANG, &usage) == 0) {
    if (Clock::now() - began > GiveUpAfter) {
      kill(pid, SIGKILL);
      wait4(pid, &status, 0, &usage);
      throw std::runtime_error(program + " did not end; it printed:\n" + Contents(logFile));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    throw std::runtime_error(program + " failed; it printed:\n" + Contents(logFile));
  }

  Start start;
  start.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB
  const auto origin =
      std::chrono::duration_cast<std::chrono::nanoseconds>(began.time_since_epoch()).count();
  std::ifstream probe(probeFile);
  std::string name;
  long long nanoseconds = 0;
  // "<name> <nanoseconds>" lines; reading stops at the first other line
  // (the editor's note on how the handover was made).
  while (probe >> name >> nanoseconds) start.moments[name] = static_cast<double>(nanoseconds - origin) / 1e6;
  if (start.moments.empty()) throw std::runtime_error(program + " wrote no probe file");
  return start;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

struct Series {
  std::vector<Start> starts;
  double MedianOf(const std::string& moment) const {
    std::vector<double> values;
    for (const Start& start : starts) values.push_back(start.moments.at(moment));
    return Median(values);
  }
  double MedianPeak() const {
    std::vector<double> values;
    for (const Start& start : starts) values.push_back(start.peakMiB);
    return Median(values);
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || argc > 4) {
    std::cerr << "Usage: startup_bench EDITOR BARE [STARTS]\n";
    return 2;
  }
  const std::string editor = argv[1];
  const std::string bare = argv[2];
  const int starts = argc == 4 ? std::atoi(argv[3]) : 30;
  if (starts < 1) {
    std::cerr << "startup_bench: STARTS must be a positive number\n";
    return 2;
  }

  std::string pattern = (std::filesystem::temp_directory_path() / "quillon-startup-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    std::cerr << "startup_bench: cannot make a temporary folder\n";
    return 1;
  }
  const std::filesystem::path folder = pattern;

  struct Subject {
    std::vector<std::string> command;
    Series series;
  };
  Subject subjects[] = {{{editor}, {}}, {{bare}, {}}, {{bare, "--label"}, {}}, {{bare, "--text-box"}, {}}};
  constexpr int SubjectCount = static_cast<int>(std::size(subjects));
  try {
    // One start of each first, not counted: it brings the libraries into
    // the file cache.
    for (Subject& subject : subjects) StartOnce(subject.command, folder);
    for (int round = 0; round < starts; ++round) {
      for (int turn = 0; turn < SubjectCount; ++turn) {
        Subject& subject = subjects[(round + turn) % SubjectCount];
        subject.series.starts.push_back(StartOnce(subject.command, folder));
      }
    }
  } catch (const std::exception& failure) {
    std::filesystem::remove_all(folder);
    std::cerr << "startup_bench: " << failure.what() << '\n';
    return 1;
  }
  std::filesystem::remove_all(folder);

  const Series& editorStarts = subjects[0].series;
  const double splash = editorStarts.MedianOf("splash_shown_ns");
  const double mainWindow = editorStarts.MedianOf("main_window_shown_ns");
  const double peak = editorStarts.MedianPeak();
  const double emptyWindow = subjects[1].series.MedianOf("window_shown_ns");
  const double emptyPeak = subjects[1].series.MedianPeak();
  const double textWindow = subjects[2].series.MedianOf("window_shown_ns");
  const double textPeak = subjects[2].series.MedianPeak();
  const double boxWindow = subjects[3].series.MedianOf("window_shown_ns");
  const double boxPeak = subjects[3].series.MedianPeak();
  const char* platform = std::getenv("QT_QPA_PLATFORM");

  std::printf("\nStart-up: medians of %d starts each, the programs in turn, on the %s platform. The\n", starts,
              platform != nullptr ? platform : "offscreen");
  std::printf("probe clicks the splash as soon as it is painted, in place of its 3-second timer. Ratios\n");
  std::printf("are the editor's over a bare Qt Widgets program's showing one empty window (goal: at\n");
  std::printf("most 1.25), over the same showing one line of text, and over the same showing a\n");
  std::printf("text box with a line of text in it.\n\n");
  std::printf("%-22s %9s %9s %7s %9s %7s %9s %7s\n", "", "editor", "empty", "ratio", "text", "ratio", "text box",
              "ratio");
  const auto row = [](const char* what, double value, double empty, double text, double box) {
    std::printf("%-22s %9.1f %9.1f %7.2f %9.1f %7.2f %9.1f %7.2f\n", what, value, empty, value / empty, text,
                value / text, box, value / box);
  };
  row("splash shown (ms)", splash, emptyWindow, textWindow, boxWindow);
  row("main window shown (ms)", mainWindow, emptyWindow, textWindow, boxWindow);
  row("peak memory (MiB)", peak, emptyPeak, textPeak, boxPeak);
  return 0;
}
