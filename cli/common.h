// What the commands of quillon-cli share: exit statuses, arguments, reading a
// briefing the way the Open command does (the workflows) and selecting its
// scenes, and printing the messages, in the editor's own words (the words).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/briefing_file.h"
#include "core/document.h"
#include "core/files.h"
#include "workflows/briefing.h"
#include "words/messages.h"
#include "words/tool.h"

namespace quillon::cli {

constexpr int Success = 0;
constexpr int Failure = 1;
constexpr int UsageError = 2;

// Prints the problem and the usage on stderr; returns UsageError.
int UsageFailure(std::string_view problem);

// Prints one of the program's messages on stderr (a CR in it breaks the line).
void PrintMessage(std::string_view text);

// Prints the message; returns Failure.
int Fail(std::string_view message);

bool WriteStdout(std::string_view bytes);

// Standard output gathered a chunk at a time and written as each fills: a
// command's lines may each name a label of most of the file, and there may
// be thousands of them. False once a write failed.
class ChunkedStdout {
 public:
  bool Add(std::string_view text);
  // Writes what is gathered.
  bool Flush();

 private:
  static constexpr std::size_t Chunk = 1 << 16;
  std::string pending_;
  bool failed_ = false;
};

// A whole number from 1, written with digits only.
std::optional<int> PositiveNumber(std::string_view text);

// The game a --mode value names: 1 for D1, 2 for D2.
std::optional<std::int16_t> EditModeNamed(std::string_view name);

enum class Reader { ByExtension, Encoded, Plain };

struct Arguments {
  std::vector<std::string> positional;
  Reader reader = Reader::ByExtension;
  // Options a command accepts besides the reader flags, with their values
  // ("--mode" "D2").
  std::vector<std::pair<std::string, std::string>> options;
};

// Splits off the reader flags (the last one given wins) and the options named
// in `valued`, each of which takes the next word as its value.
std::optional<Arguments> ParseArguments(int argc, char** argv, int first, std::string& problem,
                                        const std::vector<std::string_view>& valued = {});

// The options of the commands that lay out a page: --mode, the game to lay
// it out for (none: the game detected), and --game-data, the folder of the
// game's files (none: no game data); the last of each given counts.
struct PageOptions {
  std::optional<std::int16_t> mode;
  std::optional<std::string> gameFolder;
};
// None when a --mode names no game.
std::optional<PageOptions> PageOptionsOf(const Arguments& arguments);

// The reader the Open command would choose for `path`, unless a flag chose.
std::optional<core::Reader> ChooseReader(const std::string& path, Reader flag);

using workflows::Briefing;

// What LoadBriefing gives and does besides filling the briefing.
struct LoadOptions {
  std::string* fileText = nullptr;  // receives the file as read, decoded, its end marker still in it
  std::string_view messagePrefix;   // printed before each message ("FILE: " when there are several)
};

// Reads FILE as Open does (workflows::Open): the end marker stripped (its
// warning on stderr), the game detected, the scene list made, nothing
// selected. Returns an exit status on failure, after printing the editor's
// message.
std::optional<int> LoadBriefing(Briefing& briefing, const std::string& path, core::Reader reader,
                                const LoadOptions& options = {});

// Selects scene list entry `entry` as the editor's list does
// (workflows::SelectEntry); false when its scene does not load or there is
// no such entry.
bool SelectScene(Briefing& briefing, int entry);

// Reads FILE as LoadBriefing does and selects scene list entry `entry` (from
// 1), as `page` and `preview` take it. Returns an exit status on failure,
// after printing the message ("Error loading scene" for an entry beyond the
// list or one that does not load).
std::optional<int> LoadEntry(Briefing& briefing, const std::string& path, core::Reader reader, int entry);

}  // namespace quillon::cli
