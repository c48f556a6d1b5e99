/*
 * Opens a mission with the game data it plays with and works out the view of its screens. The
 * steps build on each other: the format chooses the edit mode the data is opened in, the data
 * answers the file lookups made while a mission file is read, and the view comes last because it
 * needs the mission, the shareware flag and briefings read from that data.
 */
#include "core/mission_data.h"

#include "core/codec.h"
#include "core/files.h"

namespace quillon::core {
namespace {

std::int16_t EditModeOf(MissionFormat format) { return format == MissionFormat::Descent1 ? 1 : 2; }

// "maps/a.msn" gives "maps", "a.msn" gives "." and "/a.msn" gives "/", as cutting at a leading
// slash would leave an empty name.
std::string FolderOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

std::optional<std::string> ReadMissionBriefing(const GameData& data, const std::string& file) {
  const auto bytes = data.Read(file, MaxBriefingFileSize);
  if (!bytes) return std::nullopt;
  return IsEncodedBriefingName(file) ? DecodeBriefing(*bytes.value) : *bytes.value;
}

DataResult<MissionData> OpenMission(const std::string& path, const std::string& gameFolder) {
  MissionData loaded;
  if (auto builtIn = BuiltInMission(path); builtIn && !FileExists(path)) {
    loaded.mission = std::move(*builtIn);
    loaded.data = GameData::Open(gameFolder, {}, EditModeOf(loaded.mission.format));
  } else {
    const auto bytes = ReadGameFile(path, MaxMissionFileSize);
    if (!bytes) return bytes.Refusal<MissionData>();
    // The data must be open before the mission is read, since the lookup searches it, so here the
    // format can only come from the file name.
    const auto slash = path.find_last_of('/');
    const MissionFormat format =
        ReadMissionFileName(slash == std::string::npos ? path : path.substr(slash + 1)).format;
    loaded.data = GameData::OpenForMission(gameFolder, path, EditModeOf(format));
    // The mission's folder, looked at only to say that a file lies there
    // where the game never looks for a briefing.
    const GameData folder = GameData::Open(FolderOf(path), {}, EditModeOf(format));
    const MissionLookup lookup{
        [&](std::string_view name) -> std::optional<std::string> {
          if (const auto found = loaded.data.Find(name)) return found->storedName;
          return std::nullopt;
        },
        [&](std::string_view name) { return folder.Find(name).has_value(); }};
    loaded.mission = ReadMission(path, *bytes.value, lookup);
  }
  loaded.shareware = loaded.mission.format == MissionFormat::Descent1 && IsSharewareGame(loaded.data);
  loaded.view = ViewMission(loaded.mission, loaded.shareware,
                            [&](const std::string& file) { return ReadMissionBriefing(loaded.data, file); });
  return loaded;
}

}  // namespace quillon::core
