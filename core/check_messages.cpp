/*
 * Words a finding for display: the place it stands at, then its rule's message from a linear table
 * search.
 */
#include "core/check_messages.h"

#include <stdexcept>

#include "core/layout_events.h"

namespace quillon::core {

std::string_view MessageOf(CheckRule rule) {
  for (const auto& [checked, message] : CheckMessages) {
    if (checked == rule) return message;
  }
  // Reached when CheckMessages has no entry for the rule, so a new CheckRule needs one there.
  throw std::logic_error("a check rule without a message");
}

std::string FindingText(const Finding& finding, std::string_view briefing) {
  return PlaceText(SceneOf(finding, briefing), finding.page, finding.line) + std::string(MessageOf(finding.rule));
}

}  // namespace quillon::core
