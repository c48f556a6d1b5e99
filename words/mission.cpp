/*
 * Turns the results of reading a mission into the lines that the tool and the mission view show.
 * Marks and row states are looked up in the header's tables. StateText adds the reason from
 * WhyNothingPlayed where nothing plays, and MissedScreenText puts the place, scene and file before
 * that.
 */
#include "words/mission.h"

#include <algorithm>

namespace quillon::words {

using core::MissionFormat;
using core::PlayedAt;

std::string_view MessageOf(MissionMark mark) {
  // A mark without a row gives an empty view, not an error, so NoteText would then show just the
  // line and the subject.
  const auto found = std::find_if(MissionMessages.begin(), MissionMessages.end(),
                                  [&](const auto& entry) { return entry.first == mark; });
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

std::string PlaceOf(const PlayedScreen& screen) {
  switch (screen.at) {
    case PlayedAt::Level:
      return "level " + std::to_string(screen.level);
    case PlayedAt::Secret:
      return "secret " + std::to_string(screen.level);
    // Ending leaves the switch for the return below it, which also gives the function a result for
    // a value outside the enumeration.
    case PlayedAt::Ending:
      break;
  }
  return "ending";
}

std::string StateText(const Mission& mission, const MissionRow& row) {
  std::string text(MessageOf(row.state));
  // The reason is added for this state alone, as in "no briefing: the mission has no briefing
  // file".
  if (row.state == MissionRow::State::NothingPlayed) text += ": " + std::string(WhyNothingPlayed(mission, row.screen));
  return text;
}

std::string MissedScreenText(const Mission& mission, const MissionRow& row) {
  return PlaceOf(row.screen) + ", scene " + std::to_string(row.screen.scene) + " of " + row.screen.file + ": " +
         StateText(mission, row);
}

std::string MissionWindowTitle(std::string_view fileName) {
  return std::string(MissionTitle) + " - " + std::string(fileName);
}

std::string MissionCaption(const Mission& mission, std::string_view fileName) {
  const std::string file(fileName);
  // A mission without a name is shown by its file alone, without brackets.
  std::string caption = mission.name.empty() ? file : mission.name + " (" + file + ")";
  caption += mission.format == MissionFormat::Descent1 ? ", Descent 1" : ", Descent 2";
  caption += ": " + std::to_string(mission.levels.size()) + " levels, briefing " +
             (mission.briefing.empty() ? std::string("none") : mission.briefing) + ", ending " +
             (mission.ending.empty() ? std::string("none") : mission.ending);
  return caption;
}

std::string_view WhyNothingPlayed(const Mission& mission, const PlayedScreen& screen) {
  // The order of the tests matters: Descent 2's secret levels come first, so they get this reason
  // even when the mission has no briefing file. An empty file name comes next, before the reasons
  // that presume there is a file.
  if (screen.at == PlayedAt::Secret && mission.format == MissionFormat::Descent2) return SecretLevelsPlayNothing;
  const std::string& file = screen.at == PlayedAt::Ending ? mission.ending : mission.briefing;
  if (file.empty()) return NoFileForLevel;
  if (mission.format == MissionFormat::Descent1) return BeyondTableForLevel;
  return BuiltInFirstOnly;
}

}  // namespace quillon::words
