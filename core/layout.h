// A briefing page as the game puts it on the screen.
//
// The preview draws it, the command-line tool prints it and the checker
// judges it, so the one set of rules by which the games read a scene and
// place its characters lives here: the "$" codes as the game processes them
// (which differ from how the editor recognises a code line), comments, line
// joins, tabs, the line advance, the right-edge break, the bottom of the box,
// the 2048-character page, the Descent 1 table of screens and the Descent 2
// boxes. One pass over the scene up to the end of the page asked for: the
// pages before it are run for the state they leave (colour, tab stop,
// cursor, animation, boxes), and only the asked page's characters are kept.
//
// Offsets are 0-based indexes into the scene text as the editor holds it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/game_font.h"
#include "core/screen_tables.h"

namespace quillon::core {

struct LayoutRequest {
  // The scene as the editor holds it: its "$S" header line first, CR LF line
  // ends, up to the next scene's "$S" (which the end of this text stands for).
  std::string_view sceneText;
  // The editor's page, 1-based, pages separated by "$P" as FindPage finds them.
  int page = 1;
  std::int16_t editMode = 2;  // 1 Descent 1, 2 Descent 2
  // The scene's number: in Descent 1 the message that picks the table row,
  // in Descent 2 the level, whose box slot a bottom reload looks up.
  int sceneNumber = 1;
  int screenWidth = DesignWidth;
  int screenHeight = DesignHeight;
  bool shareware = false;  // Descent 1: the shareware game's table
  // Descent 1: the table row the scene is shown on, when not D1RowOfScene's
  // (the shareware game shows message 10 on two rows).
  std::optional<int> d1Row;
  // Every page of the scene in one pass, `page` aside: the characters,
  // screens and events from the scene's start to the "$S" that ends it (or to
  // the end of the text). The checker lays out a scene this way, with the
  // text running on to the end of the file, so that where the game stops
  // reading is where the engine stops.
  bool wholeScene = false;
  bool descent1MissionInDescent2 = false;  // a Descent 1 mission played by the Descent 2 game
  // The file the game reads is plain text (".tex"), its bytes as the editor
  // holds them, CR LF pairs included; otherwise it is encoded (".txb"), as
  // Save writes it, each CR LF pair one LF byte.
  bool plainFile = false;
};

// One character the game stores for drawing. The glyph is drawn with its top
// left at (x + 1, y): the game keeps the pen position and draws one pixel to
// its right.
struct LaidOutCharacter {
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t offset = 0;    // where it came from in the scene text
  std::uint16_t screen = 0;   // index into PageLayout::screens
  std::uint8_t byte = 0;
  std::uint8_t color = 1;     // the colour number, 1 to 7, after clamping
  bool clamped = false;       // the "$C" in force named a number outside 1 to 7
};

// Where the box in force came from.
enum class BoxSource {
  D1Table,    // the Descent 1 table row `row`
  D2Default,  // Descent 2's box of slot 0, unscaled, before any "$D" or "$U"
  D2Define,   // the "$D" line at `offset` (which defined slot `slot`)
  D2Use,      // the "$U" line at `offset`, selecting slot `slot` defined at `definedAt`
  None,       // a Descent 1 scene that no table row plays: the whole screen stands in
};

struct BoxInForce {
  BriefingBox box;
  BoxSource source = BoxSource::None;
  int row = -1;                // D1Table
  int slot = -1;               // D2: the slot in force
  std::int32_t offset = -1;    // D2Define, D2Use: the code line
  std::int32_t definedAt = -1; // D2Use: the "$D" line of the slot, -1 for the default slot 0
                               // or a slot no "$D" defined (then an empty box at (0, 0))
};

enum class BackgroundSource {
  None,         // Descent 2 before any picture was loaded
  TableRow,     // Descent 1: the table row's image
  Picture,      // Descent 2: the "$Z" line at `offset`
  Fallback,     // Descent 2: text shown, or a page ended, before the scene's first "$Z"
  BoxSlot,      // Descent 2: the reload at the box's bottom took the slot's picture
  FailedReload, // Descent 2: the reload found no picture in the slot
};

struct Background {
  std::string name;  // as the game names it; PictureCandidates gives the files to try
  BackgroundSource source = BackgroundSource::None;
  std::int32_t offset = -1;
};

enum class RobotKind {
  None,
  Spinning,  // Descent 1 "$R n", Descent 2's rotating-robot directive: a polygon model
  Movie,     // Descent 2 "$R c": the movie RB<c>.MVE
};

struct Robot {
  RobotKind kind = RobotKind::None;
  int number = 0;      // Spinning: the robot type
  char movie = 0;      // Movie: the character c of RB<c>.MVE
  BriefingBox place;   // Spinning: its box; Movie: its top left (w and h 0)
  bool groupaPalette = false;  // the directive also loads palette groupa.256
  std::int32_t offset = -1;
};

// A "$B" picture (the file name.bbm) or a "$N"/"$O" animation (the game
// bitmaps name#0, name#1, ...).
enum class PictureKind {
  None,
  Bitmap,      // "$B": a still picture
  Bounce,      // "$N": frames 0 to 14 forward and back
  Loop,        // "$O": frames 0 to 10 looping
};

struct PlacedPicture {
  PictureKind kind = PictureKind::None;
  std::string name;
  int x = 0;
  int y = 0;
  std::int32_t offset = -1;
};

// The flashing cursor: when a game page ends with it on, "_" is drawn at
// (x, y) (no extra pixel), blinking between `color` and EraseColorEntry.
struct Cursor {
  bool on = false;
  int x = 0;
  int y = 0;
  std::uint8_t color = 1;
};

// How a game page (one screenful the game shows before it waits for a key)
// that this editor page shows began.
enum class ScreenStart {
  SceneStart,  // the scene's first page
  PageCode,    // a "$P" the game processed, at `offset`
  BottomWrap,  // a right-edge break passed the box's bottom: the game paused; it goes on at `offset`
  Continues,   // the editor page starts inside a game page (its "$P" was not one the
               // game processes): `charactersBefore` characters of earlier text share it
};

struct GameScreen {
  ScreenStart start = ScreenStart::SceneStart;
  std::int32_t offset = 0;
  std::size_t firstCharacter = 0;  // index into PageLayout::characters
  int charactersBefore = 0;
};

// What a writer must know about. Each event stands at an offset of the page
// and carries numbers whose meaning the kind gives.
enum class LayoutEventKind {
  RightEdgeBreak,     // the character at offset took x past the box's right edge: x returns
                      // to the left, y moves down by the box's top (x: the pen, y: the new y)
  PageEndsAtBottom,   // that break took y past the box's bottom: the game pauses and goes on
                      // with a new page at `value` (y: the y that passed)
  BottomOverprint,    // the line break at offset took y past the box's bottom: the background
                      // is reloaded and the text goes on at the top over the old (y: that y)
  ReloadFails,        // Descent 2: that reload looked in an empty slot, or one whose "$D" named
                      // no picture (value: the slot): the briefing closes, nothing after this
                      // line break is shown, and the layout ends here
  RobotCrashRisk,     // a reload, "$N", "$O" or "$B" with a spinning robot shown: the game
                      // draws it into an area it has dropped
  CharactersDropped,  // the game page holds 2048 characters: from the one at offset on,
                      // `value` characters on it are dropped
  TextBeforeZ,        // Descent 2: a character shown before the scene's first "$Z": the game
                      // loads its fallback picture
  DefaultBox,         // Descent 2: the scene's first character, shown in the unscaled default
                      // box (no "$D" or "$U" before it), at (x, y)
  CursorOnAtEnd,      // a game page ends with the cursor on: "_" at (x, y); offset: the "$F"
                      // that turned it on when it is on this page, else the page's start
  NumberFromNextLine, // a code with no number on its line took the next line's number and
                      // the rest of that line (value: the number)
  PictureNotLoaded,   // Descent 2: the "$Z" name is no base of up to 8, a full stop and an
                      // extension, 13 in all: nothing loads (value: the name's length)
  BoxNameTooLong,     // Descent 2: the "$D" picture name is over 12 characters (value: its length)
  SlotOutOfRange,     // Descent 2: "$D" or "$U" names a slot outside 0 to 59 (value: the slot)
  UndefinedSlot,      // Descent 2: "$U" names a slot no "$D" defined (value: the slot)
  UnknownCode,        // "$" and a character the game does not know: both vanish (value: it)
  TimingDependent,    // "$$" or "$;": when the character is not yet due, the game reads its
                      // second character again, which may start a code
  ReadsIntoNextScene, // a code or comment reads to a line break that this scene does not have
  ContinuesScreen,    // the editor page starts inside a game page (value: the characters
                      // of earlier text already on it)
  ColorClamped,       // a "$C" outside 1 to 7, which the game clamps (value: the number read)
  Comment,            // a ";" the game takes for a comment: it hides the rest of its line
  Backslash,          // a backslash, never drawn; a line break right after it joins the lines
  BoxLineShape,       // Descent 2: the "$D" line does not hold a slot number, a blank, a picture
                      // name up to a blank and six numbers each after one character: the game
                      // reads its fields from what follows
  RestOfLineDropped,  // the rest of the line after "$C", "$T", Descent 1's "$R" or "$U" and its
                      // number, or of a "$P" or "$F" line, holds more than blanks: the game
                      // drops it unread
};

// The kind's name for scripts, as the enumerator is spelled ("RightEdgeBreak").
std::string_view LayoutEventName(LayoutEventKind kind);

struct LayoutEvent {
  LayoutEventKind kind;
  std::int32_t offset = 0;
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t value = 0;
};

struct PageLayout {
  // The editor page's range in the scene text, [pageStart, pageEnd).
  std::int32_t pageStart = 0;
  std::int32_t pageEnd = 0;
  bool highResolution = false;
  std::vector<LaidOutCharacter> characters;
  // The game pages this editor page shows, in order; characters[i].screen
  // indexes them.
  std::vector<GameScreen> screens;
  std::vector<LayoutEvent> events;
  // The state at the page's end.
  BoxInForce box;
  int tabStop = 0;  // as "$T" gave it; TabPixels(font, tabStop) right of the box's left
  Background background;
  Robot robot;
  PlacedPicture bitmap;     // "$B"
  PlacedPicture animation;  // "$N" or "$O"
  Cursor cursor;
  int x = 0;  // the pen
  int y = 0;
  // The page's end is the end of a game page ("$P" or the scene's end), where
  // the game waits and, with the cursor on, draws it.
  bool endsGamePage = false;
  // The offset of the "$S" the game ended the scene at, -1 when the text ran
  // out first (or, for one page, ended before the scene did).
  std::int32_t sceneEnd = -1;
  // Descent 2: the line break after which the game closes the briefing, its
  // reload at the box's bottom having failed; -1 when it does not.
  std::int32_t briefingClosesAt = -1;
};

// Lays out page `request.page` of the scene with `font`. A page outside 1
// to the scene's page count gives an empty layout.
PageLayout LayOutPage(const LayoutRequest& request, const GameFont& font);

// The same into `layout`, whose vectors keep their room for the next call.
void LayOutPage(const LayoutRequest& request, const GameFont& font, PageLayout& layout);

// True when the game of `editMode` acts on "$" followed by `letter`: the
// codes' letters in upper case, and "$" and ";". Any other character after a
// "$" is dropped with it.
bool GameKnowsCode(std::int16_t editMode, char letter);

}  // namespace quillon::core
