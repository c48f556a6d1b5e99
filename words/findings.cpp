/*
 * Builds the checker's texts from small pieces: a place prefix, the message found for a rule in
 * CheckMessages, and counts in singular or plural. PlaceText ends in a colon and a blank, so a
 * message follows it directly.
 */
#include "words/findings.h"

#include <stdexcept>

namespace quillon::words {

std::string_view MessageOf(CheckRule rule) {
  for (const auto& [checked, message] : CheckMessages) {
    if (checked == rule) return message;
  }
  // Reached only by a rule without a row in CheckMessages: a new rule needs one.
  throw std::logic_error("a check rule without a message");
}

std::string PlaceText(std::string_view scene, int page, int line) {
  return "scene " + std::string(scene) + ", page " + std::to_string(page) + ", line " + std::to_string(line) + ": ";
}

std::string FindingText(const Finding& finding, std::string_view briefing) {
  return PlaceText(core::SceneOf(finding, briefing), finding.page, finding.line) + std::string(MessageOf(finding.rule));
}

std::string FoundText(std::size_t count) { return std::to_string(count) + " found"; }

std::string FindingsCaption(std::size_t count) {
  return "Findings: " + std::to_string(count) + " in the briefing";
}

namespace {

// Only 1 takes the singular, so 0 gives "0 files".
std::string Counted(std::size_t count, std::string_view one, std::string_view many) {
  return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

std::string FilesCount(std::size_t count) { return Counted(count, "file", "files"); }

}  // namespace

std::string FindingsCount(std::size_t count) { return Counted(count, "finding", "findings"); }

std::string CheckSummary(std::size_t files, std::size_t findings, std::size_t filesWithFindings, std::size_t unread) {
  std::string summary = FilesCount(files) + ": " + FindingsCount(findings) + " in " + FilesCount(filesWithFindings);
  // With one unread file the line ends in ", 1 file not read"; with none the tail is left out.
  if (unread > 0) summary += ", " + FilesCount(unread) + " " + std::string(NotReadText);
  return summary;
}

}  // namespace quillon::words
