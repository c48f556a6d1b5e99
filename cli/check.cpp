// check: what the games will misread in a briefing, one line per finding, for
// modders to run before they play.
#include "cli/check.h"

#include <cstdint>
#include <optional>
#include <stdexcept>

#include "cli/commands.h"

namespace quillon::cli {
namespace {

struct ModeName {
  std::string_view name;
  std::int16_t editMode;
};
constexpr ModeName ModeNames[] = {{"D1", 1}, {"D2", 2}};

std::optional<std::int16_t> EditModeNamed(std::string_view name) {
  for (const ModeName& mode : ModeNames) {
    if (mode.name == name) return mode.editMode;
  }
  return std::nullopt;
}

std::string CountLine(std::size_t count) {
  return std::to_string(count) + (count == 1 ? " finding\n" : " findings\n");
}

}  // namespace

std::string_view MessageOf(core::CheckRule rule) {
  for (const auto& [checked, message] : CheckMessages) {
    if (checked == rule) return message;
  }
  throw std::logic_error("a check rule without a message");
}

std::string FindingText(const core::Finding& finding) {
  return "scene " + finding.scene + ", page " + std::to_string(finding.page) + ", line " +
         std::to_string(finding.line) + ": " + std::string(MessageOf(finding.rule));
}

int Check(const Arguments& arguments) {
  if (arguments.positional.size() != 1) return UsageFailure("check takes one FILE");
  const std::string& path = arguments.positional[0];
  std::optional<std::int16_t> mode;
  for (const auto& [option, value] : arguments.options) {
    if (option != "--mode") continue;
    mode = EditModeNamed(value);
    if (!mode) return UsageFailure("--mode takes D1 or D2");
  }
  const auto reader = ChooseReader(path, arguments.reader);
  if (!reader) return UsageFailure("the extension of " + path + " needs --encoded or --plain");
  OpenBriefing briefing;
  if (const auto failed = LoadBriefing(briefing, path, *reader)) return *failed;

  const auto findings = core::CheckBriefing(briefing.document.BriefingText(), mode.value_or(briefing.editMode));
  std::string out;
  for (const core::Finding& finding : findings) out += FindingText(finding) + '\n';
  out += CountLine(findings.size());
  if (!WriteStdout(out)) return Fail("Error writing to standard output");
  return findings.empty() ? Success : Failure;
}

}  // namespace quillon::cli
