/*
 * Works out the pen's steps from the font's size in whole units, so a width of 13 counts as one
 * unit of 7.
 */
#include "core/layout_metrics.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace quillon::core {

int LineAdvance(const GameFont& font) {
  const double fspacy5 = static_cast<double>(font.height / 5) * 5;
  return static_cast<int>(fspacy5 + fspacy5 * 3 / 5);
}

int TabPixels(const GameFont& font, int stop) {
  // Multiplied in 64 bits, then clamped.
  return static_cast<int>(std::clamp<std::int64_t>(std::int64_t{font.width / 7} * stop,
                                                   std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace quillon::core
