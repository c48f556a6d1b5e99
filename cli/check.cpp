// check: what the games will misread in briefings, one line per finding, for
// modders to run before they play (a mission's folder at once: check *.txb),
// and as JSON lines for scripts and editors' lint integrations.
#include "cli/check.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>

#include "cli/commands.h"
#include "core/files.h"
#include "cli/mission.h"
#include "core/game_data.h"
#include "words/findings.h"

namespace quillon::cli {

// The length of the UTF-8 sequence that starts `bytes`, 0 when none does.
static std::size_t Utf8SequenceLength(std::string_view bytes) {
  const auto b = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  const auto continues = [&](std::size_t i) { return i < bytes.size() && (b(i) & 0xC0) == 0x80; };
  const unsigned char lead = b(0);
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return continues(1) ? 2 : 0;
  if (lead >= 0xE0 && lead <= 0xEF && continues(1) && continues(2)) {
    // No overlong forms, no surrogates.
    if ((lead == 0xE0 && b(1) < 0xA0) || (lead == 0xED && b(1) >= 0xA0)) return 0;
    return 3;
  }
  if (lead >= 0xF0 && lead <= 0xF4 && continues(1) && continues(2) && continues(3)) {
    if ((lead == 0xF0 && b(1) < 0x90) || (lead == 0xF4 && b(1) >= 0x90)) return 0;
    return 4;
  }
  return 0;
}

// A JSON string of any bytes (file names and briefing text are bytes, not
// text of a known encoding): runs of valid UTF-8 as they are, every other
// byte as \u00XX, the character the byte is in Latin-1; quotes, backslashes
// and control characters escaped.
std::string JsonString(std::string_view bytes) {
  static constexpr char Hex[] = "0123456789abcdef";
  std::string out = "\"";
  for (std::size_t i = 0; i < bytes.size();) {
    const auto c = static_cast<unsigned char>(bytes[i]);
    const std::size_t length = Utf8SequenceLength(bytes.substr(i));
    if (c == '"' || c == '\\') {
      (out += '\\') += static_cast<char>(c);
    } else if (length > 1) {
      out.append(bytes.substr(i, length));
      i += length;
      continue;
    } else if (c < 0x20 || length == 0) {
      ((out += "\\u00") += Hex[c >> 4]) += Hex[c & 0xF];
    } else {
      out += static_cast<char>(c);
    }
    ++i;
  }
  return out + '"';
}

namespace {

enum class Format { Text, Json };
struct FormatName {
  std::string_view name;
  Format format;
};
constexpr FormatName FormatNames[] = {{"text", Format::Text}, {"json", Format::Json}};

template <typename Entry, std::size_t N>
const Entry* Named(const Entry (&table)[N], std::string_view name) {
  for (const Entry& entry : table) {
    if (entry.name == name) return &entry;
  }
  return nullptr;
}

std::string CountLine(std::size_t count) { return words::FindingsCount(count) + "\n"; }

}  // namespace

std::string JsonLine(const std::string& path, const core::Finding& finding, std::string_view briefing) {
  return "{\"file\":" + JsonString(path) + ",\"scene\":" + JsonString(core::SceneOf(finding, briefing)) +
         ",\"page\":" + std::to_string(finding.page) + ",\"line\":" + std::to_string(finding.line) +
         ",\"rule\":" + JsonString(core::EntryOf(finding.rule).id) +
         ",\"message\":" + JsonString(words::MessageOf(finding.rule)) + "}\n";
}

namespace {

struct CheckSettings {
  std::optional<std::int16_t> mode;
  std::optional<std::string> gameData;
  Format format = Format::Text;
  Reader reader = Reader::ByExtension;
  bool several = false;
};

// One file's findings, or its exit status when it cannot be read.
struct FileResult {
  std::optional<int> failed;
  std::vector<core::Finding> findings;
  std::string briefing;  // the text the findings stand in
};

FileResult CheckOne(const std::string& path, core::Reader reader, const CheckSettings& settings) {
  const std::string prefix = settings.several ? path + ": " : std::string();
  Briefing briefing;
  std::string file;
  if (const auto failed = LoadBriefing(briefing, path, reader, {&file, prefix})) return {failed, {}, {}};
  const std::int16_t mode = settings.mode.value_or(briefing.editMode);
  core::CheckOptions options;
  // The game reads a plain file as its bytes are. When they are the text as
  // read (every line ending in CR LF), Descent 1 draws each CR; a file of LF
  // line ends reads as an encoded one does. Its bytes are read again to tell,
  // from a regular file only: a pipe or a device is read once.
  if (reader == core::Reader::Plain && std::filesystem::is_regular_file(path)) {
    const core::ReadOutcome raw = core::ReadWholeFile(path);
    options.plainFile = raw.status == core::ReadOutcome::Status::Read && raw.text == file;
  }
  std::optional<core::GameFont> font;
  if (settings.gameData) {
    const core::GameData data = core::GameData::Open(*settings.gameData, path, mode);
    font = data.BriefingFont();
    options.font = &*font;
    options.shareware = mode == 1 && core::IsSharewareGame(data);
    if (font->approximate) {
      PrintMessage(prefix + words::NoGameFontMessage(*settings.gameData));
    }
  }
  auto findings = core::CheckFile(file, mode, options);
  return {std::nullopt, std::move(findings), briefing.document.BriefingText()};
}

}  // namespace

int Check(const Arguments& arguments) {
  const auto mission = std::find_if(arguments.options.begin(), arguments.options.end(),
                                    [](const auto& option) { return option.first == "--mission"; });
  if (arguments.positional.empty() && mission == arguments.options.end()) {
    return UsageFailure(words::TakesProblem("check", words::OneFileOrMore));
  }
  CheckSettings settings;
  settings.reader = arguments.reader;
  settings.several = arguments.positional.size() > 1;
  for (const auto& [option, value] : arguments.options) {
    if (option == "--mode") {
      settings.mode = EditModeNamed(value);
      if (!settings.mode) return UsageFailure(words::ModeProblem);
    } else if (option == "--format") {
      const FormatName* format = Named(FormatNames, value);
      if (format == nullptr) return UsageFailure(words::FormatProblem);
      settings.format = format->format;
    } else if (option == "--game-data") {
      settings.gameData = value;
    }
  }
  if (mission != arguments.options.end()) {
    if (!arguments.positional.empty()) return UsageFailure(words::MissionTakesNoFile);
    return CheckMission(mission->second, settings.gameData.value_or(std::string()),
                        settings.format == Format::Json, settings.mode.value_or(0));
  }
  // An extension no reader flag can settle is a usage error before any file
  // is read, as with one file.
  for (const std::string& path : arguments.positional) {
    if (!ChooseReader(path, settings.reader)) {
      return UsageFailure(words::ReaderFlagProblem(path));
    }
  }

  std::size_t findings = 0;
  std::size_t filesWithFindings = 0;
  std::size_t unread = 0;
  for (const std::string& path : arguments.positional) {
    const FileResult result = CheckOne(path, *ChooseReader(path, settings.reader), settings);
    ChunkedStdout out;
    if (settings.several && settings.format == Format::Text) out.Add(path + ":\n");
    if (result.failed) {
      ++unread;
      if (settings.several && settings.format == Format::Text) out.Add("  " + std::string(words::NotReadText) + "\n");
    } else {
      const std::string indent = settings.several ? "  " : "";
      for (const core::Finding& finding : result.findings) {
        if (!out.Add(settings.format == Format::Json ? JsonLine(path, finding, result.briefing)
                                                     : indent + words::FindingText(finding, result.briefing) + '\n')) {
          return Fail(words::StandardOutputFailure);
        }
      }
      if (settings.format == Format::Text) out.Add(indent + CountLine(result.findings.size()));
      findings += result.findings.size();
      if (!result.findings.empty()) ++filesWithFindings;
    }
    if (!out.Flush()) return Fail(words::StandardOutputFailure);
    // One file that cannot be read fails as it always did.
    if (!settings.several && result.failed) return *result.failed;
  }
  if (settings.several && settings.format == Format::Text) {
    const std::string summary = words::CheckSummary(arguments.positional.size(), findings, filesWithFindings, unread);
    if (!WriteStdout(summary + "\n")) return Fail(words::StandardOutputFailure);
  }
  return findings == 0 && unread == 0 ? Success : Failure;
}

}  // namespace quillon::cli
