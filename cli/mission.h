// A mission file read for the tool: the mission, the game data it plays with
// (its HOG first) and its view, for mission and check --mission.
#pragma once

#include <optional>
#include <string>

#include "core/mission_data.h"

namespace quillon::cli {

using LoadedMission = core::MissionData;

// Reads the mission file at `path` (or the built-in campaign of that name
// when no such file exists) with the game data of `gameFolder` (may be
// empty). Returns an exit status on failure, after printing the message.
std::optional<int> LoadMission(LoadedMission& loaded, const std::string& path, const std::string& gameFolder);

// The mission view as tab-separated lines, or as one JSON object a line.
std::string MissionText(const LoadedMission& loaded);
std::string MissionJson(const LoadedMission& loaded);

}  // namespace quillon::cli
