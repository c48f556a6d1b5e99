// Checking a briefing for what the games will misread.
//
// The editor writes whatever the user asks for, and the games read it less
// forgivingly: a code in lower case or of the other game, a colour the game
// does not have, a picture name the game cannot load, a line wider than its
// box, a page that runs past the bottom of its box, a scene the game never
// reaches. The checker reads the file as the game does (core/layout.h: the
// games' scene search, and each scene laid out from its "$S" on, the way the
// game processes it, on a 320 x 200 screen with the small font), looks at
// the briefing's lines as the editor shows them, and names every line that a
// game will read differently from what the modder meant, so that it is found
// before the mission is played.
//
// Where a finding stands is told as the editor shows it: the scene list entry,
// the page, and the line as the page box numbers it from 1. Line 0 is a line
// that no page box shows: the scene's own "$S" line on page 1, the "$P" line
// that starts a later page.
//
// What is looked at:
// - the file as the game reads it, decoded, before the editor strips its end
//   marker: every "$S" the games' scene search meets, and every scene the
//   game can play laid out from its "$S" to the "$S" that ends it, or to the
//   end of the file. A place in the file is then found in the briefing as
//   the editor holds it, where the end marker is gone;
// - the "$S" line of every scene list entry (and of a last scene line that
//   ends the text without a line break, which the list cannot show);
// - every line of every page of each entry that loads its own scene. An entry
//   that loads nothing (a level beyond the 16-bit range, a number followed by
//   other characters), or that loads a scene another "$S" line starts (a level
//   that an earlier scene already has), shows none of its own pages in the
//   editor: what the game finds in them is told on the entry's "$S" line;
// - nothing before the first scene: the games never show it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/codes.h"
#include "core/game_font.h"
#include "core/model.h"

namespace quillon::core {

enum class CheckRule {
  LowerCaseScene,
  LowerCasePage,
  LowerCaseCode,
  UnknownCode,
  DollarAtLineEnd,
  Descent2Code,
  NumberFromNextLine,
  RestOfLineDropped,
  ColorNumber,
  PortColorNumber,
  RobotIdentifier,
  TabWithoutNumber,
  CommentPrinted,
  CommentHidden,
  LineJoin,
  HiddenBackslash,
  TextBeforePicture,
  PictureName,
  DefaultBox,
  BoxLineShape,
  BoxSlot,
  UndefinedSlot,
  MarginPictureNameLength,
  BitmapNameLength,
  TextureNameLength,
  LineTooWide,
  LineTooWideApproximate,
  PageEndsAtBottom,
  PageEndsAtBottomApproximate,
  BottomOverprint,
  ReloadFails,
  RobotCrashRisk,
  PageLength,
  SceneInsideLine,
  SceneInComment,
  DuplicateScene,
  SceneNumberGap,
  SceneNotInTable,
  MissingLevelScene,
  SceneOverrun,
  LineBreakCharacter,
  DeletedCharacter,
  ReadsPastEnd,
  CodeLineWithoutLineBreak,
};

struct CheckRuleEntry {
  CheckRule rule;
  std::string_view id;  // a name for scripts: lower case words joined by "-"
  CodeGame briefings;   // the briefings the rule applies to: Descent 1, Descent 2 or both
};

// The rules in the order a line's findings are reported (each worded in
// words/findings.h).
inline constexpr std::array<CheckRuleEntry, 44> CheckRules{{
    {CheckRule::LowerCaseScene, "lower-case-scene", CodeGame::Both},
    {CheckRule::LowerCasePage, "lower-case-page", CodeGame::Both},
    {CheckRule::LowerCaseCode, "lower-case-code", CodeGame::Both},
    {CheckRule::UnknownCode, "unknown-code", CodeGame::Both},
    {CheckRule::DollarAtLineEnd, "dollar-at-line-end", CodeGame::Both},
    {CheckRule::Descent2Code, "descent2-code", CodeGame::Descent1},
    {CheckRule::NumberFromNextLine, "number-from-next-line", CodeGame::Both},
    {CheckRule::RestOfLineDropped, "rest-of-line-dropped", CodeGame::Both},
    {CheckRule::ColorNumber, "colour-number", CodeGame::Both},
    {CheckRule::PortColorNumber, "port-colour-number", CodeGame::Both},
    {CheckRule::RobotIdentifier, "robot-identifier", CodeGame::Both},
    {CheckRule::TabWithoutNumber, "tab-without-number", CodeGame::Both},
    {CheckRule::CommentPrinted, "comment-printed", CodeGame::Both},
    {CheckRule::CommentHidden, "comment-hidden", CodeGame::Both},
    {CheckRule::LineJoin, "line-join", CodeGame::Both},
    {CheckRule::HiddenBackslash, "hidden-backslash", CodeGame::Both},
    {CheckRule::TextBeforePicture, "text-before-picture", CodeGame::Descent2},
    {CheckRule::PictureName, "picture-name", CodeGame::Descent2},
    {CheckRule::DefaultBox, "default-box", CodeGame::Descent2},
    {CheckRule::BoxLineShape, "box-line-shape", CodeGame::Descent2},
    {CheckRule::BoxSlot, "box-slot", CodeGame::Descent2},
    {CheckRule::UndefinedSlot, "undefined-slot", CodeGame::Descent2},
    {CheckRule::MarginPictureNameLength, "margin-picture-name-length", CodeGame::Descent2},
    {CheckRule::BitmapNameLength, "bitmap-name-length", CodeGame::Both},
    {CheckRule::TextureNameLength, "texture-name-length", CodeGame::Both},
    {CheckRule::LineTooWide, "line-too-wide", CodeGame::Both},
    {CheckRule::LineTooWideApproximate, "line-too-wide-approximate", CodeGame::Both},
    {CheckRule::PageEndsAtBottom, "page-ends-at-bottom", CodeGame::Both},
    {CheckRule::PageEndsAtBottomApproximate, "page-ends-at-bottom-approximate", CodeGame::Both},
    {CheckRule::BottomOverprint, "bottom-overprint", CodeGame::Both},
    {CheckRule::ReloadFails, "reload-fails", CodeGame::Descent2},
    {CheckRule::RobotCrashRisk, "robot-crash-risk", CodeGame::Both},
    {CheckRule::PageLength, "page-length", CodeGame::Both},
    {CheckRule::SceneInsideLine, "scene-inside-line", CodeGame::Both},
    {CheckRule::SceneInComment, "scene-in-comment", CodeGame::Both},
    {CheckRule::DuplicateScene, "duplicate-scene", CodeGame::Both},
    {CheckRule::SceneNumberGap, "scene-number-gap", CodeGame::Descent1},
    {CheckRule::SceneNotInTable, "scene-not-in-table", CodeGame::Descent1},
    {CheckRule::MissingLevelScene, "missing-level-scene", CodeGame::Descent2},
    {CheckRule::SceneOverrun, "scene-overrun", CodeGame::Both},
    {CheckRule::LineBreakCharacter, "line-break-character", CodeGame::Both},
    {CheckRule::DeletedCharacter, "deleted-character", CodeGame::Both},
    {CheckRule::ReadsPastEnd, "reads-past-end", CodeGame::Both},
    {CheckRule::CodeLineWithoutLineBreak, "code-line-without-line-break", CodeGame::Both},
}};

const CheckRuleEntry& EntryOf(CheckRule rule);

// A finding holds places in the briefing, never a copy of its text: a
// briefing of the size limit may have tens of thousands of findings, each on
// a scene list entry whose label is most of the file.
struct Finding {
  CheckRule rule;
  TextRange scene;  // where the scene list entry's label stands in the briefing
  int page = 1;
  int line = 0;               // as the page box numbers it from 1; 0 for a line no page box shows
  std::int32_t position = 0;  // 1-based position of the line's start in the briefing
};

struct CheckOptions {
  // The game's small font; none: the program's fallback font, with which
  // line counts are exact and widths approximate.
  const GameFont* font = nullptr;
  // Descent 1: the shareware game's table of briefing screens.
  bool shareware = false;
  // The file is plain text that the game reads as its bytes are (".tex"),
  // its lines ending in CR LF: Descent 1 draws the CR of each, and a "\"
  // before it joins nothing. Otherwise it is read as Save writes it,
  // encoded, each line break one byte.
  bool plainFile = false;
  // Descent 1 briefing of a mission (.msn) that Descent 2 plays: laid out
  // as that game reads it.
  bool descent1MissionInDescent2 = false;
};

// The findings in text order (a line's findings in the order of CheckRules)
// for `file`, the file as the game reads it: decoded, its end marker not yet
// stripped (the briefing is what StripEndMarkerFrom leaves of it). `editMode`
// is 1 for Descent 1, 2 for Descent 2.
std::vector<Finding> CheckFile(std::string_view file, std::int16_t editMode, const CheckOptions& options = {});

// The same for `text`, the briefing as the readers leave it, its end marker
// stripped, taken as read from a file whose end marker stood right behind
// it: what is left at the end is what stood before the marker, a line break
// when the marker had a line of its own, or the code line it was written
// behind. (A file Save writes always ends with a line break and "$S".)
std::vector<Finding> CheckBriefing(std::string_view text, std::int16_t editMode, const CheckOptions& options = {});

// The label of the scene list entry a finding stands on, in `briefing`: for
// CheckFile the file with its end marker stripped (what a reader leaves of
// it), for CheckBriefing the text it was given.
std::string_view SceneOf(const Finding& finding, std::string_view briefing);


}  // namespace quillon::core
