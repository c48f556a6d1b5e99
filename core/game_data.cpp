/*
 * Looks up game files by name through an ordered stack of sources: the mission's HOG first, then
 * the loose files of the game folder, then the game's own HOG. Open builds that stack, Find walks
 * it and stops at the first source holding the name, and Read turns the place found into bytes for
 * the font and picture loaders. HOG contents are not kept in memory here; a HOG is opened again
 * for each read and must still be the file that was indexed. The free functions tie a briefing to
 * its mission file and HOG by comparing folded name stems.
 */
#include "core/game_data.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cerrno>

#include "core/bbm_picture.h"
#include "core/fallback_font.h"
#include "core/mission.h"
#include "core/pcx.h"

namespace quillon::core {
namespace {

constexpr std::array<std::string_view, 1> Descent1Hogs{"descent.hog"};
// Order is preference: Open takes the second name only when the first is missing or could not be
// added as a HOG.
constexpr std::array<std::string_view, 2> Descent2Hogs{"descent2.hog", "d2demo.hog"};

constexpr std::string_view HogExtension = ".hog";
// Written in lower case because they are compared with folded names. With both kinds present for
// one stem, MissionFileOf returns the .msn.
constexpr std::array<std::string_view, 2> MissionExtensions{".msn", ".mn2"};

// An empty folder would give a path under the root, so callers pass "." for the current folder.
std::string Join(const std::string& folder, std::string_view name) {
  std::string path = folder;
  if (path.empty() || path.back() != '/') path += '/';
  return path += name;
}

struct Listing {
  DataFault fault = DataFault::None;
  int systemError = 0;
  std::vector<std::string> names;  // in byte order
};

// The names in `folder`, "." and ".." left out.
Listing ListFolder(const std::string& folder) {
  Listing listing;
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) {
    listing.systemError = errno;
    listing.fault = errno == ENOENT ? DataFault::Missing : errno == ENOTDIR ? DataFault::NotAFile : DataFault::Unreadable;
    return listing;
  }
  while (const dirent* entry = ::readdir(dir)) {
    // The view points into the directory entry, which the next readdir may overwrite; emplace_back
    // below makes the copy that lasts.
    const std::string_view name = entry->d_name;
    if (name == "." || name == "..") continue;
    // Reaching the cap is not a fault. Since readdir gives names in no promised order, which ones
    // are left out is not predictable.
    if (listing.names.size() == MaxFolderNames) break;
    listing.names.emplace_back(name);
  }
  ::closedir(dir);
  // ByFoldedName keeps the first of names that fold alike, so without the sort its choice would
  // vary with the directory's order.
  std::sort(listing.names.begin(), listing.names.end());
  return listing;
}

// The name under which `folder` holds `name`, looked up directly in the
// spellings the games' files have: as asked, in lower case, in upper case.
// A folder too large to be listed whole (MaxFolderNames) still gives these;
// only a name in another mix of cases is then left to the listing. A name
// that is no single name in the folder ("..", one with a "/") is none.
std::optional<std::string> DirectName(const std::string& folder, std::string_view name) {
  // The explicit length 2 keeps the NUL in the searched set. A name holding a NUL would be cut
  // short by c_str(), and stat would then answer for another file.
  if (name.empty() || name == "." || name == ".." || name.find_first_of(std::string_view("/\0", 2)) != std::string_view::npos) {
    return std::nullopt;
  }
  std::string upper(name);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  for (const std::string& spelling : {std::string(name), FoldGameName(name), upper}) {
    struct stat info {};
    if (::stat(Join(folder, spelling).c_str(), &info) == 0) return spelling;
  }
  return std::nullopt;
}

// Folded name to name; of names that fold alike, the first in byte order.
std::unordered_map<std::string, std::string> ByFoldedName(const std::vector<std::string>& names) {
  std::unordered_map<std::string, std::string> map;
  // try_emplace leaves an earlier entry alone, so the names must come in sorted: of BRIEF.TXB and
  // brief.txb, the capitals win.
  for (const std::string& name : names) map.try_emplace(FoldGameName(name), name);
  return map;
}

// The name up to its first ".", as the game takes a file's stem.
std::string_view StemOf(std::string_view name) { return name.substr(0, name.find('.')); }

bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// The mission's HOG beside the briefing at `briefingPath`, if there is one.
std::optional<std::string> MissionHogPath(const std::string& briefingPath) {
  const auto slash = briefingPath.find_last_of('/');
  // Three cases: "a.txb" gives ".", "/a.txb" gives "/" (the cut at 0 would leave nothing), and
  // "dir/a.txb" gives "dir".
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : briefingPath.substr(0, slash);
  const std::string stem = FoldGameName(StemOf(slash == std::string::npos ? briefingPath : briefingPath.substr(slash + 1)));
  if (stem.empty()) return std::nullopt;
  // The listing's fault is not looked at: a folder that may be entered but not listed gives no
  // names, yet hogOf can still find a HOG by its direct spellings.
  const Listing listing = ListFolder(folder);
  const auto names = ByFoldedName(listing.names);
  const auto hogOf = [&](std::string_view foldedStem) -> std::optional<std::string> {
    const std::string hogName = std::string(foldedStem) + std::string(HogExtension);
    if (const auto direct = DirectName(folder, hogName)) return Join(folder, *direct);
    const auto found = names.find(hogName);
    if (found == names.end()) return std::nullopt;
    return Join(folder, found->second);
  };
  // A HOG with the briefing's own stem wins before any mission file is read. Otherwise, for
  // intro.txb, a quest.msn that plays the stem intro leads to quest.hog.
  if (auto own = hogOf(stem)) return own;
  for (const std::string& name : listing.names) {
    const std::string folded = FoldGameName(name);
    const bool mission = std::any_of(MissionExtensions.begin(), MissionExtensions.end(),
                                     [&](std::string_view extension) { return EndsWith(folded, extension); });
    if (!mission) continue;
    const std::string path = Join(folder, name);
    // A mission that cannot be read or is over the limit is passed over, as is one whose HOG is
    // absent, and the search goes on with the next name.
    const auto text = ReadGameFile(path, MaxMissionFileSize);
    if (!text || !MissionPlaysBriefingStem(path, *text.value, stem)) continue;
    if (auto hog = hogOf(StemOf(folded))) return hog;
  }
  return std::nullopt;
}

struct PictureKind {
  std::string_view extension;
  std::size_t limit;
  DataResult<IndexedImage> (*read)(std::string_view);
};
constexpr std::array<PictureKind, 2> PictureKinds{{
    {".pcx", MaxPcxFileSize, ReadPcx},
    {".bbm", MaxBbmFileSize, ReadBbm},
}};

}  // namespace

// Any mode but 1 and 2 gives an empty span, so Open then adds no game HOG. The spans point at
// constants of static lifetime and may be kept.
std::span<const std::string_view> GameHogNames(std::int16_t editMode) {
  if (editMode == 1) return Descent1Hogs;
  if (editMode == 2) return Descent2Hogs;
  return {};
}

void GameData::AddHog(Origin origin, const std::string& path) {
  Archive archive{origin, path};
  auto file = GameFile::Open(path);
  if (file) {
    // A briefing beside the game's own archive, named like it, has no mission.
    const auto same = [&](const Layer& layer) {
      return layer.hog && layer.identity.device == file.value->identity().device &&
             layer.identity.inode == file.value->identity().inode;
    };
    // Returning here also skips archives_, so one file reached by two paths is listed once, under
    // the origin it was first added with.
    if (std::any_of(layers_.begin(), layers_.end(), same)) return;
    auto hog = HogArchive::Read(*file.value);
    if (hog) {
      Layer layer{origin, path, {}, std::move(hog.value), file.value->identity()};
      // Find takes the first match, so position is priority: a mission HOG goes to the front and
      // overrides everything, a game HOG goes behind the folder's loose files.
      layers_.insert(origin == Origin::MissionHog ? layers_.begin() : layers_.end(), std::move(layer));
    } else {
      archive.fault = hog.fault;
    }
  } else {
    archive.fault = file.fault;
    archive.systemError = file.systemError;
  }
  // Recorded on failure too, with its fault, though such an archive has no layer and is never
  // searched.
  archives_.insert(origin == Origin::MissionHog ? archives_.begin() : archives_.end(), std::move(archive));
}

std::optional<std::string> MissionFileOf(const std::string& briefingPath) {
  const auto hog = MissionHogPath(briefingPath);
  if (!hog) return std::nullopt;
  const auto slash = hog->find_last_of('/');
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : hog->substr(0, slash);
  const std::string stem = FoldGameName(StemOf(slash == std::string::npos ? *hog : hog->substr(slash + 1)));
  const auto names = ByFoldedName(ListFolder(folder).names);
  for (const std::string_view extension : MissionExtensions) {
    const auto found = names.find(stem + std::string(extension));
    if (found != names.end()) return Join(folder, found->second);
  }
  return std::nullopt;
}

bool IsDescent1MissionInDescent2(const std::string& briefingPath, std::int16_t editMode) {
  if (editMode != 2) return false;
  const auto mission = MissionFileOf(briefingPath);
  if (!mission) return false;
  const auto slash = mission->find_last_of('/');
  // The format is judged from the file's name alone; the mission file is not opened for it.
  return ReadMissionFileName(slash == std::string::npos ? *mission : mission->substr(slash + 1)).format ==
         MissionFormat::Descent1;
}

PlayedRules PlayedRulesOf(const std::string& briefingPath, std::int16_t editMode) {
  // Mode 2 becomes mode 1 for such a mission, and the flag tells this apart from a mode that was 1
  // to begin with.
  if (IsDescent1MissionInDescent2(briefingPath, editMode)) return {1, true};
  return {editMode, false};
}

// Unlike MissionHogPath, this accepts only a HOG with the mission's own stem and does not look
// through other missions in the folder.
std::optional<std::string> MissionHogOf(const std::string& missionPath) {
  const auto slash = missionPath.find_last_of('/');
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : missionPath.substr(0, slash);
  const std::string stem = FoldGameName(StemOf(slash == std::string::npos ? missionPath : missionPath.substr(slash + 1)));
  if (stem.empty()) return std::nullopt;
  const auto names = ByFoldedName(ListFolder(folder).names);
  const auto found = names.find(stem + std::string(HogExtension));
  if (found == names.end()) return std::nullopt;
  return Join(folder, found->second);
}

GameData GameData::OpenForMission(const std::string& gameFolder, const std::string& missionPath,
                                  std::int16_t editMode) {
  // The empty briefing path keeps Open from searching for a mission HOG itself; the one belonging
  // to the given mission is put in front afterwards.
  GameData data = Open(gameFolder, {}, editMode);
  if (const auto hog = MissionHogOf(missionPath)) data.AddHog(Origin::MissionHog, *hog);
  return data;
}

GameData GameData::Open(const std::string& gameFolder, const std::string& briefingPath, std::int16_t editMode) {
  GameData data;
  if (!gameFolder.empty()) {
    Listing listing = ListFolder(gameFolder);
    data.folderFault_ = listing.fault;
    if (listing.fault == DataFault::None) {
      // This layer must be in place before the loop, because Find locates the game HOGs through
      // it.
      data.layers_.push_back(Layer{Origin::GameFolder, gameFolder, ByFoldedName(listing.names), std::nullopt, {}});
      for (const std::string_view hogName : GameHogNames(editMode)) {
        const auto found = data.Find(hogName);
        if (!found) continue;
        data.AddHog(Origin::GameHog, found->path);
        // AddHog returns nothing, so the last layer's origin shows whether it succeeded. If
        // descent2.hog is damaged, its fault is recorded and d2demo.hog is tried.
        if (data.layers_.back().origin == Origin::GameHog) break;
      }
    }
  }
  if (!briefingPath.empty()) {
    // Added after the game HOG so that AddHog can recognise the same file and drop it as a
    // mission.
    if (const auto mission = MissionHogPath(briefingPath)) data.AddHog(Origin::MissionHog, *mission);
  }
  return data;
}

std::optional<GameData::Location> GameData::Find(std::string_view name) const {
  for (const Layer& layer : layers_) {
    if (layer.hog) {
      if (const HogEntry* entry = layer.hog->Find(name)) {
        return Location{layer.origin, layer.path, entry->name, entry->offset, entry->size};
      }
    } else if (const auto direct = DirectName(layer.path, name)) {
      return Location{layer.origin, Join(layer.path, *direct), *direct};
    } else if (const auto found = layer.names.find(FoldGameName(name)); found != layer.names.end()) {
      return Location{layer.origin, Join(layer.path, found->second), found->second};
    }
  }
  return std::nullopt;
}

DataResult<std::string> GameData::Read(std::string_view name, std::size_t limit) const {
  using Result = DataResult<std::string>;
  const auto location = Find(name);
  if (!location) return Result(DataFault::Missing);
  if (location->origin == Origin::GameFolder) return ReadGameFile(location->path, limit);

  // A Location carries no identity, so the layer it came from is found again by path.
  const auto layer = std::find_if(layers_.begin(), layers_.end(),
                                  [&](const Layer& l) { return l.hog && l.path == location->path; });
  if (layer == layers_.end()) return Result(DataFault::Missing);
  auto file = GameFile::Open(location->path);
  if (!file) return file.Refusal<std::string>();
  // Offset and size come from the index made when the HOG was added; in a file changed since, they
  // could point at other data.
  if (!(file.value->identity() == layer->identity)) return Result(DataFault::Changed);
  // Checked before the buffer is allocated, so an oversized entry costs no memory.
  if (location->size > limit) return Result(DataFault::TooLarge);
  std::string bytes(static_cast<std::size_t>(location->size), '\0');
  if (!file.value->ReadAt(location->offset, bytes.size(), bytes.data())) return Result(DataFault::Unreadable);
  return bytes;
}

DataResult<GameFont> GameData::LoadFont(std::string_view name) const {
  const auto bytes = Read(name, MaxFontFileSize);
  if (!bytes) return bytes.Refusal<GameFont>();
  return ReadGameFont(*bytes.value);
}

DataResult<IndexedImage> GameData::LoadPicture(std::string_view name) const {
  const std::string folded = FoldGameName(name);
  const auto kind = std::find_if(PictureKinds.begin(), PictureKinds.end(),
                                 [&](const PictureKind& k) { return EndsWith(folded, k.extension); });
  // Decided from the name before any lookup, so an unknown extension is Unsupported even when no
  // such file exists.
  if (kind == PictureKinds.end()) return DataResult<IndexedImage>(DataFault::Unsupported);
  const auto bytes = Read(name, kind->limit);
  if (!bytes) return bytes.Refusal<IndexedImage>();
  return kind->read(*bytes.value);
}

GameFont GameData::BriefingFont() const {
  auto font = LoadFont();
  // Any fault, whether a missing file or a malformed font, ends in the fallback, so the caller
  // gets a font but not the reason.
  return font ? std::move(*font.value) : FallbackFont();
}

// Goes by the HOG's size on disk at the time of the call, not by its contents. Mission HOGs are
// ignored, and a HOG that can no longer be examined counts as no match.
bool IsSharewareGame(const GameData& data) {
  for (const GameData::Archive& archive : data.archives()) {
    if (archive.origin != GameData::Origin::GameHog) continue;
    struct stat status {};
    if (::stat(archive.path.c_str(), &status) != 0) continue;
    const auto size = static_cast<std::uint64_t>(status.st_size);
    if (std::find(std::begin(SharewareHogSizes), std::end(SharewareHogSizes), size) != std::end(SharewareHogSizes)) {
      return true;
    }
  }
  return false;
}

}  // namespace quillon::core
