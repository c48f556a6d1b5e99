// Checking a briefing for what the games will misread.
//
// The editor writes whatever the user asks for, and the games read it less
// forgivingly: a code of the other game, a colour the game does not have, a
// picture name too long for its buffer, a page longer than the game keeps, a
// character that an encoded file cannot carry. The checker goes through the
// briefing the way the editor shows it, scene list entry by entry and page by
// page, and names every line that a game will read differently from what the
// modder meant, so that it is found before the mission is played.
//
// Where a finding stands is told as the editor shows it: the scene list entry,
// the page, and the line as the page box numbers it from 1. Line 0 is the
// scene's own "$S" line, which no page box shows.
//
// What is looked at:
// - the "$S" line of every scene list entry (and of a last scene line that
//   ends the text without a line break, which the list cannot show);
// - every line of every page of each entry that loads its own scene. An entry
//   that loads nothing (a level beyond the 16-bit range, a number followed by
//   other characters), or that loads a scene another "$S" line starts (a level
//   that an earlier scene already has), shows none of its own pages in the
//   editor, so its pages are not checked;
// - nothing before the first scene: the games never show it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/codes.h"

namespace quillon::core {

enum class CheckRule {
  Descent1Code,
  Descent2Code,
  ColorNumber,
  RobotIdentifier,
  TabWithoutNumber,
  MarginWithoutPicture,
  PictureWithoutMargin,
  TextBeforePicture,
  PictureName,
  BitmapNameLength,
  TextureNameLength,
  MarginPictureNameLength,
  PageLength,
  SceneInsideLine,
  LineBreakCharacter,
  DeletedCharacter,
  SceneNumberGap,
  CodeLineWithoutLineBreak,
};

struct CheckRuleEntry {
  CheckRule rule;
  CodeGame briefings;  // the briefings the rule applies to: Descent 1, Descent 2 or both
  std::string_view message;
};

// The rules in the order a line's findings are reported.
inline constexpr std::array<CheckRuleEntry, 18> CheckRules{{
    {CheckRule::Descent1Code, CodeGame::Descent2, "Descent 1 code, which Descent 2 does not know"},
    {CheckRule::Descent2Code, CodeGame::Descent1, "Descent 2 code, which Descent 1 does not know"},
    {CheckRule::ColorNumber, CodeGame::Both, "colour number outside the game's colours"},
    {CheckRule::RobotIdentifier, CodeGame::Both, "robot identifier outside the game's robot table"},
    {CheckRule::TabWithoutNumber, CodeGame::Both, "tab length without a number"},
    {CheckRule::MarginWithoutPicture, CodeGame::Both, "$D line without a $Z line directly below it"},
    {CheckRule::PictureWithoutMargin, CodeGame::Both, "$Z line without its $D line directly above it"},
    {CheckRule::TextBeforePicture, CodeGame::Descent2,
     "text shown before the scene's $Z line: the game falls back to another picture"},
    {CheckRule::PictureName, CodeGame::Descent2,
     "$Z name is not a base name of up to 8 characters, a full stop and an extension, "
     "13 characters at most"},
    {CheckRule::BitmapNameLength, CodeGame::Both, "$B name longer than 27 characters"},
    {CheckRule::TextureNameLength, CodeGame::Both, "$N name longer than 27 characters"},
    {CheckRule::MarginPictureNameLength, CodeGame::Both, "$D picture name longer than 12 characters"},
    {CheckRule::PageLength, CodeGame::Both,
     "more than 2048 shown characters on the page: the game drops the rest from here on"},
    {CheckRule::SceneInsideLine, CodeGame::Both,
     "$S does not start a line: the game finds scenes by $S and a number anywhere"},
    {CheckRule::LineBreakCharacter, CodeGame::Both,
     "character 0x8F, which an encoded file turns into a line break"},
    {CheckRule::DeletedCharacter, CodeGame::Both,
     "character 0x93, which an encoded file holds as byte 13, deleted by Descent 2"},
    {CheckRule::SceneNumberGap, CodeGame::Descent1,
     "scene number after a gap: the game stops at the first missing number"},
    {CheckRule::CodeLineWithoutLineBreak, CodeGame::Both, "code line ends the file without a line break"},
}};

const CheckRuleEntry& EntryOf(CheckRule rule);

struct Finding {
  CheckRule rule;
  std::string scene;  // the scene list entry
  int page = 1;
  int line = 0;               // as the page box numbers it from 1; 0 for the scene's "$S" line
  std::int32_t position = 0;  // 1-based position of the line's start in the text
};

// The findings in text order (a line's findings in the order of CheckRules).
// `text` is the briefing as the readers leave it, its end marker stripped;
// `editMode` is 1 for Descent 1, 2 for Descent 2.
//
// The games read a code up to the line break after it, so a code line that
// ends the text without one is reported. The end marker that Save writes, a
// "$S" after the last line break, is gone from the stripped text: what is left
// at the end is what stood before it, a line break when the marker had a line
// of its own, or the code line it was written behind.
std::vector<Finding> CheckBriefing(std::string_view text, std::int16_t editMode);

// "scene LABEL, page N, line L: ", where a finding or a layout event stands.
std::string PlaceText(std::string_view scene, int page, int line);

// "scene LABEL, page N, line L: message".
std::string FindingText(const Finding& finding);

}  // namespace quillon::core
