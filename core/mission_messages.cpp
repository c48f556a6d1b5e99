/*
 * Turns the marks, row states and notes of a mission into readable text by way of message tables,
 * and picks the reason why a screen plays nothing.
 */
#include "core/mission_messages.h"

#include <algorithm>

namespace quillon::core {

std::string_view MessageOf(MissionMark mark) {
  const auto found = std::find_if(MissionMessages.begin(), MissionMessages.end(),
                                  [&](const auto& entry) { return entry.first == mark; });
  // A mark without an entry in the table gives an empty text, so NoteText then shows only the line
  // and the subject.
  return found == MissionMessages.end() ? std::string_view() : found->second;
}

std::string_view MessageOf(MissionRow::State state) {
  const auto found = std::find_if(MissionRowMessages.begin(), MissionRowMessages.end(),
                                  [&](const auto& entry) { return entry.first == state; });
  return found == MissionRowMessages.end() ? std::string_view() : found->second;
}

std::string NoteText(const MissionNote& note) {
  std::string text = note.line > 0 ? "line " + std::to_string(note.line) + ": " : std::string();
  text += MessageOf(note.mark);
  if (!note.subject.empty()) text += " \"" + note.subject + "\"";
  return text;
}

// The order of the tests decides: a Descent 2 secret level gets its own reason even when the
// mission names no briefing file.
std::string_view WhyNothingPlayed(const Mission& mission, const PlayedScreen& screen) {
  if (screen.at == PlayedAt::Secret && mission.format == MissionFormat::Descent2) return SecretLevelsPlayNothing;
  const std::string& file = screen.at == PlayedAt::Ending ? mission.ending : mission.briefing;
  if (file.empty()) return NoFileForLevel;
  if (mission.format == MissionFormat::Descent1) return BeyondTableForLevel;
  return BuiltInFirstOnly;
}

}  // namespace quillon::core
