// The user's game data: the files of the game's folder and of its HOG
// archive, and of a mission's HOG beside the open briefing, found by name
// without regard to case, as the game finds them.
//
// Search order, first match wins: the mission's HOG (an add-on's archive goes
// to the front of the game's search path), then loose files in the game's
// folder (the game reads a file on disk before its archive), then the game's
// HOG: descent.hog for Descent 1; descent2.hog, or d2demo.hog without it,
// for Descent 2.
//
// The mission's HOG lies in the briefing's folder: <stem>.hog, the stem being
// the briefing's name up to its first "."; without it, the HOG of a mission
// file there (.msn or .mn2, in name order) from which the game takes the
// briefing or the ending of that stem (read by core/mission.h's rule), as
// <mission stem>.hog.
//
// Archives are indexed once, when opened; a file is read when asked for, and
// an archive that changed since is refused rather than read at stale offsets.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/data_result.h"
#include "core/game_file.h"
#include "core/game_font.h"
#include "core/hog.h"
#include "core/indexed_image.h"
#include "core/palette.h"
#include "core/psfn.h"

namespace quillon::core {

// The game's HOG files in the order tried, by edit mode (1 Descent 1,
// 2 Descent 2); the first one there is used.
std::span<const std::string_view> GameHogNames(std::int16_t editMode);

// A size limit for mission files read while looking for the mission's HOG.
inline constexpr std::size_t MaxMissionFileSize = 64 * 1024;
// Names of a folder listed; a folder with more is listed as far as this. A
// name is looked up directly first, as asked, in lower case and in upper
// case: only a name spelt in another mix of cases can be missed in a folder
// of more names (and a mission file beside the briefing past the first
// MaxFolderNames names).
inline constexpr std::size_t MaxFolderNames = 65536;

class GameData {
 public:
  enum class Origin { MissionHog, GameFolder, GameHog };

  // A HOG file found, and whether it could be indexed.
  struct Archive {
    Origin origin;
    std::string path;
    DataFault fault = DataFault::None;
    int systemError = 0;
  };

  // Where a name was found.
  struct Location {
    Origin origin;
    std::string path;        // the loose file, or the HOG holding the entry
    std::string storedName;  // the name as the folder or archive spells it
    std::uint64_t offset = 0;  // in a HOG: where the entry's data starts
    std::uint64_t size = 0;    // in a HOG: the entry's length
  };

  // `gameFolder` and `briefingPath` may each be empty: no game folder, no
  // briefing to look beside.
  static GameData Open(const std::string& gameFolder, const std::string& briefingPath, std::int16_t editMode);
  // The game data a mission file plays with: its HOG (<mission stem>.hog
  // beside it, in any letter case) first, then the game folder's.
  static GameData OpenForMission(const std::string& gameFolder, const std::string& missionPath,
                                 std::int16_t editMode);

  // Why the game folder could not be listed (None when it was, or none given).
  DataFault folderFault() const { return folderFault_; }
  // The HOG files found, the mission's first, each with its indexing result.
  const std::vector<Archive>& archives() const { return archives_; }

  std::optional<Location> Find(std::string_view name) const;
  // The bytes of the file named `name`, when there are at most `limit`.
  DataResult<std::string> Read(std::string_view name, std::size_t limit) const;

  DataResult<GameFont> LoadFont(std::string_view name = SmallFontName) const;
  // A ".pcx" or ".bbm" picture (by the name's extension; others Unsupported).
  DataResult<IndexedImage> LoadPicture(std::string_view name) const;
  // The game's small font when it loads, else the program's fallback font.
  GameFont BriefingFont() const;

 private:
  // One place the search looks: a folder's loose files or an indexed HOG.
  struct Layer {
    Origin origin;
    std::string path;  // the folder, or the HOG file
    std::unordered_map<std::string, std::string> names;  // loose files: folded name to name
    std::optional<HogArchive> hog;
    GameFile::Identity identity;  // of the HOG when indexed
  };

  void AddHog(Origin origin, const std::string& path);

  DataFault folderFault_ = DataFault::None;
  std::vector<Archive> archives_;
  std::vector<Layer> layers_;  // in search order
};

// The HOG the game mounts for the mission file at `missionPath`: <stem>.hog
// in the same folder, the stem the file's name up to its first ".".
std::optional<std::string> MissionHogOf(const std::string& missionPath);

// The mission file of the briefing at `briefingPath`: beside the mission HOG
// that the preview finds for it, <HOG stem>.msn or .mn2 (.msn first), in any
// letter case.
std::optional<std::string> MissionFileOf(const std::string& briefingPath);

// True when the Descent 2 game (`editMode` 2) plays the briefing at
// `briefingPath` as a Descent 1 mission's: its mission file (MissionFileOf)
// is a .msn.
bool IsDescent1MissionInDescent2(const std::string& briefingPath, std::int16_t editMode);

// The rules the briefing at `briefingPath` is laid out and checked by when
// the game `editMode` plays it: that game's, except for a Descent 1 mission
// that Descent 2 plays, which gets Descent 1's tables and rules with that
// game's differences (LayoutRequest::descent1MissionInDescent2).
struct PlayedRules {
  std::int16_t editMode = 0;
  bool descent1MissionInDescent2 = false;
};
PlayedRules PlayedRulesOf(const std::string& briefingPath, std::int16_t editMode);

// Descent 1's shareware game, told by the size of its descent.hog (the
// game's own test): it plays its own table of briefing screens.
inline constexpr std::uint64_t SharewareHogSizes[] = {2339773, 2365676};
bool IsSharewareGame(const GameData& data);

}  // namespace quillon::core
