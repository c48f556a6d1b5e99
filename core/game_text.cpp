/*
 * Parses one decimal number out of briefing text, taking each character through GameText::At so
 * that bytes the game drops or joins are dropped or joined here too.
 */
#include "core/game_text.h"

#include <limits>

namespace quillon::core {
namespace {

bool IsSpace(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool IsDigit(int c) { return c >= '0' && c <= '9'; }

}  // namespace

Number ReadNumberAt(const GameText& text, std::size_t pos) {
  Number number{0, false, false, pos};
  GameChar g = text.At(pos);
  bool crossed = false;
  while (IsSpace(g.c)) {
    crossed = crossed || g.c == '\n';
    g = text.At(g.next);
  }
  bool negative = false;
  if (g.c == '+' || g.c == '-') {
    negative = g.c == '-';
    g = text.At(g.next);
  }
  if (!IsDigit(g.c)) return number;
  std::uint64_t v = 0;
  bool overflow = false;
  constexpr std::uint64_t Max = std::numeric_limits<std::uint64_t>::max();
  for (; IsDigit(g.c); g = text.At(g.next)) {
    const auto digit = static_cast<std::uint64_t>(g.c - '0');
    // Tested before multiplying, so v never wraps; after an overflow the remaining digits are
    // still consumed, and end lies past them.
    if (v > (Max - digit) / 10) overflow = true;
    if (!overflow) v = v * 10 + digit;
  }
  if (overflow) {
    v = Max;
  } else if (negative) {
    v = ~v + 1;
  }
  // Only the low 32 bits are kept: 4294967297 gives 1, and an overflow gives -1.
  number.value = static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
  number.found = true;
  number.crossedLine = crossed;
  number.end = g.at;
  return number;
}

}  // namespace quillon::core
