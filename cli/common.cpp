/*
 * Turns the words of a command line into Arguments, and a path into a loaded Briefing.
 * ChooseReader picks the reader, LoadBriefing opens the file with it, and SelectScene then loads
 * one entry of the scene list; LoadEntry joins the last two. The loaders return nothing on success
 * and an exit status once the message is printed, so a caller just passes that status on. Messages
 * go to stderr, which leaves stdout to a command's result.
 */
#include "cli/common.h"

#include <algorithm>
#include <cstdio>
#include <iostream>


namespace quillon::cli {

int UsageFailure(std::string_view problem) {
  std::cerr << words::ToolName << ": " << problem << "\n\n" << words::ToolUsage;
  return UsageError;
}

void PrintMessage(std::string_view text) {
  std::string line(text);
  for (char& c : line) {
    if (c == '\r') c = '\n';
  }
  std::cerr << line << '\n';
}

int Fail(std::string_view message) {
  PrintMessage(message);
  return Failure;
}

bool WriteStdout(std::string_view bytes) {
  // The flush belongs to the test: fwrite may only fill the stdio buffer, and a full disk then
  // shows when the buffer is written out.
  return std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size() && std::fflush(stdout) == 0;
}

bool ChunkedStdout::Add(std::string_view text) {
  pending_ += text;
  // Below Chunk, 65536 bytes, the text is only held, so true does not yet mean written; the caller
  // must end with Flush.
  return pending_.size() < Chunk ? !failed_ : Flush();
}

bool ChunkedStdout::Flush() {
  // A failure sticks: later text is dropped unwritten, so output never resumes after a gap and
  // pending_ does not grow.
  if (!failed_ && !pending_.empty()) failed_ = !WriteStdout(pending_);
  pending_.clear();
  return !failed_;
}

std::optional<int> PositiveNumber(std::string_view text) {
  // Nine digits reach 999999999 at most, which fits an int, so the sum below cannot overflow.
  // Leading zeros count towards the nine.
  if (text.empty() || text.size() > 9) return std::nullopt;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (value < 1) return std::nullopt;
  return value;
}

namespace {

struct ModeName {
  std::string_view name;
  std::int16_t editMode;
};
constexpr ModeName ModeNames[] = {{"D1", 1}, {"D2", 2}};

}  // namespace

std::optional<std::int16_t> EditModeNamed(std::string_view name) {
  for (const ModeName& mode : ModeNames) {
    if (mode.name == name) return mode.editMode;
  }
  return std::nullopt;
}

std::optional<PageOptions> PageOptionsOf(const Arguments& arguments) {
  PageOptions options;
  for (const auto& [option, value] : arguments.options) {
    if (option == "--game-data") options.gameFolder = value;
    if (option != "--mode") continue;
    options.mode = EditModeNamed(value);
    // A bad --mode fails the call even when a good one follows it.
    if (!options.mode) return std::nullopt;
  }
  return options;
}

std::optional<Arguments> ParseArguments(int argc, char** argv, int first, std::string& problem,
                                        const std::vector<std::string_view>& valued) {
  Arguments arguments;
  for (int i = first; i < argc; ++i) {
    const std::string_view word = argv[i];
    if (word == "--encoded") {
      arguments.reader = Reader::Encoded;
    } else if (word == "--plain") {
      arguments.reader = Reader::Plain;
    } else if (std::find(valued.begin(), valued.end(), word) != valued.end()) {
      if (i + 1 >= argc) {
        problem = words::NeedsValueProblem(word);
        return std::nullopt;
      }
      // The next word is taken whatever it looks like: "--mode --plain" gives --mode the value
      // "--plain" and sets no reader.
      arguments.options.emplace_back(word, argv[++i]);
    } else if (word.size() > 1 && word[0] == '-') {
      problem = words::UnknownOptionProblem(word);
      return std::nullopt;
    } else {
      // A lone "-" and an empty word land here too, as plain arguments.
      arguments.positional.emplace_back(word);
    }
  }
  return arguments;
}

std::optional<core::Reader> ChooseReader(const std::string& path, Reader flag) {
  switch (flag) {
    case Reader::Encoded:
      return core::Reader::Encoded;
    case Reader::Plain:
      return core::Reader::Plain;
    case Reader::ByExtension:
      break;
  }
  return core::ReaderForExtension(path);
}

std::optional<int> LoadBriefing(Briefing& briefing, const std::string& path, core::Reader reader,
                                const LoadOptions& options) {
  const std::string prefix(options.messagePrefix);
  workflows::Opened opened = workflows::Open(path, reader);
  // Handed over before the status is looked at, so the caller has the text even when opening
  // fails.
  if (options.fileText != nullptr) *options.fileText = std::move(opened.file);
  if (opened.dataAfterEndMarker) PrintMessage(prefix + std::string(words::DataAfterEndMarkerMessage));
  switch (opened.status) {
    case core::OpenedBriefing::Status::TooLarge:
      return Fail(prefix + std::string(words::TooLargeMessage));
    case core::OpenedBriefing::Status::Failed:
      return Fail(prefix + words::FailureText(opened.failure));
    case core::OpenedBriefing::Status::NotABriefing:
      return Fail(prefix + std::string(words::NotABriefingMessage));
    case core::OpenedBriefing::Status::Opened:
      break;
  }
  briefing = std::move(opened.briefing);
  return std::nullopt;
}

bool SelectScene(Briefing& briefing, int entry) {
  switch (workflows::SelectEntry(briefing, entry)) {
    case workflows::Selection::Unchanged:
    case workflows::Selection::Loaded:
      return true;
    case workflows::Selection::NotLoaded:
    case workflows::Selection::NoEntry:
      break;
  }
  return false;
}

std::optional<int> LoadEntry(Briefing& briefing, const std::string& path, core::Reader reader, int entry) {
  if (const auto failed = LoadBriefing(briefing, path, reader)) return failed;
  // SelectScene counts from 0, so the user's entry 1 is passed as 0.
  if (!SelectScene(briefing, entry - 1)) return Fail(words::SceneNotLoadedMessage);
  return std::nullopt;
}

}  // namespace quillon::cli
