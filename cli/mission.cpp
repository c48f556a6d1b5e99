// mission and hog: a mission's screens in the game's order with the mistakes
// of its mission file, and the HOG archive's entries listed, taken out and
// replaced (through the same writer as Save).
#include "cli/mission.h"

#include <algorithm>
#include <cstring>
#include <iostream>

#include "cli/check.h"
#include "cli/commands.h"
#include "core/codec.h"
#include "core/file_writer.h"
#include "core/game_file.h"
#include "core/hog.h"
#include "core/mission_messages.h"

namespace quillon::cli {
namespace {

// The tool's words for what a reader of game data reports.
constexpr std::pair<core::DataFault, std::string_view> DataFaultMessages[] = {
    {core::DataFault::Missing, "no such file"},
    {core::DataFault::NotAFile, "not a regular file"},
    {core::DataFault::Unreadable, "cannot be read"},
    {core::DataFault::Changed, "changed while it was read; nothing was written"},
    {core::DataFault::TooLarge, "too large"},
    {core::DataFault::Truncated, "not a HOG archive: it ends inside an entry"},
    {core::DataFault::WrongSignature, "not a HOG archive"},
    {core::DataFault::OutOfBounds, "not a HOG archive: an entry reaches past its end"},
};

std::string DataFaultMessage(const std::string& path, core::DataFault fault, int error) {
  std::string text = path + ": ";
  for (const auto& [which, words] : DataFaultMessages) {
    if (which == fault) text += words;
  }
  if (fault == core::DataFault::Unreadable && error != 0) text += " (" + FailureMessage({error, std::strerror(error)}) + ")";
  return text;
}

std::string PlaceOf(const core::PlayedScreen& screen) {
  switch (screen.at) {
    case core::PlayedAt::Level:
      return "level " + std::to_string(screen.level);
    case core::PlayedAt::Secret:
      return "secret " + std::to_string(screen.level);
    case core::PlayedAt::Ending:
      break;
  }
  return "ending";
}

std::string StateText(const core::Mission& mission, const core::MissionRow& row) {
  std::string text(core::MessageOf(row.state));
  if (row.state == core::MissionRow::State::NothingPlayed) text += std::string(": ") + std::string(core::WhyNothingPlayed(mission, row.screen));
  return text;
}

}  // namespace

std::optional<int> LoadMission(LoadedMission& loaded, const std::string& path, const std::string& gameFolder) {
  auto opened = core::OpenMission(path, gameFolder);
  if (!opened) return Fail(DataFaultMessage(path, opened.fault, opened.systemError));
  loaded = std::move(*opened.value);
  return std::nullopt;
}

std::string MissionText(const LoadedMission& loaded) {
  const core::Mission& mission = loaded.mission;
  std::string out = "mission\t" + mission.name + "\t" +
                    (mission.format == core::MissionFormat::Descent1 ? "D1" : "D2") + "\t" +
                    std::to_string(mission.levels.size()) + " levels\t" + std::to_string(mission.secrets.size()) +
                    " secret levels\n";
  out += "briefing\t" + (mission.briefing.empty() ? std::string("none") : mission.briefing) + "\n";
  out += "ending\t" + (mission.ending.empty() ? std::string("none") : mission.ending) + "\n";
  for (const core::MissionRow& row : loaded.view.rows) {
    out += PlaceOf(row.screen) + "\t" + (row.screen.scene == 0 ? std::string("-") : std::to_string(row.screen.scene)) +
           "\t" + StateText(mission, row) + "\t" + row.firstLine + "\n";
  }
  for (const core::UnplayedScene& scene : loaded.view.unplayed) {
    out += "unplayed\t" + std::to_string(scene.scene) + "\t" + std::string(core::UnplayedSceneMessage) + "\t" +
           scene.file + "\n";
  }
  for (const core::MissionNote& note : mission.notes) out += "mark\t" + core::NoteText(note) + "\n";
  return out;
}

std::string MissionJson(const LoadedMission& loaded) {
  const core::Mission& mission = loaded.mission;
  std::string out = "{\"kind\":\"mission\",\"name\":" + JsonString(mission.name) + ",\"game\":\"" +
                    (mission.format == core::MissionFormat::Descent1 ? "D1" : "D2") +
                    "\",\"levels\":" + std::to_string(mission.levels.size()) +
                    ",\"secrets\":" + std::to_string(mission.secrets.size()) +
                    ",\"briefing\":" + JsonString(mission.briefing) + ",\"ending\":" + JsonString(mission.ending) +
                    ",\"loads\":" + (mission.loads ? "true" : "false") + "}\n";
  for (const core::MissionRow& row : loaded.view.rows) {
    out += "{\"kind\":\"screen\",\"at\":" + JsonString(PlaceOf(row.screen)) +
           ",\"scene\":" + std::to_string(row.screen.scene) + ",\"file\":" + JsonString(row.screen.file) +
           ",\"found\":" + (row.state == core::MissionRow::State::Found ? "true" : "false") +
           ",\"state\":" + JsonString(StateText(mission, row)) + ",\"first_line\":" + JsonString(row.firstLine) + "}\n";
  }
  for (const core::UnplayedScene& scene : loaded.view.unplayed) {
    out += "{\"kind\":\"unplayed\",\"scene\":" + std::to_string(scene.scene) + ",\"file\":" + JsonString(scene.file) +
           ",\"message\":" + JsonString(core::UnplayedSceneMessage) + "}\n";
  }
  for (const core::MissionNote& note : mission.notes) {
    out += "{\"kind\":\"mark\",\"line\":" + std::to_string(note.line) + ",\"subject\":" + JsonString(note.subject) +
           ",\"message\":" + JsonString(core::MessageOf(note.mark)) + "}\n";
  }
  return out;
}

int MissionCommand(const Arguments& arguments) {
  if (arguments.positional.size() != 1) return UsageFailure("mission takes one FILE");
  bool json = false;
  std::string gameFolder;
  for (const auto& [option, value] : arguments.options) {
    if (option == "--format") {
      if (value != "text" && value != "json") return UsageFailure("--format takes text or json");
      json = value == "json";
    } else if (option == "--game-data") {
      gameFolder = value;
    }
  }
  LoadedMission loaded;
  if (const auto failed = LoadMission(loaded, arguments.positional.front(), gameFolder)) return *failed;
  if (!WriteStdout(json ? MissionJson(loaded) : MissionText(loaded))) return Fail("Error writing to standard output");
  return loaded.mission.loads ? Success : Failure;
}

// ---- hog -------------------------------------------------------------------

namespace {

struct OpenHog {
  core::GameFile file;
  core::HogArchive archive;
};

std::optional<OpenHog> OpenArchive(const std::string& path) {
  auto file = core::GameFile::Open(path);
  if (!file) {
    PrintMessage(DataFaultMessage(path, file.fault, file.systemError));
    return std::nullopt;
  }
  auto archive = core::HogArchive::Read(*file.value);
  if (!archive) {
    PrintMessage(DataFaultMessage(path, archive.fault, archive.systemError));
    return std::nullopt;
  }
  return OpenHog{std::move(*file.value), std::move(*archive.value)};
}

int HogList(const std::vector<std::string>& words) {
  if (words.size() != 2) return UsageFailure("hog list takes HOG");
  const auto hog = OpenArchive(words[1]);
  if (!hog) return Failure;
  std::string out;
  for (const core::HogEntry& entry : hog->archive.entries()) out += entry.name + "\t" + std::to_string(entry.size) + "\n";
  return WriteStdout(out) ? Success : Fail("Error writing to standard output");
}

int HogExtract(const std::vector<std::string>& words) {
  if (words.size() != 3 && words.size() != 4) return UsageFailure("hog extract takes HOG ENTRY [FILE]");
  const auto hog = OpenArchive(words[1]);
  if (!hog) return Failure;
  const core::HogEntry* entry = hog->archive.Find(words[2]);
  if (entry == nullptr) return Fail(words[1] + ": no entry " + words[2]);
  std::string data(entry->size, '\0');
  if (!hog->file.ReadAt(entry->offset, data.size(), data.data())) {
    return Fail(DataFaultMessage(words[1], core::DataFault::Unreadable, 0));
  }
  if (words.size() == 3) return WriteStdout(data) ? Success : Fail("Error writing to standard output");
  if (const auto failure = core::WriteFileSafely(words[3], data)) return Fail(FailureMessage(*failure));
  return Success;
}

int HogReplace(const std::vector<std::string>& words) {
  if (words.size() != 4) return UsageFailure("hog replace takes HOG ENTRY FILE");
  const core::ReadOutcome read = core::ReadWholeFile(words[3], core::MaxRewrittenHogSize);
  if (read.status == core::ReadOutcome::Status::TooLarge) return Fail(words[3] + ": too large");
  if (read.status == core::ReadOutcome::Status::Failed) return Fail(FailureMessage(read.failure));
  const core::HogReplaceOutcome outcome = core::ReplaceHogEntry(words[1], words[2], read.text);
  switch (outcome.status) {
    case core::HogReplaceOutcome::Status::Replaced:
      return Success;
    case core::HogReplaceOutcome::Status::NoSuchEntry:
      return Fail(words[1] + ": no entry " + words[2]);
    case core::HogReplaceOutcome::Status::NotReadable:
    case core::HogReplaceOutcome::Status::Changed:
      return Fail(DataFaultMessage(words[1], outcome.fault, outcome.systemError));
    case core::HogReplaceOutcome::Status::WriteFailed:
      break;
  }
  if (outcome.write.status == core::WriteOutcome::Status::NotAFile) return Fail(NotAFileMessage);
  return Fail(FailureMessage(outcome.write.failure));
}

}  // namespace

int Hog(const Arguments& arguments) {
  const auto& words = arguments.positional;
  if (words.empty()) return UsageFailure("hog takes list, extract or replace");
  if (words[0] == "list") return HogList(words);
  if (words[0] == "extract") return HogExtract(words);
  if (words[0] == "replace") return HogReplace(words);
  return UsageFailure("hog takes list, extract or replace");
}

}  // namespace quillon::cli

namespace quillon::cli {

int CheckMission(const std::string& path, const std::string& gameFolder, bool json, std::int16_t playedBy) {
  LoadedMission loaded;
  if (const auto failed = LoadMission(loaded, path, gameFolder)) return *failed;
  const core::Mission& mission = loaded.mission;
  std::vector<std::string> lines;
  for (const core::MissionNote& note : mission.notes) {
    lines.push_back(json ? "{\"file\":" + JsonString(path) + ",\"line\":" + std::to_string(note.line) +
                               ",\"rule\":\"mission\",\"message\":" + JsonString(core::NoteText(note)) + "}\n"
                         : "  " + core::NoteText(note) + "\n");
  }
  for (const core::MissionRow& row : loaded.view.rows) {
    if (row.state != core::MissionRow::State::Missing && row.state != core::MissionRow::State::CutShort &&
        row.state != core::MissionRow::State::FileUnread) {
      continue;
    }
    const std::string text = PlaceOf(row.screen) + ", scene " + std::to_string(row.screen.scene) + " of " +
                             row.screen.file + ": " + StateText(mission, row);
    lines.push_back(json ? "{\"file\":" + JsonString(path) + ",\"line\":0,\"rule\":\"mission\",\"message\":" +
                               JsonString(text) + "}\n"
                         : "  " + text + "\n");
  }
  std::size_t count = lines.size();
  std::string out = json ? std::string() : path + ":\n";
  for (const std::string& line : lines) out += line;
  if (!json) out += "  " + std::to_string(lines.size()) + (lines.size() == 1 ? " finding\n" : " findings\n");

  // Each file the mission plays, once.
  std::vector<std::string> files;
  for (const std::string& file : {mission.briefing, mission.ending}) {
    if (!file.empty() && std::find(files.begin(), files.end(), file) == files.end()) files.push_back(file);
  }
  const std::int16_t mode = mission.format == core::MissionFormat::Descent1 ? 1 : 2;
  const core::GameFont font = loaded.data.BriefingFont();
  core::CheckOptions options;
  if (!gameFolder.empty()) options.font = &font;
  options.shareware = loaded.shareware;
  options.descent1MissionInDescent2 = mode == 1 && playedBy == 2;
  for (const std::string& file : files) {
    const auto text = core::ReadMissionBriefing(loaded.data, file);
    if (!json) out += file + ":\n";
    if (!text) {
      if (!json) out += "  not read\n";
      ++count;
      continue;
    }
    const auto findings = core::CheckFile(*text, mode, options);
    for (const core::Finding& finding : findings) out += json ? JsonLine(file, finding) : "  " + FindingText(finding) + "\n";
    if (!json) out += "  " + std::to_string(findings.size()) + (findings.size() == 1 ? " finding\n" : " findings\n");
    count += findings.size();
  }
  if (!WriteStdout(out)) return Fail("Error writing to standard output");
  return count == 0 ? Success : Failure;
}

}  // namespace quillon::cli
