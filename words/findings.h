// The checker's findings in words: the one table of its messages, which
// quillon-cli check prints and the editor shows beside the page box, and the
// place of a finding or a layout event as the editor shows the page.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "core/check.h"

namespace quillon::words {

using core::CheckRule;
using core::Finding;

// One message for each rule of CheckRules. A message speaks of the game
// as the open-source port plays it, which follows the original games except
// where a message names the one it is about.
inline constexpr std::array<std::pair<CheckRule, std::string_view>, 44> CheckMessages{{
    {CheckRule::LowerCaseScene,
     "$s in lower case starts a scene in the editor, but the game knows only $S: it drops the two "
     "characters and prints the rest of the line in the scene before"},
    {CheckRule::LowerCasePage,
     "$p in lower case is a page break in the editor, but the game knows only $P: it drops the two "
     "characters and goes on with the same page"},
    {CheckRule::LowerCaseCode,
     "code letter in lower case, which the game does not know: it drops the two characters and prints "
     "the rest of the line"},
    {CheckRule::UnknownCode, "\"$\" and a character that is no code of the game: the game drops both"},
    {CheckRule::DollarAtLineEnd,
     "\"$\" at the end of a line: the game drops it and the line break, and goes on on the same line"},
    {CheckRule::Descent2Code, "Descent 2 code, which Descent 1 does not know: it prints the rest of the line"},
    {CheckRule::NumberFromNextLine,
     "code without a number on its line: the game takes the number that starts the next line and drops "
     "that line"},
    {CheckRule::RestOfLineDropped, "the game drops the rest of this line"},
    {CheckRule::ColorNumber,
     "colour number outside the original game's colours (2 in Descent 1, 8 in Descent 2)"},
    {CheckRule::PortColorNumber,
     "colour number outside 1 to 7: the port clamps it to the nearest of its seven colours"},
    {CheckRule::RobotIdentifier, "robot identifier outside the game's robot table"},
    {CheckRule::TabWithoutNumber, "tab length without a number"},
    {CheckRule::CommentPrinted,
     "\";\" line that the game prints: a comment starts only right after a line break or a code's line, "
     "not on a scene's first line or after blanks"},
    {CheckRule::CommentHidden,
     "line that the game hides as a comment: after a tab or an unknown code at the start of a line, "
     "\";\" still starts one"},
    {CheckRule::LineJoin,
     "\"\\\" at the end of a line: the game goes on without a line break, joining the line to the next"},
    {CheckRule::HiddenBackslash, "\"\\\" inside a line, which the game never draws"},
    {CheckRule::TextBeforePicture,
     "text shown before the scene's $Z line: the game falls back to another picture"},
    {CheckRule::PictureName,
     "$Z name that the game cannot load: it takes the whole rest of the line, blanks too, and needs a full "
     "stop, at most 8 characters before it and 13 in all"},
    {CheckRule::DefaultBox,
     "text shown before any $D or $U line of the scene: the game puts it in its default box (8, 8, 257, "
     "177), unscaled, and starts the first page 8 pixels above it"},
    {CheckRule::BoxLineShape,
     "$D line without its slot, a blank, the picture name, a blank and six numbers: the game reads the "
     "missing fields from what follows"},
    {CheckRule::BoxSlot, "$D or $U slot outside 0 to 59: the game's table of boxes has 60"},
    {CheckRule::UndefinedSlot,
     "$U slot that no $D before it in the scene defines: in a fresh game it is an empty box at (0, 0) "
     "without a picture, where every character breaks the line and a reload closes the briefing"},
    {CheckRule::MarginPictureNameLength, "$D picture name longer than 12 characters"},
    {CheckRule::BitmapNameLength, "$B name longer than 27 characters"},
    {CheckRule::TextureNameLength, "$N name longer than 27 characters"},
    {CheckRule::LineTooWide,
     "line wider than the box: the game breaks it here, mid-word, and moves down by the box's top"},
    {CheckRule::LineTooWideApproximate,
     "line wider than the box by the fallback font's widths, approximate without the game's font: the "
     "game breaks it mid-word"},
    {CheckRule::PageEndsAtBottom,
     "line broken at the box's right edge below its bottom: the game ends the page here and waits for a "
     "key"},
    {CheckRule::PageEndsAtBottomApproximate,
     "line broken at the box's right edge below its bottom by the fallback font's widths, approximate "
     "without the game's font: the game ends the page there"},
    {CheckRule::BottomOverprint,
     "line break past the bottom of the box: the game reloads the picture and prints what follows over "
     "the page's text, from the top"},
    {CheckRule::ReloadFails,
     "that reload finds no picture in the box's slot: the game closes the briefing, and nothing after "
     "this line break is shown"},
    {CheckRule::RobotCrashRisk,
     "picture reload, $N, $O or $B while a spinning robot shows: the game draws the robot into an area it "
     "has dropped, and may crash"},
    {CheckRule::PageLength, "more than 2048 shown characters on the page: the game drops the rest from here on"},
    {CheckRule::SceneInsideLine, "$S does not start a line: the game finds scenes by $S and a number anywhere"},
    {CheckRule::SceneInComment,
     "$S inside a comment ends the scene here in the editor, but the game, showing the scene, skips the "
     "comment and goes on with the lines after it"},
    {CheckRule::DuplicateScene, "scene number that an earlier scene has: the game plays only the first"},
    {CheckRule::SceneNumberGap,
     "scene after a missing scene of its level's briefing: the game stops at the missing one"},
    {CheckRule::SceneNotInTable,
     "scene number that no level of the game's table of briefing screens plays: the game never shows it"},
    {CheckRule::MissingLevelScene,
     "scene after levels that have no scene: the game shows those levels no briefing"},
    {CheckRule::SceneOverrun, "scene that no $S follows: the game reads on past the end of the file"},
    {CheckRule::LineBreakCharacter, "character 0x8F, which an encoded file turns into a line break"},
    {CheckRule::DeletedCharacter,
     "character 0x93, which an encoded file holds as byte 13, deleted by Descent 2"},
    {CheckRule::ReadsPastEnd,
     "code that the game reads on past the end of the file, looking for a blank or a line break"},
    {CheckRule::CodeLineWithoutLineBreak,
     "code or comment line ends the file without a line break: the game reads on past the end"},
}};

std::string_view MessageOf(CheckRule rule);

// "scene LABEL, page N, line L: ", where a finding of the checker or an event
// of the layout stands, as the editor shows the page.
std::string PlaceText(std::string_view scene, int page, int line);

// "scene LABEL, page N, line L: message", for a finding of `briefing`.
std::string FindingText(const Finding& finding, std::string_view briefing);

// The count of the findings in the whole briefing as the main window shows
// it, short for the little room it has: "N found".
std::string FoundText(std::size_t count);

// The caption of the list of the findings: "Findings: N in the briefing".
std::string FindingsCaption(std::size_t count);

// The tool's count of findings: "1 finding", "2 findings".
std::string FindingsCount(std::size_t count);

// What check says of a file it could not read, and its last line for
// several files: "3 files: 2 findings in 1 file" and, for files not read,
// ", 1 file not read".
inline constexpr std::string_view NotReadText = "not read";
std::string CheckSummary(std::size_t files, std::size_t findings, std::size_t filesWithFindings, std::size_t unread);

}  // namespace quillon::words
