#include "cli/common.h"

#include <algorithm>
#include <cstdio>
#include <iostream>

#include "core/codes.h"
#include "core/filenames.h"
#include "core/files.h"

namespace quillon::cli {

int UsageFailure(std::string_view problem) {
  std::cerr << "quillon-cli: " << problem << "\n\n" << Usage;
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
  return std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size() && std::fflush(stdout) == 0;
}

std::optional<int> PositiveNumber(std::string_view text) {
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
        problem = std::string(word) + " needs a value";
        return std::nullopt;
      }
      arguments.options.emplace_back(word, argv[++i]);
    } else if (word.size() > 1 && word[0] == '-') {
      problem = "unknown option " + std::string(word);
      return std::nullopt;
    } else {
      arguments.positional.emplace_back(word);
    }
  }
  return arguments;
}

std::optional<Reader> ChooseReader(const std::string& path, Reader flag) {
  if (flag != Reader::ByExtension) return flag;
  const std::string extension = core::FileExtension(core::FileNamePart(path));
  if (core::EqualsNoCase(extension, "txb")) return Reader::Encoded;
  if (core::EqualsNoCase(extension, "txt")) return Reader::Plain;
  return std::nullopt;
}

std::optional<int> LoadBriefing(HeadlessModel& model, const std::string& path, Reader reader,
                                const LoadOptions& options) {
  const std::string prefix(options.messagePrefix);
  const core::ReadOutcome read =
      reader == Reader::Encoded ? core::ReadEncodedBriefing(path) : core::ReadPlainBriefing(path);
  switch (read.status) {
    case core::ReadOutcome::Status::TooLarge:
      return Fail(prefix + "This file is too large to edit");
    case core::ReadOutcome::Status::Failed:
      return Fail(prefix + read.failure.Message());
    case core::ReadOutcome::Status::Read:
      break;
  }
  if (options.fileText != nullptr) *options.fileText = read.text;
  model.briefing.BriefingText = read.text;
  model.messages.SetObserver(
      [&prefix](const support::ShownMessage& message) { PrintMessage(prefix + message.text); });
  model.briefing.StripEndMarker();
  model.messages.SetObserver(nullptr);
  model.briefing.DetectEditMode();
  model.briefing.FillSceneList();
  if (model.sceneList.Count() == 0) return Fail(prefix + "This does not appear to be a valid briefing file");
  return std::nullopt;
}

bool SelectScene(HeadlessModel& model, int entry) {
  const std::size_t before = model.messages.Log().size();
  model.sceneList.Select(entry);
  return model.messages.Log().size() == before;
}

}  // namespace quillon::cli
