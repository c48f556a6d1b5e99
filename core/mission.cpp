/*
 * Works out from a mission file, or a built-in table, which briefing scene each level, secret
 * level and ending shows. ReadMission runs MissionReader, whose listing pass decides from the
 * first two lines whether the mission is listed; its load pass then fills in briefing, ending,
 * levels and secrets, and both gather notes by line. PlayedScreens turns a mission that loads into
 * rows in playing order, and ViewMission matches these rows with the scenes of the briefing files.
 * Files are reached through the caller's callbacks.
 */
#include "core/mission.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <map>
#include <set>

#include "core/hog.h"
#include "core/layout.h"
#include "core/scene_search.h"
#include "core/text.h"

namespace quillon::core {
namespace {

// The blanks of the C library's isspace that can stand inside a line.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; }

// The mission file's lines as the game's line reader takes them: LF, CR,
// CR LF and NUL each end a line and are dropped; a line longer than `limit`
// is split, its rest read as the next line; a last line without an end is
// read too.
std::vector<std::string_view> SplitLines(std::string_view bytes, std::size_t limit) {
  std::vector<std::string_view> lines;
  std::size_t at = 0;
  while (at < bytes.size()) {
    std::size_t end = at;
    while (end < bytes.size() && end - at < limit && bytes[end] != '\n' && bytes[end] != '\r' &&
           bytes[end] != '\0') {
      ++end;
    }
    lines.push_back(bytes.substr(at, end - at));
    // A line of exactly `limit` bytes with its end right after it is not split: it goes on below,
    // where the end is consumed, so no empty line follows it.
    if (end - at == limit && end < bytes.size() && bytes[end] != '\n' && bytes[end] != '\r' && bytes[end] != '\0') {
      at = end;  // split: the rest is the next line
      continue;
    }
    at = end;
    if (at < bytes.size()) {
      // CR LF is one end, while LF CR is two with an empty line between them. Line numbers in the
      // notes depend on this count.
      const bool crlf = bytes[at] == '\r' && at + 1 < bytes.size() && bytes[at + 1] == '\n';
      at += crlf ? 2 : 1;
    }
  }
  return lines;
}

// The value of a key line: after the first "=", blanks skipped; nothing when
// there is no "=" or only blanks follow it.
std::optional<std::string_view> ValueOf(std::string_view line) {
  const std::size_t equals = line.find('=');
  if (equals == std::string_view::npos) return std::nullopt;
  std::size_t start = equals + 1;
  while (start < line.size() && IsBlank(line[start])) ++start;
  // A value handed back therefore has at least one character and starts with no blank; blanks at
  // its end are kept.
  if (start == line.size()) return std::nullopt;
  return line.substr(start);
}

// The value up to its first blank.
std::string_view UpToBlank(std::string_view value) {
  // A value that starts with a blank gives an empty word, which is how ReadLevels and ReadSecrets
  // notice an indented name.
  const auto blank = std::find_if(value.begin(), value.end(), IsBlank);
  return value.substr(0, static_cast<std::size_t>(blank - value.begin()));
}

// A list count as the game parses it: an unsigned decimal (leading blanks
// and a sign accepted, "-1" wrapping to a huge number), then only blanks, or
// blanks and a ";". Nothing when the line is to be ignored.
std::optional<std::size_t> ListCount(std::string_view value, std::size_t limit) {
  // strtoull needs a terminating NUL, which a view into the file does not have.
  const std::string copy(value);
  const char* start = copy.c_str();
  char* end = nullptr;
  errno = 0;
  const unsigned long long parsed = std::strtoull(start, &end, 10);
  const bool overflow = errno == ERANGE;
  std::string_view rest(end);
  while (!rest.empty() && IsBlank(rest.front())) rest.remove_prefix(1);
  // "12 ; x" gives 12 and "12x" is ignored. A value that is just a comment, such as "; x",
  // converts nothing and counts as 0.
  if (!rest.empty() && rest.front() != ';') return std::nullopt;
  // "-1" wraps without setting ERANGE, so the comparison with `limit` is what turns it away. A
  // count equal to `limit` passes.
  if (overflow || parsed > limit) return std::nullopt;
  return static_cast<std::size_t>(parsed);
}

constexpr std::string_view BriefingKey = "briefing";
constexpr std::string_view EndingKey = "ending";
constexpr std::string_view LevelsKey = "num_levels";
constexpr std::string_view SecretsKey = "num_secrets";
constexpr std::string_view TypeKey = "type";
constexpr std::string_view AnarchyValue = "anarchy";
// Keys of the load pass, and keys it skips without effect.
constexpr std::array<std::string_view, 4> LoadKeys{BriefingKey, EndingKey, LevelsKey, SecretsKey};

struct NameKeyForm {
  std::string_view prefix;
  MissionNameKey key;
};
// "name" last: "xname" and the others do not start with it, but the
// table reads as the game's order of tests.
constexpr std::array<NameKeyForm, 4> NameKeys{{
    {"xname", MissionNameKey::XName},
    {"zname", MissionNameKey::ZName},
    {"!name", MissionNameKey::BangName},
    {"name", MissionNameKey::Name},
}};
// Keys nobody reads that modders write, and that look like keys.
constexpr std::array<std::string_view, 3> UnusedKeys{"hog", "name", "type"};

constexpr std::array<std::string_view, 2> BriefingExtensions{".tex", ".txb"};
constexpr std::array<std::string_view, 4> LevelExtensions{".rdl", ".sdl", ".rl2", ".sl2"};
constexpr std::array<std::string_view, 2> ShortEndingFiles{"endsat.txb", "ending.txb"};

// The size is compared first, as the subtraction would wrap around for a text shorter than `end`.
bool EndsWithNoCase(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && FoldGameName(text.substr(text.size() - end.size())) == FoldGameName(end);
}

// A hint for ReadLevels that a list line may have been meant as a key or comment, as when the
// count is one too high. The line is still taken as a level.
bool LooksLikeKey(std::string_view line) {
  if (!line.empty() && (line.front() == ';' || line.front() == '!')) return true;
  for (const std::string_view key : LoadKeys) {
    if (StartsWithNoCase(line, key)) return true;
  }
  for (const NameKeyForm& form : NameKeys) {
    if (StartsWithNoCase(line, form.prefix)) return true;
  }
  return line.find('=') != std::string_view::npos;
}

// Reads one mission file, once: Read moves the result out at its end. The path, bytes and lookup
// are held by view or reference and must outlive the reader.
class MissionReader {
 public:
  MissionReader(std::string_view path, std::string_view bytes, const MissionLookup& lookup)
      : path_(path), bytes_(bytes), lookup_(lookup) {}

  Mission Read() {
    const auto slash = path_.find_last_of('/');
    mission_.fileName = std::string(slash == std::string_view::npos ? path_ : path_.substr(slash + 1));
    const MissionFileName name = ReadMissionFileName(mission_.fileName);
    mission_.stem = name.stem;
    mission_.format = name.format;
    // The game opens the stem with its own extension, so "my.mission.mn2" is opened as "my.msn":
    // the stem ends at the first full stop, and the third character after it is an "s", not a "2".
    if (FoldGameName(name.opened) != FoldGameName(mission_.fileName)) {
      Note(MissionMark::TwoDots, 0, name.opened);
    }
    // The length of the path up to the end of the stem: for "missions/abc.msn" the slash is at 8,
    // so 9 + 3 = 12. It must be checked before ReadListing, because ListedAtAll looks for the
    // note.
    const std::size_t stemEnd = (slash == std::string_view::npos ? 0 : slash + 1) + name.stem.size();
    if (stemEnd >= MaxMissionPathLength) Note(MissionMark::PathTooLong, 0, std::string(path_.substr(0, stemEnd)));
    if (mission_.stem.size() > BriefingStemLength) Note(MissionMark::StemOverEight, 0, mission_.stem);

    ReadListing();
    ReadLoadPass();
    std::stable_sort(mission_.notes.begin(), mission_.notes.end(),
                     [](const MissionNote& a, const MissionNote& b) { return a.line < b.line; });
    return std::move(mission_);
  }

 private:
  // `line` counts from 1; 0 stands for the mission as a whole.
  void Note(MissionMark mark, int line, std::string subject = {}) {
    mission_.notes.push_back({mark, line, std::move(subject)});
  }

  bool ListedAtAll() const {
    return !mission_.Has(MissionMark::PathTooLong) && mission_.nameKey != MissionNameKey::None &&
           !mission_.Has(MissionMark::NotListedEmptyName) && !mission_.Has(MissionMark::NotListedEnhancedInMsn);
  }

  // The listing pass: line 1 for the name, line 2 for the type.
  void ReadListing() {
    const auto first = SplitLines(bytes_, MaxListingLine1);
    const std::string_view line1 = first.empty() ? std::string_view() : first.front();
    for (const NameKeyForm& form : NameKeys) {
      if (StartsWithNoCase(line1, form.prefix)) {
        mission_.nameKey = form.key;
        break;
      }
    }
    if (mission_.nameKey == MissionNameKey::None) {
      // The subject is at most the first 20 bytes of the line, enough to recognise it.
      Note(MissionMark::NotListedNoName, 1, std::string(line1.substr(0, std::min<std::size_t>(line1.size(), 20))));
    } else if (mission_.nameKey != MissionNameKey::Name && mission_.format == MissionFormat::Descent1) {
      // The enhanced forms "xname", "zname" and "!name" are accepted in a Descent 2 mission file
      // alone.
      Note(MissionMark::NotListedEnhancedInMsn, 1);
    } else if (const auto value = ValueOf(line1)) {
      // A name ends at a ";", and without one find gives npos and the whole value is kept. For
      // "name = ;x" the name is empty, yet the mission is still listed, because ValueOf did find a
      // value.
      mission_.name = std::string(value->substr(0, value->find(';')));
    } else {
      Note(MissionMark::NotListedEmptyName, 1);
    }
    // Line 2 as the listing reads it: after line 1 in its short buffer.
    if (first.size() > 1) {
      const std::size_t line1End = static_cast<std::size_t>(first[1].data() - bytes_.data());
      const auto second = SplitLines(bytes_.substr(line1End), MaxListingLine2);
      const std::string_view line2 = second.front();
      if (StartsWithNoCase(line2, TypeKey)) {
        const auto value = ValueOf(line2);
        // The value is tested by its start, so "anarchy" followed by a comment or more letters
        // counts too.
        mission_.anarchyOnly = value && StartsWithNoCase(*value, AnarchyValue);
      }
    }
    // From here on the notes concern a mission that is in the list, and ReadLoadPass stops at once
    // when this is false.
    mission_.listed = ListedAtAll();
    if (!mission_.listed) return;
    if (mission_.anarchyOnly) Note(MissionMark::AnarchyOnly, 2);
    // A name over the limit leaves inGameName unset while `name` keeps the full text.
    if (mission_.name.size() > MaxInGameMissionName) {
      Note(MissionMark::NameTooLongInGame, 1, mission_.name);
    } else {
      mission_.inGameName = mission_.name;
    }
    // ValueOf drops leading blanks but not trailing ones, and "name = Foo ;x" also leaves "Foo "
    // once the comment is cut. The test for empty guards back().
    if (!mission_.name.empty() && IsBlank(mission_.name.back())) Note(MissionMark::NameTrailingBlanks, 1, mission_.name);
    if (mission_.nameKey == MissionNameKey::BangName) Note(MissionMark::ExtensibleFails, 1);
  }

  // The file the game uses for a briefing stem: <stem>.tex, then <stem>.txb.
  std::optional<std::string> FindBriefingFile(std::string_view stem) const {
    // The order of BriefingExtensions decides: when both files exist, the ".tex" one is used.
    for (const std::string_view extension : BriefingExtensions) {
      if (auto found = lookup_.inSearchPath(std::string(stem) + std::string(extension))) return found;
    }
    return std::nullopt;
  }

  // Why a briefing the modder meant is not found, where the game's rule
  // makes it so: shipped as .txt, or left loose beside the mission.
  void NoteMisplaced(std::string_view stem, int line) {
    // This adds notes and changes neither the briefing nor the ending, so a file found here still
    // counts as missing for the game.
    const std::string txt = std::string(stem) + ".txt";
    if (lookup_.inSearchPath(txt) || lookup_.besideMission(txt)) Note(MissionMark::FileIsTxt, line, txt);
    for (const std::string_view extension : BriefingExtensions) {
      const std::string name = std::string(stem) + std::string(extension);
      if (lookup_.besideMission(name)) Note(MissionMark::FileLooseBesideMission, line, name);
    }
  }

  // Handles "briefing" and "ending" alike. `file` keeps what it had when the line has no value or
  // too long a one, takes the file found for the stem, and is emptied when that lookup fails.
  void ReadFileKey(std::string_view line, int number, std::string& file) {
    const auto value = ValueOf(line);
    if (!value) {
      Note(MissionMark::IgnoredLine, number, std::string(line));
      return;
    }
    const std::string_view word = UpToBlank(*value);
    if (word.size() > MaxBriefingValue) {
      Note(MissionMark::FileValueIgnored, number, std::string(word));
      return;
    }
    // The value is cut, not refused: the lookup goes on with its first BriefingStemLength
    // characters, which may name another file than the one written.
    if (word.size() > BriefingStemLength) Note(MissionMark::FileValueCut, number, std::string(word));
    const std::string_view stem = word.substr(0, BriefingStemLength);
    auto found = FindBriefingFile(stem);
    if (found) {
      file = std::move(*found);
      return;
    }
    // The default file set before the keys were read must not survive a value that was looked up
    // and not found.
    file.clear();
    // The game adds the extension to the value as it stands, so "ab.tex" makes it look for
    // "ab.tex.tex". The search for a misplaced file then uses the part before the full stop.
    const bool extension = stem.find('.') != std::string_view::npos;
    Note(extension ? MissionMark::FileValueHasExtension : MissionMark::FileValueNotFound, number, std::string(word));
    NoteMisplaced(extension ? stem.substr(0, stem.find('.')) : stem, number);
  }

  // The level list: the next `count` lines, each a name from column 0 to its
  // first blank; a line that is empty, indented or over-long ends the list
  // and is used up.
  std::size_t ReadLevels(const std::vector<std::string_view>& lines, std::size_t next, std::size_t count, int keyLine) {
    // A second level list replaces the first. levelLines_ is cleared and filled together with the
    // levels, so that the same index gives a level and its line.
    mission_.levels.clear();
    levelLines_.clear();
    std::size_t read = 0;
    bool ended = false;
    while (read < count && next < lines.size()) {
      // After the increment `next` is both the index of the following line and the 1-based number
      // of this one, which is why the notes below use it as the line number.
      const std::string_view line = lines[next++];
      const std::string_view name = UpToBlank(line);
      if (name.empty() || name.size() > MaxLevelNameLength) {
        // Keeps the check after the loop from noting the same list twice: that one is for a file
        // that ran out of lines, and points at the key line.
        ended = true;
        Note(MissionMark::ListEndedEarly, static_cast<int>(next), std::to_string(mission_.levels.size()));
        break;
      }
      if (LooksLikeKey(line)) Note(MissionMark::ListLineLooksLikeKey, static_cast<int>(next), std::string(name));
      mission_.levels.emplace_back(name);
      levelLines_.push_back(static_cast<int>(next));
      ++read;
    }
    if (!ended && read < count) Note(MissionMark::ListEndedEarly, keyLine, std::to_string(read));
    return next;
  }

  // The secret list: "name,base" lines; a bad line ends it and is used up.
  std::size_t ReadSecrets(const std::vector<std::string_view>& lines, std::size_t next, std::size_t count, int keyLine) {
    mission_.secrets.clear();
    // Bases are checked against the levels read so far. With none, each base is either below 1 or
    // above 0 levels, so the first entry already ends the list.
    if (mission_.levels.empty() && count > 0) Note(MissionMark::SecretsBeforeLevels, keyLine);
    std::size_t read = 0;
    while (read < count && next < lines.size()) {
      const std::string_view line = lines[next++];
      const int number = static_cast<int>(next);
      const std::size_t comma = line.find(',');
      // Each early return hands back `next` already past the bad line, so the load pass does not
      // read it again as a key.
      if (comma == std::string_view::npos) {
        Note(MissionMark::SecretWithoutComma, number, std::string(line));
        return next;
      }
      // The name stops at its first blank as well as at the comma: "s1.rdl ,3" gives "s1.rdl", and
      // an indented name gives an empty one, which is refused.
      const std::string_view name = UpToBlank(line.substr(0, comma));
      if (name.empty() || name.size() > MaxLevelNameLength) {
        Note(MissionMark::SecretBadName, number, std::string(name));
        return next;
      }
      // strtol needs a terminated copy. It skips leading blanks and ignores what follows the
      // digits, so "3 ; x" is 3, and text without digits gives 0 and fails the range check.
      const std::string after(line.substr(comma + 1));
      const long base = std::strtol(after.c_str(), nullptr, 10);
      if (base < 1 || static_cast<std::size_t>(base) > mission_.levels.size()) {
        Note(MissionMark::SecretBadBase, number, std::string(name));
        return next;
      }
      mission_.secrets.push_back({std::string(name), static_cast<int>(base)});
      secretLines_.push_back(number);
      ++read;
    }
    // A bad line has returned already, so coming up short here means that the file ended.
    if (read < count) Note(MissionMark::ListEndedEarly, keyLine, std::to_string(read));
    return next;
  }

  // Sorts a line the load pass has no use for into the note that tells most about it; the
  // mission's data stay as they are. Lines the listing pass has read, empty lines and comments get
  // no note.
  void NoteSkippedLine(std::string_view line, int number, bool afterList) {
    if (line.empty() || line.front() == ';') return;
    if (std::all_of(line.begin(), line.end(), IsBlank)) return;
    if (number == 1 && mission_.nameKey != MissionNameKey::None) return;
    if (number == 2 && StartsWithNoCase(line, TypeKey)) return;
    for (const std::string_view key : UnusedKeys) {
      if (StartsWithNoCase(line, key)) {
        Note(MissionMark::UnusedKey, number, std::string(UpToBlank(line.substr(0, line.find('=')))));
        return;
      }
    }
    const std::string_view word = UpToBlank(line);
    // Lines right after a list that look like level files suggest that the count is too low: with
    // "num_levels = 2" and three names, the third ends up here.
    if (afterList && line.find('=') == std::string_view::npos && !IsBlank(line.front()) &&
        std::any_of(LevelExtensions.begin(), LevelExtensions.end(),
                    [&](std::string_view extension) { return EndsWithNoCase(word, extension); })) {
      Note(MissionMark::LinesAfterList, number, std::string(word));
      return;
    }
    Note(MissionMark::IgnoredLine, number, std::string(line.substr(0, std::min<std::size_t>(line.size(), 40))));
  }

  // Walks the whole file again with the load pass's own line limit. A key is recognised by its
  // start at column 0, and a later key line of the same kind acts on what an earlier one left.
  void ReadLoadPass() {
    if (!mission_.listed) return;
    if (mission_.nameKey == MissionNameKey::BangName) return;  // its own line 1 stops the parse
    // The default briefing, and the ending as a copy of it.
    const std::string_view defaultStem = std::string_view(mission_.stem).substr(0, BriefingStemLength);
    // The default goes in first and the keys then change it, so an ignored key line leaves the
    // mission's own stem in force. The ending is copied now, so a later "briefing" key does not
    // change it.
    if (auto found = FindBriefingFile(defaultStem)) mission_.briefing = std::move(*found);
    mission_.ending = mission_.briefing;
    int briefingLine = 0;

    const auto lines = SplitLines(bytes_, MaxMissionLineLength);
    bool afterList = false;
    // The loop has no step of its own: `i` moves past the key line below, and the list readers
    // return the index at which reading goes on.
    for (std::size_t i = 0; i < lines.size();) {
      const std::string_view line = lines[i];
      const int number = static_cast<int>(i + 1);
      ++i;
      if (StartsWithNoCase(line, BriefingKey)) {
        mission_.briefingKey = true;
        briefingLine = number;
        // A file key closes the list, so a level-like line further down counts as an ignored line
        // and not as a leftover of the list.
        afterList = false;
        ReadFileKey(line, number, mission_.briefing);
      } else if (StartsWithNoCase(line, EndingKey)) {
        mission_.endingKey = true;
        afterList = false;
        ReadFileKey(line, number, mission_.ending);
      } else if (StartsWithNoCase(line, LevelsKey)) {
        const auto value = ValueOf(line);
        const auto count = value ? ListCount(*value, MaxMissionLevels) : std::nullopt;
        if (!count) {
          Note(MissionMark::LevelCountIgnored, number, value ? std::string(*value) : std::string());
          afterList = true;  // the list's lines are read as keys
          continue;
        }
        i = ReadLevels(lines, i, *count, number);
        afterList = true;
      } else if (StartsWithNoCase(line, SecretsKey)) {
        const auto value = ValueOf(line);
        const auto count = value ? ListCount(*value, MaxMissionSecrets) : std::nullopt;
        if (!count) {
          Note(MissionMark::SecretCountIgnored, number, value ? std::string(*value) : std::string());
          continue;
        }
        mission_.declaredSecrets = *count;
        // ReadSecrets clears the secrets but not their line numbers, so this must come before the
        // call to keep the two vectors in step.
        secretLines_.clear();
        i = ReadSecrets(lines, i, *count, number);
        afterList = true;
      } else {
        NoteSkippedLine(line, number, afterList);
      }
    }

    if (!mission_.briefingKey && mission_.briefing.empty()) {
      Note(MissionMark::NoBriefing, 0, std::string(defaultStem));
      NoteMisplaced(defaultStem, 0);
    }
    // With a "briefing" key alone the ending is still the copy made before the keys were read, the
    // file of the mission's stem, or empty when there is none.
    if (mission_.briefingKey && !mission_.endingKey) Note(MissionMark::EndingFromStem, briefingLine, mission_.ending);
    // One level is enough for the mission to load. PlayedScreens returns no rows without this
    // flag.
    mission_.loads = !mission_.levels.empty();
    if (!mission_.loads) {
      Note(MissionMark::NoLevels, 0);
      return;
    }
    NoteLevelsAndSecrets();
  }

  // Checks that need the finished lists, since either may be read again further down the file. It
  // runs for a mission with at least one level.
  void NoteLevelsAndSecrets() {
    const auto exists = [&](const std::string& name) {
      return lookup_.inSearchPath(name).has_value() || lookup_.besideMission(name);
    };
    for (std::size_t i = 0; i < mission_.levels.size(); ++i) {
      if (!exists(mission_.levels[i])) Note(MissionMark::LevelMissing, levelLines_[i], mission_.levels[i]);
    }
    for (std::size_t i = 0; i < mission_.secrets.size(); ++i) {
      const SecretLevel& secret = mission_.secrets[i];
      if (!exists(secret.file)) Note(MissionMark::LevelMissing, secretLines_[i], secret.file);
      // ReadSecrets checked the base against the list of that moment, but a later "num_levels" can
      // shorten it: a base of 9 accepted with 10 levels is gone when a second list holds 3.
      if (static_cast<std::size_t>(secret.base) > mission_.levels.size()) {
        Note(MissionMark::SecretBaseGone, secretLines_[i], secret.file);
      } else if (mission_.format == MissionFormat::Descent1 &&
                 static_cast<std::size_t>(secret.base) == mission_.levels.size()) {
        Note(MissionMark::SecretOnLastLevel, secretLines_[i], secret.file);
      }
    }
    if (mission_.nameKey == MissionNameKey::XName || mission_.nameKey == MissionNameKey::ZName) {
      const std::string ham = mission_.stem + ".ham";
      if (!lookup_.inSearchPath(ham)) Note(MissionMark::EnhancedWithoutHam, 1, ham);
    }
    NoteDescent1Table();
  }

  // Notes where a Descent 1 mission outgrows the full game's table, in which secret levels stand
  // under negative numbers. It looks for the first gap, so a level behind a gap does not count.
  void NoteDescent1Table() {
    if (mission_.format != MissionFormat::Descent1) return;
    const auto played = [](int level) {
      const auto screens = D1BriefingScreens(false);
      return std::any_of(screens.begin(), screens.end(), [&](const D1BriefingScreen& s) { return s.level == level; });
    };
    int lastLevel = 0;
    while (played(lastLevel + 1)) ++lastLevel;
    // With rows for levels 1 to 3, lastLevel is 3 and levels[3] is the fourth level, the first
    // without a screen. The size check keeps that index valid.
    if (mission_.levels.size() > static_cast<std::size_t>(lastLevel)) {
      Note(MissionMark::Descent1LevelsBeyondTable, levelLines_[static_cast<std::size_t>(lastLevel)],
           mission_.levels[static_cast<std::size_t>(lastLevel)]);
    }
    int lastSecret = 0;
    while (played(-(lastSecret + 1))) ++lastSecret;
    if (mission_.secrets.size() > static_cast<std::size_t>(lastSecret)) {
      Note(MissionMark::Descent1SecretsBeyondTable, secretLines_[static_cast<std::size_t>(lastSecret)],
           mission_.secrets[static_cast<std::size_t>(lastSecret)].file);
    }
    // Descent1Screens makes the same test to choose the ending's rows, so the two must agree.
    if (std::any_of(ShortEndingFiles.begin(), ShortEndingFiles.end(),
                    [&](std::string_view name) { return FoldGameName(mission_.ending) == name; })) {
      Note(MissionMark::Descent1ShortEnding, 0, mission_.ending);
    }
  }

  std::string_view path_;
  std::string_view bytes_;
  const MissionLookup& lookup_;
  Mission mission_;
  // The line of each entry in mission_.levels, index for index; secretLines_ does the same for
  // mission_.secrets.
  std::vector<int> levelLines_;
  std::vector<int> secretLines_;
};

}  // namespace

// Runs the whole reader with a lookup that knows just the files of `stem`, so the rules for cut
// values, defaults and repeated keys apply here without being written twice. An empty stem matches
// nothing.
bool MissionPlaysBriefingStem(std::string_view path, std::string_view bytes, std::string_view stem) {
  const std::string folded = FoldGameName(stem);
  if (folded.empty()) return false;
  // Only the stem's own files are there, so a value naming any other file
  // leaves the briefing or ending empty, as a value the game cannot find.
  const MissionLookup lookup{
      [&](std::string_view name) -> std::optional<std::string> {
        // The reader has already added the extension, so the full name is compared, folded on both
        // sides. The name comes back as it was asked for.
        const std::string candidate = FoldGameName(name);
        for (const std::string_view extension : BriefingExtensions) {
          if (candidate == folded + std::string(extension)) return std::string(name);
        }
        return std::nullopt;
      },
      [](std::string_view) { return false; }};
  const Mission mission = ReadMission(path, bytes, lookup);
  return !mission.briefing.empty() || !mission.ending.empty();
}

namespace {

// ---- The built-in campaigns ----------------------------------------------

struct BuiltInEntry {
  // BuiltInMission compares this name exactly, case included.
  std::string_view listName;
  BuiltInCampaign campaign;
  MissionFormat format;
  // "#" stands for the level's number, and "##" for the number with at least two digits.
  std::string_view levelPattern;  // a printf-like pattern of one number
  int levelCount;
  std::string_view lastLevel;     // a last level named otherwise, or empty
  // Each pair holds a secret level's file and its base level, counted from 1. Places left over
  // have an empty name, which BuiltInMission skips.
  std::array<std::pair<std::string_view, int>, 3> secrets;
  std::string_view briefing;
  std::string_view ending;
};

// For "level##.rdl" 7 gives "level07.rdl" and 27 gives "level27.rdl"; for "d2leva-#.sl2" 3 gives
// "d2leva-3.sl2". With a count above 0 the pattern must hold a "#", or substr throws.
std::vector<std::string> NumberedNames(std::string_view pattern, int count) {
  std::vector<std::string> names;
  const std::size_t hash = pattern.find('#');
  for (int n = 1; n <= count; ++n) {
    std::string number = std::to_string(n);
    if (pattern.substr(hash).starts_with("##") && number.size() < 2) number = "0" + number;
    const std::size_t hashes = pattern.substr(hash).starts_with("##") ? 2 : 1;
    names.push_back(std::string(pattern.substr(0, hash)) + number + std::string(pattern.substr(hash + hashes)));
  }
  return names;
}

// Destination Saturn has 15 levels, 14 numbered ones and saturn15.rdl. The Quartzon entry leaves
// its pattern empty because BuiltInMission builds its levels from two series.
constexpr std::array<BuiltInEntry, 5> BuiltIns{{
    {"Descent: First Strike", BuiltInCampaign::D1Full, MissionFormat::Descent1, "level##.rdl", 27, "",
     {{{"levels1.rdl", 10}, {"levels2.rdl", 21}, {"levels3.rdl", 24}}}, "briefing.txb", "endreg.txb"},
    {"Destination Saturn", BuiltInCampaign::D1Oem, MissionFormat::Descent1, "level##.rdl", 14, "saturn15.rdl",
     {{{"levels1.rdl", 10}, {}, {}}}, "briefsat.txb", "endsat.txb"},
    {"Descent Demo", BuiltInCampaign::D1Shareware, MissionFormat::Descent1, "level##.sdl", 7, "", {}, "briefing.txb",
     "ending.txb"},
    {"D2 Destination:Quartzon", BuiltInCampaign::D2Oem, MissionFormat::Descent2, "", 0, "",
     {{{"d2leva-s.rl2", 1}, {"d2levb-s.rl2", 5}, {}}}, "brief2o.txb", "end2oem.txb"},
    {"Descent 2 Demo", BuiltInCampaign::D2Demo, MissionFormat::Descent2, "d2leva-#.sl2", 3, "", {}, "brief2.txb",
     "ending2.txb"},
}};

// Same order as BuiltIns; a new entry there needs its name added here, as the array's size follows
// BuiltIns.
constexpr std::array<std::string_view, BuiltIns.size()> BuiltInNames{
    BuiltIns[0].listName, BuiltIns[1].listName, BuiltIns[2].listName, BuiltIns[3].listName, BuiltIns[4].listName};

// Descent 2's full campaign in its d2.mn2: every briefing comes from
// robot.txb unless the file names another.
constexpr std::string_view D2FullMissionStem = "d2";
constexpr std::string_view D2FullBriefing = "robot.txb";

}  // namespace

bool Mission::Has(MissionMark mark) const {
  return std::any_of(notes.begin(), notes.end(), [&](const MissionNote& note) { return note.mark == mark; });
}

// Applies the game's view of a file name: the stem ends at the first full stop, and one character
// of the extension decides the format. "abc.mn2" has a "2" at index 3 + 3 and is Descent 2;
// "abc.m2" is too short for that test.
MissionFileName ReadMissionFileName(std::string_view fileName) {
  MissionFileName name;
  const std::size_t dot = fileName.find('.');
  name.stem = std::string(fileName.substr(0, dot));
  // Descent 2 takes the file as its own when the third character after the
  // first "." is a 2, as in "mn2".
  if (dot != std::string_view::npos && fileName.size() > dot + 3 && fileName[dot + 3] == '2') {
    name.format = MissionFormat::Descent2;
  }
  name.opened = name.stem + (name.format == MissionFormat::Descent2 ? ".mn2" : ".msn");
  return name;
}

// The built-in Descent 2 campaign is recognised by stem and format after the normal reading, and
// just the fields its file did not name are replaced.
Mission ReadMission(std::string_view path, std::string_view bytes, const MissionLookup& lookup) {
  Mission mission = MissionReader(path, bytes, lookup).Read();
  if (FoldGameName(mission.stem) == D2FullMissionStem && mission.format == MissionFormat::Descent2) {
    mission.builtIn = BuiltInCampaign::D2Full;
    // The built-in campaign's briefing is robot.txb unless the file names
    // another; its ending is only what the file names.
    if (!mission.briefingKey) mission.briefing = std::string(D2FullBriefing);
    // Without this the ending would still be the reader's copy of the default briefing.
    if (!mission.endingKey) mission.ending.clear();
  }
  return mission;
}

// The span points at a constant array, so it stays valid for the whole run.
std::span<const std::string_view> BuiltInMissionNames() { return BuiltInNames; }

// Fills a Mission from the table without reading a file, so it carries no notes. A name not in the
// table gives nothing.
std::optional<Mission> BuiltInMission(std::string_view listName) {
  for (const BuiltInEntry& entry : BuiltIns) {
    if (entry.listName != listName) continue;
    Mission mission;
    mission.builtIn = entry.campaign;
    mission.format = entry.format;
    mission.nameKey = MissionNameKey::Name;
    mission.listed = true;
    mission.loads = true;
    mission.name = std::string(entry.listName);
    mission.inGameName = mission.name.size() <= MaxInGameMissionName ? mission.name : std::string();
    if (entry.campaign == BuiltInCampaign::D2Oem) {
      // Two series of four give levels 1 to 8, so the secret level with base 5 belongs to
      // d2levb-1.rl2.
      for (const std::string_view series : {"d2leva-#.rl2", "d2levb-#.rl2"}) {
        for (std::string& level : NumberedNames(series, 4)) mission.levels.push_back(std::move(level));
      }
    } else {
      mission.levels = NumberedNames(entry.levelPattern, entry.levelCount);
    }
    // Added after the numbered names because a level's number is its place in the list:
    // saturn15.rdl becomes level 15.
    if (!entry.lastLevel.empty()) mission.levels.emplace_back(entry.lastLevel);
    for (const auto& [file, base] : entry.secrets) {
      if (!file.empty()) mission.secrets.push_back({std::string(file), base});
    }
    mission.declaredSecrets = mission.secrets.size();
    mission.briefing = std::string(entry.briefing);
    mission.ending = std::string(entry.ending);
    return mission;
  }
  return std::nullopt;
}

// ---- The screens the game plays ------------------------------------------------

namespace {
// Numbers in the table's `level` column that stand for no level: 0 for the rows shown before level
// 1, the other two for the endings. Positive numbers are levels, negative ones secret levels.
constexpr int IntroLevel = 0;
constexpr int LongEndingSet = 126;
constexpr int ShortEndingSet = 127;

// Adds one screen for each table row of `tableLevel`, in table order. `row` is a copy used as a
// template, and descent1Row is an index into the table passed in, so it fits the shareware or the
// full table accordingly.
void AddDescent1Rows(std::vector<PlayedScreen>& out, std::span<const D1BriefingScreen> table, int tableLevel,
                     PlayedScreen row) {
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (table[i].level != tableLevel) continue;
    row.scene = table[i].message;
    row.descent1Row = static_cast<int>(i);
    out.push_back(row);
  }
}

// Gives a level without any screen a row of its own. `before` is the size of `out` before its rows
// were added; scene 0 tells ViewMission that nothing is played.
void AddRowOrNothing(std::vector<PlayedScreen>& out, std::size_t before, PlayedScreen row) {
  if (out.size() > before) return;
  row.scene = 0;
  row.file.clear();
  row.descent1Row = -1;
  out.push_back(row);
}

// Rows come in the order of the campaign: each level, then the secret levels reached from it, and
// the ending last.
std::vector<PlayedScreen> Descent1Screens(const Mission& mission, bool shareware) {
  const auto table = D1BriefingScreens(shareware);
  std::vector<PlayedScreen> out;
  const std::string& file = mission.briefing;
  for (std::size_t n = 1; n <= mission.levels.size(); ++n) {
    const int level = static_cast<int>(n);
    const std::size_t before = out.size();
    const PlayedScreen row{PlayedAt::Level, level, 0, file, -1};
    if (!file.empty()) {
      // The introduction's rows carry level 1's number, so ViewMission treats them and level 1's
      // own rows as one run: a message missing in the introduction cuts short what follows.
      if (level == 1) AddDescent1Rows(out, table, IntroLevel, row);
      AddDescent1Rows(out, table, level, row);
    }
    AddRowOrNothing(out, before, row);
    for (std::size_t k = 0; k < mission.secrets.size(); ++k) {
      if (mission.secrets[k].base != level) continue;
      const std::size_t secretBefore = out.size();
      const PlayedScreen secret{PlayedAt::Secret, static_cast<int>(k + 1), 0, file, -1};
      // Secret level 1 is looked up as -1, the second as -2.
      if (!file.empty()) AddDescent1Rows(out, table, -static_cast<int>(k + 1), secret);
      AddRowOrNothing(out, secretBefore, secret);
    }
  }
  const bool shortSet = std::any_of(ShortEndingFiles.begin(), ShortEndingFiles.end(),
                                    [&](std::string_view name) { return FoldGameName(mission.ending) == name; });
  const std::size_t before = out.size();
  const PlayedScreen ending{PlayedAt::Ending, 0, 0, mission.ending, -1};
  if (!mission.ending.empty()) AddDescent1Rows(out, table, shortSet ? ShortEndingSet : LongEndingSet, ending);
  AddRowOrNothing(out, before, ending);
  return out;
}

// Descent 2 takes the level's number as the scene's number, with no table between them. Secret
// levels get a row with scene 0, as no scene is played for them.
std::vector<PlayedScreen> Descent2Screens(const Mission& mission) {
  std::vector<PlayedScreen> out;
  // The demo and the OEM version brief level 1 only, and end on scene 1.
  const bool firstOnly = mission.builtIn == BuiltInCampaign::D2Demo || mission.builtIn == BuiltInCampaign::D2Oem;
  const auto fileOr = [](const std::string& file, bool plays) { return plays ? file : std::string(); };
  for (std::size_t n = 1; n <= mission.levels.size(); ++n) {
    const int level = static_cast<int>(n);
    const bool plays = !mission.briefing.empty() && (!firstOnly || level == 1);
    out.push_back({PlayedAt::Level, level, plays ? level : 0, fileOr(mission.briefing, plays), -1});
    for (std::size_t k = 0; k < mission.secrets.size(); ++k) {
      if (mission.secrets[k].base == level) out.push_back({PlayedAt::Secret, static_cast<int>(k + 1), 0, {}, -1});
    }
  }
  const int last = static_cast<int>(mission.levels.size());
  // With 24 levels the full campaign ends on scene 24 and an added mission on scene 25, one past
  // its last level.
  const int endingScene = firstOnly ? 1 : mission.builtIn == BuiltInCampaign::D2Full ? last : last + 1;
  const bool plays = !mission.ending.empty();
  out.push_back({PlayedAt::Ending, 0, plays ? endingScene : 0, fileOr(mission.ending, plays), -1});
  return out;
}

}  // namespace

// Gives nothing for a mission that does not load, even when its briefing was found.
std::vector<PlayedScreen> PlayedScreens(const Mission& mission, bool shareware) {
  if (!mission.loads) return {};
  return mission.format == MissionFormat::Descent1 ? Descent1Screens(mission, shareware) : Descent2Screens(mission);
}

namespace {
constexpr std::size_t MaxFirstLine = 60;

// The scene's first line that shows text: not empty, not a code or a comment.
std::string FirstLineOf(std::string_view text, std::int32_t from) {
  // `from` must lie behind the scene's own "$S", which would otherwise be taken for the next scene
  // and end the search at once.
  std::size_t at = static_cast<std::size_t>(from);
  while (at < text.size()) {
    std::size_t end = text.find_first_of("\r\n", at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(at, end - at);
    // One character is skipped, so the LF of a CR LF pair shows up as an empty line, which is
    // passed over below.
    at = end + 1;
    // Tested before the blanks are removed, so a "$S" ends the scene just at the start of a line.
    if (line.starts_with("$S")) break;  // the next scene
    while (!line.empty() && IsBlank(line.front())) line.remove_prefix(1);
    if (line.empty() || line.front() == '$' || line.front() == ';') continue;
    return std::string(line.substr(0, MaxFirstLine));
  }
  return {};
}

// True when a number's digits follow `from`, after blanks and line breaks,
// as the scene search reads a number.
bool HasDigits(std::string_view text, std::int32_t from) {
  // The first character that is neither blank, line break nor sign decides: "\r\n 5" is a number,
  // "x5" is not. Reaching the end of the text means no number.
  for (std::size_t at = static_cast<std::size_t>(from); at < text.size(); ++at) {
    const char c = text[at];
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '+' || c == '-') continue;
    return c >= '0' && c <= '9';
  }
  return false;
}

// One briefing file as ViewMission needs it. `read` stays false when the file could not be read,
// and the text is kept because first lines and digits are looked up in it later.
struct FileScenes {
  bool read = false;
  std::string text;
  std::map<int, GameSceneHeader> byNumber;  // the first header of each number
  std::vector<GameSceneHeader> headers;
};

}  // namespace

// Everything from the first full stop must be the extension, so "a.b.txb" is not taken as encoded.
bool IsEncodedBriefingName(std::string_view name) {
  const std::size_t dot = name.find('.');
  return dot != std::string_view::npos && FoldGameName(name.substr(dot)) == ".txb";
}

// Joins the screens the mission plays with the scenes in its files: one row for each screen, and
// in `unplayed` the scenes no row asks for.
MissionView ViewMission(const Mission& mission, bool shareware, const MissionFileReader& read) {
  const std::int16_t editMode = mission.format == MissionFormat::Descent1 ? 1 : 2;
  std::map<std::string, FileScenes> files;
  const auto scenesOf = [&](const std::string& file) -> FileScenes& {
    // The entry is made before reading, so a file is asked for once even when reading it fails.
    // Later insertions in a std::map do not move it, so the returned reference stays valid.
    auto [found, inserted] = files.try_emplace(file);
    if (inserted) {
      if (auto text = read(file)) {
        found->second.read = true;
        found->second.text = std::move(*text);
        found->second.headers = GameSceneHeaders(found->second.text, editMode);
        for (const GameSceneHeader& header : found->second.headers) {
          // try_emplace leaves an existing entry alone, so the first header of a number wins when
          // the number is repeated.
          found->second.byNumber.try_emplace(header.number, header);
        }
      }
    }
    return found->second;
  };

  MissionView view;
  std::map<std::string, std::set<int>> played;
  bool cut = false;
  // Level -1 matches no row, so the first screen starts a new run.
  PlayedAt lastAt = PlayedAt::Ending;
  int lastLevel = -1;
  for (const PlayedScreen& screen : PlayedScreens(mission, shareware)) {
    // A Descent 1 briefing runs a level's rows until one lacks its message.
    if (screen.at != lastAt || screen.level != lastLevel) cut = false;
    lastAt = screen.at;
    lastLevel = screen.level;
    MissionRow row{screen, MissionRow::State::NothingPlayed, {}, -1};
    if (screen.scene != 0) {
      FileScenes& scenes = scenesOf(screen.file);
      // Recorded before the scene is known to exist or to be cut short, so a scene behind a gap
      // has a row and is not listed as unplayed as well.
      played[screen.file].insert(screen.scene);
      const auto header = scenes.byNumber.find(screen.scene);
      if (!scenes.read) {
        row.state = MissionRow::State::FileUnread;
      } else if (header == scenes.byNumber.end()) {
        row.state = cut ? MissionRow::State::CutShort : MissionRow::State::Missing;
        // If a Descent 1 level has three rows and the second's message is missing, they become
        // Found, Missing and CutShort. In Descent 2 `cut` stays false. A file that cannot be read
        // does not start a cut.
        cut = cut || mission.format == MissionFormat::Descent1;
      } else {
        row.state = cut ? MissionRow::State::CutShort : MissionRow::State::Found;
        // A scene that is cut short but present gets its place and first line too; a missing one
        // keeps offset -1.
        row.offset = header->second.at;
        row.firstLine = FirstLineOf(scenes.text, header->second.sceneStart);
      }
    }
    view.rows.push_back(std::move(row));
  }
  // Just the files some row asked for are in this map, so a briefing file the mission does not use
  // adds nothing here.
  for (const auto& [file, scenes] : files) {
    std::set<int> seen;
    for (const GameSceneHeader& header : scenes.headers) {
      // A number met again is never played: the first header wins.
      // The "$S" that ends the file reads as number 0; a "$S0" is a scene.
      if (header.number == 0 && !HasDigits(scenes.text, header.at + 2)) continue;
      // insert comes first because it also records the number: a repeated header is listed whether
      // or not its number is played, and a new one when no row wants it.
      if (!seen.insert(header.number).second || !played[file].contains(header.number)) {
        view.unplayed.push_back({file, header.number, header.at});
      }
    }
  }
  return view;
}

}  // namespace quillon::core
