// quillon-cli: the briefing core from the command line, for batch work and for
// checking a briefing the way the editor reads it.
#include <cstdio>
#include <iostream>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "cli/headless.h"
#include "core/codec.h"
#include "core/codes.h"
#include "core/filenames.h"
#include "core/files.h"
#include "core/program.h"

namespace quillon::cli {
namespace {

constexpr int Success = 0;
constexpr int Failure = 1;
constexpr int UsageError = 2;

constexpr std::string_view Usage =
    "Usage: quillon-cli COMMAND ARGUMENTS\n"
    "\n"
    "Commands:\n"
    "  decode IN OUT      write the text of the encoded file IN to OUT\n"
    "  encode IN OUT      write the encoded bytes of the text file IN to OUT\n"
    "  scenes FILE [--encoded|--plain]\n"
    "                     print D1 or D2, then each scene list entry, a tab and\n"
    "                     the number of pages it loads (- when it fails to load)\n"
    "  page FILE ENTRY PAGE [--encoded|--plain]\n"
    "                     write the text the editor shows for page PAGE of scene\n"
    "                     list entry ENTRY (both counted from 1)\n"
    "  --help             show this text\n"
    "  --version          show the program's name and version\n"
    "\n"
    "FILE is read as the editor's Open command reads it: encoded when its\n"
    "extension is txb, plain when it is txt; any other extension needs --encoded\n"
    "or --plain, and either flag overrides the extension.\n"
    "Exit status: 0 done, 1 the briefing could not be read or shown, 2 usage.\n";

int UsageFailure(std::string_view problem) {
  std::cerr << "quillon-cli: " << problem << "\n\n" << Usage;
  return UsageError;
}

// Message texts use CR for a line break.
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

enum class Reader { ByExtension, Encoded, Plain };

struct Arguments {
  std::vector<std::string> positional;
  Reader reader = Reader::ByExtension;
};

// Splits off the reader flags; the last one given wins.
std::optional<Arguments> ParseArguments(int argc, char** argv, int first, std::string& problem) {
  Arguments arguments;
  for (int i = first; i < argc; ++i) {
    const std::string_view word = argv[i];
    if (word == "--encoded") {
      arguments.reader = Reader::Encoded;
    } else if (word == "--plain") {
      arguments.reader = Reader::Plain;
    } else if (word.size() > 1 && word[0] == '-' && word != "-") {
      problem = "unknown option " + std::string(word);
      return std::nullopt;
    } else {
      arguments.positional.emplace_back(word);
    }
  }
  return arguments;
}

// The reader the Open command would choose for `path`, unless a flag chose.
std::optional<Reader> ChooseReader(const std::string& path, Reader flag) {
  if (flag != Reader::ByExtension) return flag;
  const std::string extension = core::FileExtension(core::FileNamePart(path));
  if (core::EqualsNoCase(extension, "txb")) return Reader::Encoded;
  if (core::EqualsNoCase(extension, "txt")) return Reader::Plain;
  return std::nullopt;
}

// Reads FILE into the model as Open does, end marker stripped (its warning on
// stderr) and scene list filled. Returns an exit status on failure.
std::optional<int> LoadBriefing(HeadlessModel& model, const std::string& path, Reader reader) {
  const core::ReadOutcome read =
      reader == Reader::Encoded ? core::ReadEncodedBriefing(path) : core::ReadPlainBriefing(path);
  switch (read.status) {
    case core::ReadOutcome::Status::TooLarge:
      return Fail("This file is too large to edit");
    case core::ReadOutcome::Status::Failed:
      return Fail(read.failure.Message());
    case core::ReadOutcome::Status::Read:
      break;
  }
  model.briefing.BriefingText = read.text;
  model.messages.SetObserver([](const support::ShownMessage& message) { PrintMessage(message.text); });
  model.briefing.StripEndMarker();
  model.messages.SetObserver(nullptr);
  model.briefing.DetectEditMode();
  model.briefing.FillSceneList();
  if (model.sceneList.Count() == 0) return Fail("This does not appear to be a valid briefing file");
  return std::nullopt;
}

// Selects scene list entry `entry`; false when the scene fails to load.
bool SelectScene(HeadlessModel& model, int entry) {
  const std::size_t before = model.messages.Log().size();
  model.sceneList.Select(entry);
  return model.messages.Log().size() == before;
}

int Transcode(const std::vector<std::string>& args, bool decode) {
  if (args.size() != 2) return UsageFailure(decode ? "decode takes IN and OUT" : "encode takes IN and OUT");
  const core::ReadOutcome read = core::ReadWholeFile(args[0], std::numeric_limits<std::size_t>::max() / 2);
  if (read.status != core::ReadOutcome::Status::Read) return Fail(read.failure.Message());
  const std::string out = decode ? core::DecodeBriefing(read.text) : core::EncodeBriefing(read.text);
  if (const auto failure = core::WriteFileSafely(args[1], out)) return Fail(failure->Message());
  return Success;
}

int Scenes(const Arguments& arguments) {
  if (arguments.positional.size() != 1) return UsageFailure("scenes takes one FILE");
  const std::string& path = arguments.positional[0];
  const auto reader = ChooseReader(path, arguments.reader);
  if (!reader) return UsageFailure("the extension of " + path + " needs --encoded or --plain");
  HeadlessModel model;
  if (const auto failed = LoadBriefing(model, path, *reader)) return *failed;
  std::string out = model.shared.EditMode == 1 ? "D1\n" : "D2\n";
  for (int entry = 0; entry < model.sceneList.Count(); ++entry) {
    out += model.sceneList.Text(entry);
    out += '\t';
    out += SelectScene(model, entry) ? std::to_string(model.pageList.Count()) : "-";
    out += '\n';
  }
  return WriteStdout(out) ? Success : Fail("Error writing to standard output");
}

int Page(const Arguments& arguments) {
  if (arguments.positional.size() != 3) return UsageFailure("page takes FILE, ENTRY and PAGE");
  const std::string& path = arguments.positional[0];
  const auto entry = PositiveNumber(arguments.positional[1]);
  const auto page = PositiveNumber(arguments.positional[2]);
  if (!entry || !page) return UsageFailure("ENTRY and PAGE are whole numbers from 1");
  const auto reader = ChooseReader(path, arguments.reader);
  if (!reader) return UsageFailure("the extension of " + path + " needs --encoded or --plain");
  HeadlessModel model;
  if (const auto failed = LoadBriefing(model, path, *reader)) return *failed;
  if (*entry > model.sceneList.Count() || !SelectScene(model, *entry - 1)) {
    return Fail("Error loading scene");
  }
  if (*page <= model.pageList.Count()) {
    model.pageList.Select(*page - 1);
  } else {
    // The model reports the number itself, in its own words.
    model.messages.SetObserver([](const support::ShownMessage& message) { PrintMessage(message.text); });
    model.briefing.ShowPage(*page);
    return Failure;
  }
  return WriteStdout(model.pageBox.Text()) ? Success : Fail("Error writing to standard output");
}

int Run(int argc, char** argv) {
  if (argc < 2) return UsageFailure("no command given");
  const std::string_view command = argv[1];
  if (command == "--help" || command == "-h") {
    std::cout << Usage;
    return Success;
  }
  if (command == "--version") {
    std::cout << core::ApplicationTitle << ' ' << core::VersionText << '\n';
    return Success;
  }
  std::string problem;
  const auto arguments = ParseArguments(argc, argv, 2, problem);
  if (!arguments) return UsageFailure(problem);
  if (command == "decode" || command == "encode") {
    if (arguments->reader != Reader::ByExtension) return UsageFailure("decode and encode take no reader flag");
    return Transcode(arguments->positional, command == "decode");
  }
  if (command == "scenes") return Scenes(*arguments);
  if (command == "page") return Page(*arguments);
  return UsageFailure("unknown command " + std::string(command));
}

}  // namespace
}  // namespace quillon::cli

int main(int argc, char** argv) { return quillon::cli::Run(argc, argv); }
