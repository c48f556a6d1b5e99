// The vocabulary of "$" codes: how each code is written, what its parameter is,
// which game accepts it and how it is made and edited, and what the games
// number their colours and robots by (dialogs/names.h holds their names).
// Recognition, the code dialogs, the insert-code chooser, Edit Code, the scene
// and page model and the checker all read these tables.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace quillon::core {

// Which game version accepts a code.
enum class CodeGame { Both, Descent1, Descent2 };

// How a code is made and edited. The code dialogs' layer knows the window or
// the prompt of each; the Edit Code command and the insert-code chooser
// dispatch on this.
enum class CodeDialog {
  Color,        // the colour dialog
  Robot,        // the robot dialog
  Bitmap,       // the bitmap dialog
  Background,   // the background picture dialog, for the "$D1" and "$Z" lines together
  TabLength,    // the text prompt for a tab length
  TextureName,  // the text prompt for an animated texture's name
  NoParameter,  // made as it is; Edit Code can only offer to delete it
  PageBreak,    // made by the page command; Edit Code offers to remove the break
  SceneMarker,  // made by the scene command and Save; Edit Code refuses it
};

struct Code {
  char letter;              // the code letter, lower case; matched without regard to case
  std::string_view prefix;  // how the system writes the code, before its parameter
  CodeGame game;
  CodeDialog dialog;
};

// In the order recognition compares the letters: c, f, t, s, p, r, b, n, a, z,
// d. What follows each prefix:
//   $C  the colour number, 1-based: 2 colours in Descent 1, 8 in Descent 2
//   $F  nothing (a flashing cursor)
//   $T  a blank and the tab length in decimal (a negative length: its minus
//       sign instead of the blank); 45 is offered
//   $S  the level number in decimal (a "$S" without a digit 1 to 9 after it
//       ends the briefing)
//   $P  nothing (a page break)
//   $R  Descent 1: the robot's number 0 to 23; Descent 2: a letter A to U or W to Y
//   $B  the bitmap file name without its extension
//   $N  the name of an animated texture; Door13 is offered
//   $A  nothing (a code of unknown meaning)
//   $Z  the picture file name with its extension
//   $D1 a blank, the picture file name, " 0 3 ", then the left, top, right
//       and bottom margins of the text on the picture, separated by single
//       blanks; any code whose letter is D is edited as this one
inline constexpr std::array<Code, 11> Codes{{
    {'c', "$C", CodeGame::Both, CodeDialog::Color},
    {'f', "$F", CodeGame::Both, CodeDialog::NoParameter},
    {'t', "$T", CodeGame::Both, CodeDialog::TabLength},
    {'s', "$S", CodeGame::Both, CodeDialog::SceneMarker},
    {'p', "$P", CodeGame::Both, CodeDialog::PageBreak},
    {'r', "$R", CodeGame::Both, CodeDialog::Robot},
    {'b', "$B", CodeGame::Descent1, CodeDialog::Bitmap},
    {'n', "$N", CodeGame::Descent1, CodeDialog::TextureName},
    {'a', "$A", CodeGame::Descent2, CodeDialog::NoParameter},
    {'z', "$Z", CodeGame::Descent2, CodeDialog::Background},
    {'d', "$D1", CodeGame::Descent2, CodeDialog::Background},
}};

// The row of the code with `letter` (lower case); every letter above has one.
constexpr const Code& CodeOf(char letter) {
  for (const Code& code : Codes) {
    if (code.letter == letter) return code;
  }
  throw std::logic_error("no code has this letter");
}

// A code as the system writes it, on a line of its own: the code's prefix,
// `parameter` and CR LF.
std::string WrittenCode(char letter, std::string_view parameter = {});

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

// The colours of a game, numbered from 1: mode 1 has the two of Descent 1,
// every other mode the eight of Descent 2.
constexpr int ColorCount(std::int16_t editMode) { return editMode == 1 ? 2 : 8; }

// The robots of either game's table, at list positions 0 to 23.
inline constexpr int RobotCount = 24;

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

// True when the two texts are equal without regard to the case of ASCII letters.
bool EqualsNoCase(std::string_view a, std::string_view b);

}  // namespace quillon::core
