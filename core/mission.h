// A mission file (.msn for Descent 1, .mn2 for Descent 2) as the games read
// it, and the briefing screens each of its levels plays, in the order the
// game plays them.
//
// The games read a mission file twice: a listing pass that looks at its
// first two lines only (the name, and whether it is for anarchy games), and
// a load pass, when the mission is chosen, that reads every line again for
// the briefing, the ending and the level lists. Keys are case-blind prefixes
// at column 0, a value starts after the first "=", and a line that matches
// no key is skipped without a word, so most mistakes in these files are
// silent in the game: the reader keeps each one as a mark, with its line.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quillon::core {

// What the games keep of a mission file.
inline constexpr std::size_t MaxMissionLevels = 127;
inline constexpr std::size_t MaxMissionSecrets = 127;
inline constexpr std::size_t MaxLevelNameLength = 12;
// The in-game copy of a mission's name holds this many characters and is
// empty for a longer name. (The list shows 75, more than line 1's buffer
// leaves after "name=".)
inline constexpr std::size_t MaxInGameMissionName = 25;
// A briefing or ending value is cut to this many characters, and a value
// this long or longer (MaxBriefingValue) is ignored.
inline constexpr std::size_t BriefingStemLength = 8;
inline constexpr std::size_t MaxBriefingValue = 12;
// The load pass reads a line into this many characters; the rest of a longer
// line is read as the next line.
inline constexpr std::size_t MaxMissionLineLength = 4095;
// The listing pass reads line 1 and line 2 into smaller buffers.
inline constexpr std::size_t MaxListingLine1 = 78;
inline constexpr std::size_t MaxListingLine2 = 62;
// The game skips a mission whose path up to the stem's end is this long.
inline constexpr std::size_t MaxMissionPathLength = 128;

enum class MissionFormat { Descent1, Descent2 };

// The key of line 1: plain "name", or one of Descent 2's enhanced forms.
enum class MissionNameKey { None, Name, XName, ZName, BangName };

// The campaigns that come with the games; the add-on missions are None.
enum class BuiltInCampaign { None, D1Full, D1Oem, D1Shareware, D2Full, D2Oem, D2Demo };

// Every mistake the reader notes, each with the game's way of handling it.
enum class MissionMark {
  // The listing pass.
  NotListedNoName,         // line 1 starts with no name key (a comment, blank line, BOM or indent first)
  NotListedEmptyName,      // the name key has no value
  NotListedEnhancedInMsn,  // xname, zname or !name in a .msn file
  ExtensibleFails,         // !name: listed, but every load fails to parse
  PathTooLong,             // the path up to the stem's end reaches the game's limit: not listed
  TwoDots,                 // a second "." in the name: the game opens <stem>.msn or .mn2 instead
  AnarchyOnly,             // type = anarchy on line 2: hidden from New Game
  NameTooLongInGame,       // 26 characters or more: the in-game name is empty
  NameTrailingBlanks,      // blanks before the ";" or the line's end stay in the name
  // Lines the load pass skips.
  IgnoredLine,           // no key matches (indented, misspelled, invented): skipped silently
  UnusedKey,             // a key the game has no use for there (hog, type after line 2, name after line 1)
  // The briefing and ending.
  NoBriefing,                // no briefing key, and no <stem>.tex or .txb: the mission shows no briefing
  FileValueHasExtension,     // "briefing = foo.txb": looked up as foo.txb.tex and foo.txb.txb
  FileValueNotFound,         // neither <value>.tex nor <value>.txb exists: the file is none, the default lost
  FileValueCut,              // 9 to 12 characters: cut to 8
  FileValueIgnored,          // 13 characters or more: line ignored, the earlier value kept
  EndingFromStem,            // a briefing key without an ending key: the ending is the stem's file
  FileIsTxt,                 // a .txt of that name exists, which the game never tries
  FileLooseBesideMission,    // a file of that name lies loose beside the mission, where the game never looks
  StemOverEight,             // the default briefing is looked up under the stem's first 8 characters
  // The level and secret lists.
  LevelCountIgnored,         // num_levels without a number, with trailing text, or over 127: line ignored
  SecretCountIgnored,        // num_secrets likewise
  NoLevels,                  // no level read: "Failed to parse mission file"
  ListEndedEarly,            // the list ends before its count: a blank, indented or over-long line, or the end
  ListLineLooksLikeKey,      // a line in a list that reads as a key or a comment, taken as a level name
  LevelMissing,              // a level file found neither in the mission HOG nor beside the mission
  LinesAfterList,            // a line after the list that looks like a level name: never played
  SecretWithoutComma,        // a secret line without ",": it and every later secret dropped
  SecretBadName,             // a secret name empty or over 12 characters: dropped with every later one
  SecretBadBase,             // a base of 0 or over the levels read so far: dropped with every later one
  SecretsBeforeLevels,       // num_secrets before num_levels: every base is out of range
  SecretOnLastLevel,         // Descent 1: a secret level based on the last level is never reached
  SecretBaseGone,            // a later num_levels left fewer levels than the secret's base: never reached
  EnhancedWithoutHam,        // xname or zname without <stem>.ham: fatal error when the mission loads
  // What the game plays.
  Descent1LevelsBeyondTable, // Descent 1: levels after the 27th get no briefing
  Descent1SecretsBeyondTable,// Descent 1: secret levels after the 3rd get no briefing
  Descent1ShortEnding,       // Descent 1 ending file named ending or endsat: only message 1 plays
};

struct MissionNote {
  MissionMark mark;
  int line = 0;          // 1-based; 0 for the file as a whole
  std::string subject;   // the value, file or name the mark is about
  friend bool operator==(const MissionNote&, const MissionNote&) = default;
};

struct SecretLevel {
  std::string file;
  int base = 0;  // the level it is reached from, 1-based
  friend bool operator==(const SecretLevel&, const SecretLevel&) = default;
};

// Where the games look for the briefing, the ending and the level files. The
// reader asks; the caller answers from the mission HOG, the game's data and
// the mission's folder (or, in tests, from a list of names).
struct MissionLookup {
  // The name as found at the root of the game's search path (mission HOG
  // first), in any letter case; nothing when it is not there.
  std::function<std::optional<std::string>(std::string_view name)> inSearchPath;
  // True when a file of that name (in any letter case) lies beside the
  // mission file.
  std::function<bool(std::string_view name)> besideMission;
};

struct Mission {
  std::string fileName;   // as given, without its folder
  std::string stem;       // the name up to its first "."
  MissionFormat format = MissionFormat::Descent1;
  BuiltInCampaign builtIn = BuiltInCampaign::None;
  MissionNameKey nameKey = MissionNameKey::None;
  bool listed = false;       // the listing pass shows it
  bool loads = false;        // the load pass reads at least one level
  bool anarchyOnly = false;
  std::string name;          // as the list takes it, trailing blanks kept
  std::string inGameName;    // empty for a name of 26 characters or more
  std::vector<std::string> levels;
  std::vector<SecretLevel> secrets;
  std::size_t declaredSecrets = 0;  // the count of the last num_secrets read
  // The files the game will use, in the case found; empty for none.
  std::string briefing;
  std::string ending;
  bool briefingKey = false;  // the file has a briefing line the game took
  bool endingKey = false;
  std::vector<MissionNote> notes;

  bool Has(MissionMark mark) const;
};

// The name the listing and load passes take for a file: its stem and
// format, and the file the game opens when the mission is chosen.
struct MissionFileName {
  std::string stem;
  MissionFormat format = MissionFormat::Descent1;
  std::string opened;  // <stem>.msn or <stem>.mn2
};
MissionFileName ReadMissionFileName(std::string_view fileName);

// Reads the mission file `bytes` named `path` as the games read it.
Mission ReadMission(std::string_view path, std::string_view bytes, const MissionLookup& lookup);

// True when the game, loading the mission file `bytes` named `path`, takes
// its briefing or its ending from a file of the stem `stem` (<stem>.tex or
// .txb, in any letter case) and from no other: the preview's way of telling
// whether a briefing belongs to a mission file beside it. The mission is read
// exactly as above, so a file the game does not list, an indented key, or a
// value it cuts or ignores counts as the game counts it.
bool MissionPlaysBriefingStem(std::string_view path, std::string_view bytes, std::string_view stem);

// The campaigns that come with the games, by the names they are listed
// under ("Descent: First Strike", "Destination Saturn", "Descent Demo",
// "D2 Destination:Quartzon", "Descent 2 Demo"). Descent 2's full campaign is
// read from its d2.mn2 like any mission file; none for any other name.
std::optional<Mission> BuiltInMission(std::string_view listName);
std::span<const std::string_view> BuiltInMissionNames();

// ---- The screens the game plays ----------------------------------------------

enum class PlayedAt { Level, Secret, Ending };

// One screen of the game's briefings: the scene (message) number it plays
// from which file, at which level.
struct PlayedScreen {
  PlayedAt at = PlayedAt::Level;
  int level = 0;         // 1-based; for a secret level its number (1 for secret -1)
  int scene = 0;         // the "$S" number; 0 when this level plays nothing
  std::string file;      // the briefing or ending file; empty when the level plays nothing
  int descent1Row = -1;  // Descent 1: the row of the table of screens it is shown on
  friend bool operator==(const PlayedScreen&, const PlayedScreen&) = default;
};

// Every screen in the game's order: each level's (for Descent 1 the intro
// messages before level 1's, and each secret level after its base), then the
// ending. A level that plays nothing has one row with scene 0. `shareware`:
// Descent 1's shareware table of screens.
std::vector<PlayedScreen> PlayedScreens(const Mission& mission, bool shareware);

// ---- The mission view --------------------------------------------------------

struct MissionRow {
  enum class State {
    Found,          // the file has the scene
    Missing,        // the file lacks the scene: nothing is shown for it
    CutShort,       // Descent 1: an earlier row of the level lacks its scene, which ends the briefing there
    FileUnread,     // the file could not be read
    NothingPlayed,  // the level plays no briefing screen
  };
  PlayedScreen screen;
  State state = State::NothingPlayed;
  std::string firstLine;  // the scene's first line of text
  std::int32_t offset = -1;  // where the scene's "$S" stands in its file, 0-based
};

struct UnplayedScene {
  std::string file;
  int scene = 0;
  std::int32_t offset = 0;
  friend bool operator==(const UnplayedScene&, const UnplayedScene&) = default;
};

struct MissionView {
  std::vector<MissionRow> rows;
  std::vector<UnplayedScene> unplayed;  // scenes of the mission's files that no row plays, in file order
};

// The text of a briefing or ending file as the game reads it (decoded for
// .txb, as it is for .tex), nothing when it cannot be read.
using MissionFileReader = std::function<std::optional<std::string>(const std::string& file)>;

// The mission's screens with what its files hold for them: for each row the
// scene found as the game's scene search finds it, and its first line of
// text; and the scenes nothing plays.
MissionView ViewMission(const Mission& mission, bool shareware, const MissionFileReader& read);

// True when the game reads a briefing file of this name as encoded: its
// extension, after the first ".", is txb.
bool IsEncodedBriefingName(std::string_view name);

}  // namespace quillon::core
