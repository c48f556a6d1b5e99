// A mission file opened with the game data it plays with: the mission, its
// HOG and the game's data in the game's search order, and the view of its
// screens. The tool and the editor's mission view share it.
#pragma once

#include <string>

#include "core/data_result.h"
#include "core/game_data.h"
#include "core/mission.h"

namespace quillon::core {

struct MissionData {
  Mission mission;
  GameData data;
  bool shareware = false;  // Descent 1's shareware table of screens
  MissionView view;
};

// The mission file at `path`, or the built-in campaign of that list name when
// no such file exists, with the game folder `gameFolder` (may be empty).
// Refused as ReadGameFile refuses the file (mission files are small: at most
// MaxMissionFileSize bytes).
DataResult<MissionData> OpenMission(const std::string& path, const std::string& gameFolder);

// A briefing or ending file of the mission as the game reads it: decoded for
// .txb, as it is for .tex.
std::optional<std::string> ReadMissionBriefing(const GameData& data, const std::string& file);

}  // namespace quillon::core
