// The vocabulary of "$" codes: how each code is written, what its parameter is,
// which game accepts it, and the names the games give to colours, robots,
// bitmaps and pictures. Recognition, the code dialogs, the insert-code chooser
// and the checker all read these tables.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace quillon::core {

// Which game version accepts a code.
enum class CodeGame { Both, Descent1, Descent2 };

struct Code {
  char letter;                 // the code letter, lower case; matched without regard to case
  std::string_view written;    // how the system writes the code, before its parameter
  std::string_view parameter;  // what follows the written form
  std::string_view meaning;    // as the user interface names it
  CodeGame game;
};

// In the order recognition compares the letters: c, f, t, s, p, r, b, n, a, z, d.
inline constexpr std::array<Code, 11> Codes{{
    {'c', "$C", "colour number, 1-based: 2 colours in Descent 1, 8 in Descent 2", "Color",
     CodeGame::Both},
    {'f', "$F", "none", "Flashing Cursor", CodeGame::Both},
    {'t', "$T", "a blank and the tab length in decimal (a negative length: its minus sign instead of "
     "the blank); 45 is offered", "Tab Length", CodeGame::Both},
    {'s', "$S", "level number in decimal", "start of a scene", CodeGame::Both},
    {'p', "$P", "none", "Page Break", CodeGame::Both},
    {'r', "$R", "Descent 1: robot number 0 to 23; Descent 2: letter A to U or W to Y",
     "Robot Animation", CodeGame::Both},
    {'b', "$B", "bitmap file name without its extension", "Picture", CodeGame::Descent1},
    {'n', "$N", "name of an animated texture; Door13 is offered", "Animated Texture",
     CodeGame::Descent1},
    {'a', "$A", "none", "$A (Unkown)", CodeGame::Descent2},
    {'z', "$Z", "picture file name with its extension", "Background", CodeGame::Descent2},
    {'d', "$D1", "a blank, the picture file name, \" 0 3 \", then the left, top, right and "
     "bottom margins, separated by single blanks",
     "margins of the text on the background picture", CodeGame::Descent2},
}};

// What a line holds, by its first two characters.
struct CodeLine {
  enum class Kind {
    PlainText,     // the line does not start with "$"
    Known,         // "$" and one of the letters of Codes
    Unrecognised,  // "$" alone, or "$" and another character
  };
  Kind kind = Kind::PlainText;
  const Code* code = nullptr;  // with Known
};

// Recognises the code of one line, given without its line break.
CodeLine RecognizeCode(std::string_view line);

// The game of a code, as the warnings of Edit Code and the checker see it:
// true when `code` belongs only to the other game of `editMode` (1 or 2).
bool IsOtherGameCode(const Code& code, std::int16_t editMode);

// Colour names in option order; colour number n is entry n - 1.
// Mode 1 has two colours, every other mode the eight of Descent 2.
std::span<const std::string_view> ColorNames(std::int16_t editMode);

// Robot names in list order; each table has 24 entries.
std::span<const std::string_view> RobotNames(std::int16_t editMode);

// The identifier the robot at list position `position` is written with:
// Descent 1 its position in decimal, Descent 2 a letter, A to U then W to Y.
std::string RobotIdentifier(std::int16_t editMode, int position);

// The list position that the identifier of an existing robot code selects.
struct RobotSelection {
  std::optional<int> position;  // none: nothing is selected
  bool failure = false;         // the number cannot be a list position (a Descent 1 number
                                // outside 0 to 23 other than -1, a Descent 2 code with no
                                // third character)
};
RobotSelection RobotPositionOfCode(std::int16_t editMode, std::string_view codeLine);

// The colour option that an existing colour code selects, when it is valid.
std::optional<int> ColorOptionOfCode(std::int16_t editMode, std::string_view codeLine);

// Background bitmaps (Descent 1 "$B") and pictures (Descent 2 "$Z") offered.
inline constexpr std::array<std::string_view, 10> BitmapNames{
    "lev01ter.bbm", "earth.bbm",  "earth2.bbm", "moon01.bbm", "moon02.bbm",
    "moon03.bbm",   "moon04.bbm", "empty.bbm",  "sun.bbm",    "endguy.bbm"};
inline constexpr std::array<std::string_view, 6> PictureNames{
    "descent.pcx", "menu.pcx", "end01.pcx", "scores.pcx", "map.pcx", "stars.pcx"};

// True when the two texts are equal without regard to the case of ASCII letters.
bool EqualsNoCase(std::string_view a, std::string_view b);

}  // namespace quillon::core
