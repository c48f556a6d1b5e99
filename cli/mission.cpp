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
#include "core/model.h"
#include "words/findings.h"
#include "words/mission.h"

namespace quillon::cli {

// `loaded` is filled only on success; on failure it keeps what it held, the message is already
// printed and the status to return comes back.
std::optional<int> LoadMission(LoadedMission& loaded, const std::string& path, const std::string& gameFolder) {
  auto opened = core::OpenMission(path, gameFolder);
  if (!opened) return Fail(words::DataFaultText(path, opened.fault, opened.systemError));
  loaded = std::move(*opened.value);
  return std::nullopt;
}

// Tab-separated lines for reading or for cutting into columns: the mission, its briefing and
// ending, the screens, the unplayed scenes, then the marks. The first column tells the kind of
// line, except for a screen, which starts with its place.
std::string MissionText(const LoadedMission& loaded) {
  const core::Mission& mission = loaded.mission;
  std::string out = "mission\t" + mission.name + "\t" +
                    (mission.format == core::MissionFormat::Descent1 ? "D1" : "D2") + "\t" +
                    std::to_string(mission.levels.size()) + " levels\t" + std::to_string(mission.secrets.size()) +
                    " secret levels\n";
  out += "briefing\t" + (mission.briefing.empty() ? std::string("none") : mission.briefing) + "\n";
  out += "ending\t" + (mission.ending.empty() ? std::string("none") : mission.ending) + "\n";
  for (const core::MissionRow& row : loaded.view.rows) {
    // Scene 0 stands for no scene number and prints as "-"; scene 3 prints as "3".
    out += words::PlaceOf(row.screen) + "\t" + (row.screen.scene == 0 ? std::string("-") : std::to_string(row.screen.scene)) +
           "\t" + words::StateText(mission, row) + "\t" + row.firstLine + "\n";
  }
  for (const core::UnplayedScene& scene : loaded.view.unplayed) {
    out += "unplayed\t" + std::to_string(scene.scene) + "\t" + std::string(words::UnplayedSceneMessage) + "\t" +
           scene.file + "\n";
  }
  for (const core::MissionNote& note : mission.notes) out += "mark\t" + words::NoteText(note) + "\n";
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
    out += "{\"kind\":\"screen\",\"at\":" + JsonString(words::PlaceOf(row.screen)) +
           ",\"scene\":" + std::to_string(row.screen.scene) + ",\"file\":" + JsonString(row.screen.file) +
           ",\"found\":" + (row.state == core::MissionRow::State::Found ? "true" : "false") +
           ",\"state\":" + JsonString(words::StateText(mission, row)) + ",\"first_line\":" + JsonString(row.firstLine) + "}\n";
  }
  for (const core::UnplayedScene& scene : loaded.view.unplayed) {
    out += "{\"kind\":\"unplayed\",\"scene\":" + std::to_string(scene.scene) + ",\"file\":" + JsonString(scene.file) +
           ",\"message\":" + JsonString(words::UnplayedSceneMessage) + "}\n";
  }
  for (const core::MissionNote& note : mission.notes) {
    out += "{\"kind\":\"mark\",\"line\":" + std::to_string(note.line) + ",\"subject\":" + JsonString(note.subject) +
           ",\"message\":" + JsonString(words::MessageOf(note.mark)) + "}\n";
  }
  return out;
}

int MissionCommand(const Arguments& arguments) {
  if (arguments.positional.size() != 1) return UsageFailure(words::TakesProblem("mission", words::OneFile));
  bool json = false;
  std::string gameFolder;
  for (const auto& [option, value] : arguments.options) {
    if (option == "--format") {
      // Checked for each --format given, so a wrong one fails even if a right one follows; among
      // right ones the last counts.
      if (value != "text" && value != "json") return UsageFailure(words::FormatProblem);
      json = value == "json";
    } else if (option == "--game-data") {
      gameFolder = value;
    }
  }
  LoadedMission loaded;
  if (const auto failed = LoadMission(loaded, arguments.positional.front(), gameFolder)) return *failed;
  if (!WriteStdout(json ? MissionJson(loaded) : MissionText(loaded))) return Fail(words::StandardOutputFailure);
  // A mission that opens but does not load is still listed in full; only the exit status, 1, sets
  // it apart in the text form.
  return loaded.mission.loads ? Success : Failure;
}

// ---- hog -------------------------------------------------------------------

namespace {

// The archive and the file it was read from, kept together because an entry gives only a name, an
// offset and a size; HogExtract reads the bytes from the file.
struct OpenHog {
  core::GameFile file;
  core::HogArchive archive;
};

// Prints the message itself on either failure, so a caller that gets nothing returns Failure
// without printing again.
std::optional<OpenHog> OpenArchive(const std::string& path) {
  auto file = core::GameFile::Open(path);
  if (!file) {
    PrintMessage(words::DataFaultText(path, file.fault, file.systemError));
    return std::nullopt;
  }
  auto archive = core::HogArchive::Read(*file.value);
  if (!archive) {
    PrintMessage(words::DataFaultText(path, archive.fault, archive.systemError));
    return std::nullopt;
  }
  // The file is moved only here, after HogArchive::Read has finished reading through it.
  return OpenHog{std::move(*file.value), std::move(*archive.value)};
}

// args[0] is the subcommand's own name, so the archive is args[1] and one operand makes a size of
// 2. The same shift holds in HogExtract and HogReplace.
int HogList(const std::vector<std::string>& args) {
  if (args.size() != 2) return UsageFailure(words::TakesProblem("hog list", "HOG"));
  const auto hog = OpenArchive(args[1]);
  if (!hog) return Failure;
  std::string out;
  for (const core::HogEntry& entry : hog->archive.entries()) out += entry.name + "\t" + std::to_string(entry.size) + "\n";
  return WriteStdout(out) ? Success : Fail(words::StandardOutputFailure);
}

int HogExtract(const std::vector<std::string>& args) {
  if (args.size() != 3 && args.size() != 4) return UsageFailure(words::TakesProblem("hog extract", "HOG ENTRY [FILE]"));
  const auto hog = OpenArchive(args[1]);
  if (!hog) return Failure;
  const core::HogEntry* entry = hog->archive.Find(args[2]);
  if (entry == nullptr) return Fail(args[1] + ": no entry " + args[2]);
  // Sized from the entry before reading, because ReadAt writes straight into this buffer.
  std::string data(entry->size, '\0');
  if (!hog->file.ReadAt(entry->offset, data.size(), data.data())) {
    return Fail(words::DataFaultText(args[1], core::DataFault::Unreadable, 0));
  }
  // Without FILE the entry's bytes go to stdout exactly as stored, with no line end added, so that
  // they can be piped on.
  if (args.size() == 3) return WriteStdout(data) ? Success : Fail(words::StandardOutputFailure);
  if (const auto failure = core::WriteFileSafely(args[3], data)) return Fail(words::FailureText(*failure));
  return Success;
}

int HogReplace(const std::vector<std::string>& args) {
  if (args.size() != 4) return UsageFailure(words::TakesProblem("hog replace", "HOG ENTRY FILE"));
  // FILE is read whole before ReplaceHogEntry is called, so a file that is too large or unreadable
  // leaves the archive untouched.
  const core::ReadOutcome read = core::ReadWholeFile(args[3], core::MaxRewrittenHogSize);
  if (read.status == core::ReadOutcome::Status::TooLarge) return Fail(args[3] + ": too large");
  if (read.status == core::ReadOutcome::Status::Failed) return Fail(words::FailureText(read.failure));
  const core::HogReplaceOutcome outcome = core::ReplaceHogEntry(args[1], args[2], read.text);
  switch (outcome.status) {
    case core::HogReplaceOutcome::Status::Replaced:
      return Success;
    case core::HogReplaceOutcome::Status::NoSuchEntry:
      return Fail(args[1] + ": no entry " + args[2]);
    case core::HogReplaceOutcome::Status::NotReadable:
    // Both of these concern the archive itself, so they are reported under its path with the fault
    // from the outcome; a failed write carries its own details in outcome.write and is reported
    // after the switch.
    case core::HogReplaceOutcome::Status::Changed:
      return Fail(words::DataFaultText(args[1], outcome.fault, outcome.systemError));
    case core::HogReplaceOutcome::Status::WriteFailed:
      break;
  }
  return Fail(words::WriteFailureText(outcome.write));
}

}  // namespace

// The subcommand stays in the list handed on, so each helper counts it among its arguments. A
// missing and an unknown subcommand get the same usage message.
int Hog(const Arguments& arguments) {
  const auto& args = arguments.positional;
  if (args.empty()) return UsageFailure(words::TakesProblem("hog", words::HogSubcommands));
  if (args[0] == "list") return HogList(args);
  if (args[0] == "extract") return HogExtract(args);
  if (args[0] == "replace") return HogReplace(args);
  return UsageFailure(words::TakesProblem("hog", words::HogSubcommands));
}

}  // namespace quillon::cli

namespace quillon::cli {

// Gathers the mission's own findings first, then checks each briefing file and writes its findings
// as it goes. Failure comes back for a mission that cannot be opened, for output that cannot be
// written and for any finding at all, so the status alone does not tell these apart.
int CheckMission(const std::string& path, const std::string& gameFolder, bool json, std::int16_t playedBy) {
  LoadedMission loaded;
  if (const auto failed = LoadMission(loaded, path, gameFolder)) return *failed;
  const core::Mission& mission = loaded.mission;
  std::vector<std::string> lines;
  for (const core::MissionNote& note : mission.notes) {
    // In text, findings are indented under a heading with the file's name; in JSON there are no
    // headings, so every line names its file itself.
    lines.push_back(json ? "{\"file\":" + JsonString(path) + ",\"line\":" + std::to_string(note.line) +
                               ",\"rule\":\"mission\",\"message\":" + JsonString(words::NoteText(note)) + "}\n"
                         : "  " + words::NoteText(note) + "\n");
  }
  for (const core::MissionRow& row : loaded.view.rows) {
    // Only these three states are findings; a row in any other state adds no line.
    if (row.state != core::MissionRow::State::Missing && row.state != core::MissionRow::State::CutShort &&
        row.state != core::MissionRow::State::FileUnread) {
      continue;
    }
    const std::string text = words::MissedScreenText(mission, row);
    lines.push_back(json ? "{\"file\":" + JsonString(path) + ",\"line\":0,\"rule\":\"mission\",\"message\":" +
                               JsonString(text) + "}\n"
                         : "  " + text + "\n");
  }
  // Starts with the mission's findings and grows by one for each unread file and by the number of
  // findings in each file read. With 2 marks, 1 missed screen, an unread briefing and 4 findings
  // in the ending, it ends at 2 + 1 + 1 + 4 = 8, and the status is 1.
  std::size_t count = lines.size();
  ChunkedStdout out;
  if (!json) out.Add(path + ":\n");
  for (const std::string& line : lines) out.Add(line);
  if (!json) out.Add("  " + words::FindingsCount(lines.size()) + "\n");

  // Each file the mission plays, once.
  std::vector<std::string> files;
  // Names are compared byte for byte: a briefing and an ending of the same name are checked once,
  // and an empty name, for none, is skipped.
  for (const std::string& file : {mission.briefing, mission.ending}) {
    if (!file.empty() && std::find(files.begin(), files.end(), file) == files.end()) files.push_back(file);
  }
  const std::int16_t mode = mission.format == core::MissionFormat::Descent1 ? 1 : 2;
  // The options hold a pointer to this font, so it must live until the last CheckFile call below.
  const core::GameFont font = loaded.data.BriefingFont();
  core::CheckOptions options;
  // Without a game folder the options keep their default font pointer, and the font fetched above
  // goes unused.
  if (!gameFolder.empty()) options.font = &font;
  options.shareware = loaded.shareware;
  // Applies only to a Descent 1 mission; for a Descent 2 mission, playedBy changes nothing.
  options.descent1MissionInDescent2 = mode == 1 && playedBy == 2;
  for (const std::string& file : files) {
    const auto text = core::ReadMissionBriefing(loaded.data, file);
    if (!json) out.Add(file + ":\n");
    if (!text) {
      if (!json) out.Add("  " + std::string(words::NotReadText) + "\n");
      ++count;
      continue;
    }
    const auto findings = core::CheckFile(*text, mode, options);
    // The findings stand in the briefing as a reader leaves it.
    std::string briefing = *text;
    // The marker is stripped from a copy, after CheckFile has seen the text with it; the findings
    // are then worded against the copy.
    core::StripEndMarkerFrom(briefing);
    for (const core::Finding& finding : findings) {
      out.Add(json ? JsonLine(file, finding, briefing) : "  " + words::FindingText(finding, briefing) + "\n");
    }
    if (!json) out.Add("  " + words::FindingsCount(findings.size()) + "\n");
    count += findings.size();
  }
  // The results of Add can be ignored above because a failed write is remembered and shows here.
  // It is tested before the count, so the message about the output is printed whether or not there
  // were findings.
  if (!out.Flush()) return Fail(words::StandardOutputFailure);
  return count == 0 ? Success : Failure;
}

}  // namespace quillon::cli
