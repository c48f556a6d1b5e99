#include "core/check_messages.h"

#include <stdexcept>

namespace quillon::core {

std::string_view MessageOf(CheckRule rule) {
  for (const auto& [checked, message] : CheckMessages) {
    if (checked == rule) return message;
  }
  throw std::logic_error("a check rule without a message");
}

std::string FindingText(const Finding& finding) {
  return "scene " + finding.scene + ", page " + std::to_string(finding.page) + ", line " +
         std::to_string(finding.line) + ": " + std::string(MessageOf(finding.rule));
}

}  // namespace quillon::core
