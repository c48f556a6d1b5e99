// The mission fuzzer: any bytes as a mission file, read as both games read
// it, with a search path that holds a file when its name's bytes add up to
// an even number; then the same bytes as a briefing file for its screens,
// and as a HOG archive whose first entry is replaced.
//
// What the reader keeps is what the game would: at most 127 levels and
// secret levels, each name 1 to 12 characters without a blank, every base a
// level read (or marked as gone), every mark on a line of the file; a mission loads exactly when
// it has a level; every row of the view plays a file exactly when it plays a
// scene. A replaced HOG entry leaves every other entry's name and bytes.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/hog.h"
#include "core/mission.h"
#include "fuzz/fault.h"

namespace quillon::fuzz {
namespace {

bool Even(std::string_view name) {
  unsigned sum = 0;
  for (const char c : core::FoldGameName(name)) sum += static_cast<unsigned char>(c);
  return sum % 2 == 0;
}

const core::MissionLookup Lookup{
    [](std::string_view name) -> std::optional<std::string> {
      if (Even(name)) return std::string(name);
      return std::nullopt;
    },
    [](std::string_view name) { return !Even(name); }};

bool HasBlank(std::string_view name) { return name.find_first_of(" \t\v\f") != std::string_view::npos; }

void CheckMission(std::string_view path, std::string_view bytes) {
  const core::Mission mission = core::ReadMission(path, bytes, Lookup);
  if (mission.levels.size() > core::MaxMissionLevels) Fault("more levels than the game keeps", bytes);
  if (mission.secrets.size() > core::MaxMissionSecrets) Fault("more secret levels than the game keeps", bytes);
  for (const std::string& level : mission.levels) {
    if (level.empty() || level.size() > core::MaxLevelNameLength || HasBlank(level)) Fault("a bad level name", bytes);
  }
  for (const core::SecretLevel& secret : mission.secrets) {
    if (secret.file.empty() || secret.file.size() > core::MaxLevelNameLength || HasBlank(secret.file)) {
      Fault("a bad secret level name", bytes);
    }
    // A later list may leave fewer levels than a base read before it.
    if (secret.base < 1 || (static_cast<std::size_t>(secret.base) > mission.levels.size() &&
                            mission.loads && !mission.Has(core::MissionMark::SecretBaseGone))) {
      Fault("a secret level's base is no level, unmarked", bytes);
    }
  }
  if (mission.loads != !mission.levels.empty()) Fault("loads without levels, or not with them", bytes);
  // Lines as the load pass counts them: every line end, and a split line.
  std::size_t lines = 1;
  for (const char c : bytes) lines += c == '\n' || c == '\r' || c == '\0';
  // The listing pass splits line 1 sooner, so its line 2 may be line 1 cut.
  lines += bytes.size() / core::MaxMissionLineLength + 1;
  for (const core::MissionNote& note : mission.notes) {
    if (note.line < 0 || static_cast<std::size_t>(note.line) > lines) Fault("a mark off the file's lines", bytes);
  }
  for (const bool shareware : {false, true}) {
    const core::MissionView view = core::ViewMission(mission, shareware, [&](const std::string&) {
      return std::optional<std::string>(bytes);
    });
    for (const core::MissionRow& row : view.rows) {
      if ((row.screen.scene != 0) != !row.screen.file.empty()) Fault("a row plays a file without a scene", bytes);
      if (row.state == core::MissionRow::State::Found &&
          (row.offset < 0 || static_cast<std::size_t>(row.offset) >= bytes.size())) {
        Fault("a found scene outside its file", bytes);
      }
    }
  }
}

// A source over bytes in memory.
class Bytes final : public core::ByteSource {
 public:
  explicit Bytes(std::string_view bytes) : bytes_(bytes) {}
  std::uint64_t Size() const override { return bytes_.size(); }
  bool ReadAt(std::uint64_t offset, std::size_t count, char* out) const override {
    if (offset > bytes_.size() || count > bytes_.size() - offset) return false;
    bytes_.copy(out, count, offset);
    return true;
  }

 private:
  std::string_view bytes_;
};

void CheckHogReplace(std::string_view bytes) {
  const Bytes source(bytes);
  const auto archive = core::HogArchive::Read(source);
  if (!archive || archive.value->entries().empty()) return;
  const std::string data = "replaced";
  const auto replaced = core::ReplaceHogEntryData(source, *archive.value, 0, data);
  if (!replaced) Fault("an indexed archive could not be rewritten", bytes);
  const Bytes again(*replaced.value);
  const auto reread = core::HogArchive::Read(again);
  if (!reread) Fault("a rewritten archive does not read", bytes);
  const auto& before = archive.value->entries();
  const auto& after = reread.value->entries();
  if (before.size() != after.size()) Fault("a rewritten archive has other entries", bytes);
  for (std::size_t i = 0; i < before.size(); ++i) {
    if (before[i].name != after[i].name) Fault("an entry's name changed", bytes);
    const std::string_view was = bytes.substr(before[i].offset, before[i].size);
    const std::string_view is = std::string_view(*replaced.value).substr(after[i].offset, after[i].size);
    if (i == 0 ? is != data : is != was) Fault("an entry's bytes changed", bytes);
  }
}

}  // namespace
}  // namespace quillon::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quillon;
  // Mission files are small: the game data reader takes at most 64 KiB.
  if (size > 65536) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  fuzz::CheckMission("missions/fuzz.msn", bytes);
  fuzz::CheckMission("missions/fuzz.mn2", bytes);
  fuzz::CheckHogReplace(bytes);
  return 0;
}
