// The mission reader's marks in words: the one table of their messages, which
// quillon-cli mission and check print. Each says what the game does with the
// mistake, as the open-source port plays it.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "core/mission.h"

namespace quillon::words {

using core::Mission;
using core::MissionMark;
using core::MissionNote;
using core::MissionRow;
using core::PlayedScreen;

inline constexpr std::array<std::pair<MissionMark, std::string_view>, 37> MissionMessages{{
    {MissionMark::NotListedNoName,
     "line 1 does not start with a name key (a comment, blank line, indent or byte-order mark first): the game "
     "does not list the mission"},
    {MissionMark::NotListedEmptyName, "the name has no value: the game does not list the mission"},
    {MissionMark::NotListedEnhancedInMsn,
     "xname, zname or !name in a .msn file: the game does not list the mission"},
    {MissionMark::ExtensibleFails, "!name mission: listed, but every load fails with \"Failed to parse mission file\""},
    {MissionMark::PathTooLong, "the path up to the mission's name is 128 characters or more: the game skips it"},
    {MissionMark::TwoDots, "a second \".\" in the file name: the game cuts the name at the first and opens"},
    {MissionMark::AnarchyOnly, "type = anarchy: the mission is hidden from New Game and listed for multiplayer only"},
    {MissionMark::NameTooLongInGame,
     "the name has 26 characters or more: the start-level menu and the game's info show an empty name"},
    {MissionMark::NameTrailingBlanks, "blanks at the end of the name (before a \";\" or the line's end) stay in it"},
    {MissionMark::IgnoredLine, "no key the game knows (indented, misspelled or invented): the game skips the line"},
    {MissionMark::UnusedKey, "a key the game does not read here: the game skips the line"},
    {MissionMark::NoBriefing, "no briefing key and no such .tex or .txb file: the mission shows no briefing"},
    {MissionMark::FileValueHasExtension,
     "the value has an extension: the game appends .tex and .txb to it, finds nothing and shows no briefing"},
    {MissionMark::FileValueNotFound,
     "neither .tex nor .txb of that name exists: the game shows no briefing, and the default is lost too"},
    {MissionMark::FileValueCut, "the value has 9 to 12 characters: the game cuts it to 8"},
    {MissionMark::FileValueIgnored, "the value has 13 characters or more: the game ignores the line"},
    {MissionMark::EndingFromStem,
     "a briefing key without an ending key: the ending is the file named after the mission, or none"},
    {MissionMark::FileIsTxt, "the file is a .txt, which the game never tries"},
    {MissionMark::FileLooseBesideMission,
     "the file lies loose beside the mission file; the game finds briefings only in the mission's HOG or the "
     "game's data"},
    {MissionMark::StemOverEight,
     "the mission's name is longer than 8 characters: the default briefing is looked up under the first 8, and "
     "the credits file cannot match"},
    {MissionMark::LevelCountIgnored,
     "num_levels without a number, with text after it, or over 127: the game ignores the line and reads the list "
     "as keys"},
    {MissionMark::SecretCountIgnored,
     "num_secrets without a number, with text after it, or over 127: the game ignores the line"},
    {MissionMark::NoLevels, "no level read: the game says \"Failed to parse mission file\""},
    {MissionMark::ListEndedEarly,
     "the list ends before its count (a blank, indented or over-long line, or the file's end)"},
    {MissionMark::ListLineLooksLikeKey,
     "a key or comment inside the list: the game reads it as a level name, a fatal error when that level is "
     "reached"},
    {MissionMark::LevelMissing,
     "the level file is neither in the mission's HOG nor beside the mission: a fatal error when it is reached"},
    {MissionMark::LinesAfterList, "a level name after the list's count: the game never plays it"},
    {MissionMark::SecretWithoutComma, "a secret level without \",\": it and every later secret level are dropped"},
    {MissionMark::SecretBadName,
     "a secret level's name is empty or over 12 characters: it and every later secret level are dropped"},
    {MissionMark::SecretBadBase,
     "a secret level's base is 0 or past the levels read so far: it and every later secret level are dropped"},
    {MissionMark::SecretsBeforeLevels, "num_secrets before num_levels: every secret level is dropped"},
    {MissionMark::SecretOnLastLevel,
     "a secret level based on the last level: finishing the last level ends the game, so it is never reached"},
    {MissionMark::SecretBaseGone,
     "a later num_levels list leaves fewer levels than this secret level's base: it is never reached"},
    {MissionMark::EnhancedWithoutHam, "an enhanced mission without its .ham file: a fatal error when it loads"},
    {MissionMark::Descent1LevelsBeyondTable, "Descent 1 plays no briefing after the 27th level"},
    {MissionMark::Descent1SecretsBeyondTable, "Descent 1 plays no briefing after the 3rd secret level"},
    {MissionMark::Descent1ShortEnding, "an ending file named ending or endsat: Descent 1 plays only its message 1"},
}};

std::string_view MessageOf(MissionMark mark);

// What a row of the mission view says of its scene.
inline constexpr std::array<std::pair<MissionRow::State, std::string_view>, 5> MissionRowMessages{{
    {MissionRow::State::Found, "found"},
    {MissionRow::State::Missing, "missing: the game shows nothing here, with no message"},
    {MissionRow::State::CutShort, "not shown: an earlier message of this level is missing, which ends its briefing"},
    {MissionRow::State::FileUnread, "the file cannot be read"},
    {MissionRow::State::NothingPlayed, "no briefing"},
}};
std::string_view MessageOf(MissionRow::State state);
// Why a level plays nothing, when the row says so.
inline constexpr std::string_view SecretLevelsPlayNothing = "Descent 2 plays no briefing for secret levels";
inline constexpr std::string_view NoFileForLevel = "the mission has no briefing file";
inline constexpr std::string_view BeyondTableForLevel = "Descent 1's table of screens has none for this level";
inline constexpr std::string_view BuiltInFirstOnly = "this campaign briefs level 1 only";
inline constexpr std::string_view UnplayedSceneMessage = "no level plays this scene";
std::string_view WhyNothingPlayed(const Mission& mission, const PlayedScreen& screen);

// "line N: " (nothing for the file as a whole), the message, and the subject
// in quotes when there is one.
std::string NoteText(const MissionNote& note);

// Where a screen plays: "level N", "secret N" or "ending".
std::string PlaceOf(const PlayedScreen& screen);
// What a row says of its scene, with why nothing plays when nothing does.
std::string StateText(const Mission& mission, const MissionRow& row);
// check --mission's line for a screen the game does not show: "level 3,
// scene 5 of FILE: " and the row's state.
std::string MissedScreenText(const Mission& mission, const MissionRow& row);

// ---- The mission view ------------------------------------------------------------

inline constexpr std::string_view MissionTitle = "Mission";
// The file dialog that chooses a mission, and its kinds of file.
inline constexpr std::string_view ChooseMissionTitle = "Choose Mission";
inline constexpr std::string_view MissionFileTypes = "Missions (*.msn *.mn2 *.MSN *.MN2)";
// "Mission - FILE".
std::string MissionWindowTitle(std::string_view fileName);
// "NAME (FILE), Descent N: L levels, briefing B, ending E".
std::string MissionCaption(const Mission& mission, std::string_view fileName);
inline constexpr std::string_view NoMissionText = "No mission: choose a mission file";
inline constexpr std::string_view MissionNotReadText = "This mission file cannot be read";
// Followed by the file's name.
inline constexpr std::string_view OtherFileText = "This screen plays from another file than the open briefing: ";
inline constexpr std::string_view NoEntryText = "The open briefing has no scene list entry for this scene";
inline constexpr std::string_view NothingToShowText = "The game shows nothing for this row";

}  // namespace quillon::words
