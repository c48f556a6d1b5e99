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

namespace quillon::core {

enum class CheckRule {
  LowerCaseScene,
  LowerCasePage,
  LowerCaseCode,
  UnknownCode,
  DollarAtLineEnd,
  Descent2Code,
  NumberFromNextLine,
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
  std::string_view message;
};

// The rules in the order a line's findings are reported. A message speaks of
// the game as the open-source port plays it, which follows the original games
// except where a message names the one it is about.
inline constexpr std::array<CheckRuleEntry, 42> CheckRules{{
    {CheckRule::LowerCaseScene, "lower-case-scene", CodeGame::Both,
     "$s in lower case starts a scene in the editor, but the game knows only $S: it drops the two "
     "characters and prints the rest of the line in the scene before"},
    {CheckRule::LowerCasePage, "lower-case-page", CodeGame::Both,
     "$p in lower case is a page break in the editor, but the game knows only $P: it drops the two "
     "characters and goes on with the same page"},
    {CheckRule::LowerCaseCode, "lower-case-code", CodeGame::Both,
     "code letter in lower case, which the game does not know: it drops the two characters and prints "
     "the rest of the line"},
    {CheckRule::UnknownCode, "unknown-code", CodeGame::Both,
     "\"$\" and a character that is no code of the game: the game drops both"},
    {CheckRule::DollarAtLineEnd, "dollar-at-line-end", CodeGame::Both,
     "\"$\" at the end of a line: the game drops it and the line break, and goes on on the same line"},
    {CheckRule::Descent2Code, "descent2-code", CodeGame::Descent1,
     "Descent 2 code, which Descent 1 does not know: it prints the rest of the line"},
    {CheckRule::NumberFromNextLine, "number-from-next-line", CodeGame::Both,
     "code without a number on its line: the game takes the number that starts the next line and drops "
     "that line"},
    {CheckRule::ColorNumber, "colour-number", CodeGame::Both,
     "colour number outside the original game's colours (2 in Descent 1, 8 in Descent 2)"},
    {CheckRule::PortColorNumber, "port-colour-number", CodeGame::Both,
     "colour number outside 1 to 7: the port clamps it to the nearest of its seven colours"},
    {CheckRule::RobotIdentifier, "robot-identifier", CodeGame::Both,
     "robot identifier outside the game's robot table"},
    {CheckRule::TabWithoutNumber, "tab-without-number", CodeGame::Both, "tab length without a number"},
    {CheckRule::CommentPrinted, "comment-printed", CodeGame::Both,
     "\";\" line that the game prints: a comment starts only right after a line break or a code's line, "
     "not on a scene's first line or after blanks"},
    {CheckRule::CommentHidden, "comment-hidden", CodeGame::Both,
     "line that the game hides as a comment: after a tab or an unknown code at the start of a line, "
     "\";\" still starts one"},
    {CheckRule::LineJoin, "line-join", CodeGame::Both,
     "\"\\\" at the end of a line: the game goes on without a line break, joining the line to the next"},
    {CheckRule::HiddenBackslash, "hidden-backslash", CodeGame::Both,
     "\"\\\" inside a line, which the game never draws"},
    {CheckRule::TextBeforePicture, "text-before-picture", CodeGame::Descent2,
     "text shown before the scene's $Z line: the game falls back to another picture"},
    {CheckRule::PictureName, "picture-name", CodeGame::Descent2,
     "$Z name that the game cannot load: it takes the whole rest of the line, blanks too, and needs a full "
     "stop, at most 8 characters before it and 13 in all"},
    {CheckRule::DefaultBox, "default-box", CodeGame::Descent2,
     "text shown before any $D or $U line of the scene: the game puts it in its default box (8, 8, 257, "
     "177), unscaled, and starts the first page 8 pixels above it"},
    {CheckRule::BoxLineShape, "box-line-shape", CodeGame::Descent2,
     "$D line without its slot, a blank, the picture name, a blank and six numbers: the game reads the "
     "missing fields from what follows"},
    {CheckRule::BoxSlot, "box-slot", CodeGame::Descent2,
     "$D or $U slot outside 0 to 59: the game's table of boxes has 60"},
    {CheckRule::UndefinedSlot, "undefined-slot", CodeGame::Descent2,
     "$U slot that no $D before it in the scene defines: the box is whatever the game's session left "
     "there"},
    {CheckRule::MarginPictureNameLength, "margin-picture-name-length", CodeGame::Descent2,
     "$D picture name longer than 12 characters"},
    {CheckRule::BitmapNameLength, "bitmap-name-length", CodeGame::Both, "$B name longer than 27 characters"},
    {CheckRule::TextureNameLength, "texture-name-length", CodeGame::Both, "$N name longer than 27 characters"},
    {CheckRule::LineTooWide, "line-too-wide", CodeGame::Both,
     "line wider than the box: the game breaks it here, mid-word, and moves down by the box's top"},
    {CheckRule::LineTooWideApproximate, "line-too-wide-approximate", CodeGame::Both,
     "line wider than the box by the fallback font's widths, approximate without the game's font: the "
     "game breaks it mid-word"},
    {CheckRule::PageEndsAtBottom, "page-ends-at-bottom", CodeGame::Both,
     "line broken at the box's right edge below its bottom: the game ends the page here and waits for a "
     "key"},
    {CheckRule::PageEndsAtBottomApproximate, "page-ends-at-bottom-approximate", CodeGame::Both,
     "line broken at the box's right edge below its bottom by the fallback font's widths, approximate "
     "without the game's font: the game ends the page there"},
    {CheckRule::BottomOverprint, "bottom-overprint", CodeGame::Both,
     "line break past the bottom of the box: the game reloads the picture and prints what follows over "
     "the page's text, from the top"},
    {CheckRule::ReloadFails, "reload-fails", CodeGame::Descent2,
     "that reload finds no picture in the box's slot (no $D or $U before it): the game closes the "
     "briefing at the next page"},
    {CheckRule::RobotCrashRisk, "robot-crash-risk", CodeGame::Both,
     "picture reload, $N, $O or $B while a spinning robot shows: the game draws the robot into an area it "
     "has dropped, and may crash"},
    {CheckRule::PageLength, "page-length", CodeGame::Both,
     "more than 2048 shown characters on the page: the game drops the rest from here on"},
    {CheckRule::SceneInsideLine, "scene-inside-line", CodeGame::Both,
     "$S does not start a line: the game finds scenes by $S and a number anywhere"},
    {CheckRule::DuplicateScene, "duplicate-scene", CodeGame::Both,
     "scene number that an earlier scene has: the game plays only the first"},
    {CheckRule::SceneNumberGap, "scene-number-gap", CodeGame::Descent1,
     "scene after a missing scene of its level's briefing: the game stops at the missing one"},
    {CheckRule::SceneNotInTable, "scene-not-in-table", CodeGame::Descent1,
     "scene number that no level of the game's table of briefing screens plays: the game never shows it"},
    {CheckRule::MissingLevelScene, "missing-level-scene", CodeGame::Descent2,
     "scene after levels that have no scene: the game shows those levels no briefing"},
    {CheckRule::SceneOverrun, "scene-overrun", CodeGame::Both,
     "scene that no $S follows: the game reads on past the end of the file"},
    {CheckRule::LineBreakCharacter, "line-break-character", CodeGame::Both,
     "character 0x8F, which an encoded file turns into a line break"},
    {CheckRule::DeletedCharacter, "deleted-character", CodeGame::Both,
     "character 0x93, which an encoded file holds as byte 13, deleted by Descent 2"},
    {CheckRule::ReadsPastEnd, "reads-past-end", CodeGame::Both,
     "code that the game reads on past the end of the file, looking for a blank or a line break"},
    {CheckRule::CodeLineWithoutLineBreak, "code-line-without-line-break", CodeGame::Both,
     "code or comment line ends the file without a line break: the game reads on past the end"},
}};

const CheckRuleEntry& EntryOf(CheckRule rule);

struct Finding {
  CheckRule rule;
  std::string scene;  // the scene list entry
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

// "scene LABEL, page N, line L: ", where a finding or a layout event stands.
std::string PlaceText(std::string_view scene, int page, int line);

// "scene LABEL, page N, line L: message".
std::string FindingText(const Finding& finding);

}  // namespace quillon::core
