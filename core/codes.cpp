/*
 * Writes "$" codes from the table in the header and reads them back from lines. RecognizeCode
 * looks only at a line's first two characters; the robot and colour readers then take the
 * parameter from the third on, without checking the code letter themselves. RobotIdentifier and
 * RobotPositionOfCode must stay inverses, both stepping over the same gap in the letters.
 */
#include "core/codes.h"

#include "core/numbers.h"
#include "core/text.h"

namespace quillon::core {
namespace {

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Descent 2 robot letters skip V: position 20 is U, position 21 is W.
constexpr int LastLetterBeforeGap = 'U';

}  // namespace

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  }
  return true;
}

// `letter` must be a lower-case letter of the table: CodeOf throws for any other.
std::string WrittenCode(char letter, std::string_view parameter) {
  return std::string(CodeOf(letter).prefix) + std::string(parameter) + std::string(CRLF);
}

CodeLine RecognizeCode(std::string_view line) {
  if (line.empty() || line[0] != '$') return {};
  if (line.size() >= 2) {
    const char letter = LowerAscii(line[1]);
    for (const Code& code : Codes) {
      if (code.letter == letter) return {CodeLine::Kind::Known, &code};
    }
  }
  return {CodeLine::Kind::Unrecognised, nullptr};
}

// A code for both games, or a mode other than 1 or 2, gives false.
bool IsOtherGameCode(const Code& code, std::int16_t editMode) {
  return (code.game == CodeGame::Descent1 && editMode == 2) ||
         (code.game == CodeGame::Descent2 && editMode == 1);
}

std::string RobotIdentifier(std::int16_t editMode, int position) {
  if (editMode == 1) return std::to_string(position);
  const int letter = 'A' + position;
  return std::string(1, static_cast<char>(letter > LastLetterBeforeGap ? letter + 1 : letter));
}

RobotSelection RobotPositionOfCode(std::int16_t editMode, std::string_view codeLine) {
  const int count = RobotCount;
  RobotSelection selection;
  if (editMode == 1) {
    // The clamp to the line's size keeps substr from throwing on a line shorter than two
    // characters.
    const auto number = ToInteger16(ReadLeadingNumber(codeLine.substr(std::min<std::size_t>(2, codeLine.size()))));
    if (number && *number >= 0 && *number < count) {
      selection.position = *number;
    } else {
      // -1 selects nothing without being a failure; 24 is one.
      selection.failure = !number || *number != -1;
    }
    return selection;
  }
  if (codeLine.size() < 3) {
    selection.failure = true;
    return selection;
  }
  int c = static_cast<unsigned char>(codeLine[2]);
  if (c >= 'a' && c <= 'z') c -= 'a' - 'A';
  // Closes the gap: W is 87, becomes 86, and less 65 gives position 21.
  if (c > LastLetterBeforeGap) c -= 1;
  c -= 'A';
  if (c >= 0 && c < count) selection.position = c;
  return selection;
}

std::optional<int> ColorOptionOfCode(std::int16_t editMode, std::string_view codeLine) {
  const double value = ReadLeadingNumber(codeLine.substr(std::min<std::size_t>(2, codeLine.size())));
  const double index = RoundHalfEven(value - 1);
  // The upper bound tests the unrounded value: with two colours 2.4 is refused, though its index
  // would round to 1.
  if (value > static_cast<double>(ColorCount(editMode)) || index < 0) return std::nullopt;
  return static_cast<int>(index);
}

}  // namespace quillon::core
