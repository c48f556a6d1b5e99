// How the games find a scene in a briefing file.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace quillon::core {

// One "$S" as the games' scene search meets it. Offsets are 0-based.
struct GameSceneHeader {
  std::int32_t at = 0;          // its "$"
  std::int32_t number = 0;      // as the game reads it: 0 without digits
  std::int32_t sceneStart = 0;  // after the line break that ends its line
  bool lineEnds = true;         // false: no line break follows, and the search reads on past the text
};

// The "$S" of a whole file in order, as the games look for a scene: "$" and
// an upper-case "S" anywhere ("$s" is no header), in comments too, "$$"
// skipped as a pair; its number read as every number of a briefing is (blanks
// and line breaks skipped first, so "$S" alone on a line takes the next
// line's number), then the rest of the line dropped. The search goes on after
// that line, so a "$S" later on a header's own line is not met. The scene of
// a number is the first header that has it.
std::vector<GameSceneHeader> GameSceneHeaders(std::string_view text, std::int16_t editMode);

}  // namespace quillon::core
