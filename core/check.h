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

// What the games misread (quillon-cli words each for the modder).
enum class CheckRule {
  Descent1Code,             // "$B" or "$N" in a Descent 2 briefing
  Descent2Code,             // "$A", "$Z" or "$D" in a Descent 1 briefing
  ColorNumber,              // "$C" outside the game's 2 or 8 colours
  RobotIdentifier,          // "$R" not in the game's robot table
  TabWithoutNumber,         // "$T" with no number
  MarginWithoutPicture,     // "$D" not directly followed by "$Z"
  PictureWithoutMargin,     // "$Z" not directly preceded by "$D"
  TextBeforePicture,        // text shown before the scene's first "$Z"
  PictureName,              // a "$Z" name the game cannot take as a file name
  BitmapNameLength,         // a "$B" name over 27 characters
  TextureNameLength,        // a "$N" name over 27 characters
  MarginPictureNameLength,  // a "$D" picture name over 12 characters
  PageLength,               // over 2048 shown characters on a page
  SceneInsideLine,          // "$S" and a number within a line
  LineBreakCharacter,       // the character 0x8F, which an encoded file turns into a line break
  DeletedCharacter,         // the character 0x93, held as byte 13, which Descent 2 deletes
  SceneNumberGap,           // a Descent 1 scene number after a gap
  CodeLineWithoutLineBreak, // a code line that ends the file without a line break
};

struct CheckRuleEntry {
  CheckRule rule;
  CodeGame briefings;  // the briefings the rule applies to: Descent 1, Descent 2 or both
};

// The rules in the order a line's findings are reported.
inline constexpr std::array<CheckRuleEntry, 18> CheckRules{{
    {CheckRule::Descent1Code, CodeGame::Descent2},
    {CheckRule::Descent2Code, CodeGame::Descent1},
    {CheckRule::ColorNumber, CodeGame::Both},
    {CheckRule::RobotIdentifier, CodeGame::Both},
    {CheckRule::TabWithoutNumber, CodeGame::Both},
    {CheckRule::MarginWithoutPicture, CodeGame::Both},
    {CheckRule::PictureWithoutMargin, CodeGame::Both},
    {CheckRule::TextBeforePicture, CodeGame::Descent2},
    {CheckRule::PictureName, CodeGame::Descent2},
    {CheckRule::BitmapNameLength, CodeGame::Both},
    {CheckRule::TextureNameLength, CodeGame::Both},
    {CheckRule::MarginPictureNameLength, CodeGame::Both},
    {CheckRule::PageLength, CodeGame::Both},
    {CheckRule::SceneInsideLine, CodeGame::Both},
    {CheckRule::LineBreakCharacter, CodeGame::Both},
    {CheckRule::DeletedCharacter, CodeGame::Both},
    {CheckRule::SceneNumberGap, CodeGame::Descent1},
    {CheckRule::CodeLineWithoutLineBreak, CodeGame::Both},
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

}  // namespace quillon::core
