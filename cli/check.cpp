// check: what the games will misread in a briefing, one line per finding, for
// modders to run before they play.
#include "core/check.h"

#include <cstdint>
#include <optional>

#include "cli/commands.h"

namespace quillon::cli {
namespace {

std::string CountLine(std::size_t count) {
  return std::to_string(count) + (count == 1 ? " finding\n" : " findings\n");
}

}  // namespace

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
  HeadlessModel model;
  if (const auto failed = LoadBriefing(model, path, *reader)) return *failed;

  const auto findings =
      core::CheckBriefing(model.briefing.BriefingText, mode.value_or(model.shared.EditMode));
  std::string out;
  for (const core::Finding& finding : findings) out += core::FindingText(finding) + '\n';
  out += CountLine(findings.size());
  if (!WriteStdout(out)) return Fail("Error writing to standard output");
  return findings.empty() ? Success : Failure;
}

}  // namespace quillon::cli
