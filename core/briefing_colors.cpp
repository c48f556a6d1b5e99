/*
 * Matches the text colours of a briefing to a palette. Edit mode 1 picks the first table of
 * targets and any other value the second; each target then goes through one nearest-entry search,
 * which also finds the erase colour, whatever the mode. No result is kept between calls, so
 * callers must ask again when the palette changes.
 */
#include "core/briefing_colors.h"

#include <limits>

namespace quillon::core {
namespace {

constexpr std::int16_t Descent1 = 1;

// The text colours of "$C1" to "$C7". Descent 1's seventh is named purple in
// the game's own code, though it comes out cyan.
constexpr std::array<Rgb6, 7> Descent1Colors{
    {{0, 54, 0}, {42, 38, 32}, {63, 0, 0}, {0, 0, 54}, {14, 14, 14}, {54, 54, 0}, {0, 54, 54}}};
// Differs from the table above in the first three colours only.
constexpr std::array<Rgb6, 7> Descent2Colors{
    {{0, 40, 0}, {40, 33, 35}, {8, 31, 54}, {0, 0, 54}, {14, 14, 14}, {54, 54, 0}, {0, 54, 54}}};

constexpr int TransparentEntry = 255;

}  // namespace

std::span<const Rgb6, 7> BriefingColorTargets(std::int16_t editMode) {
  return editMode == Descent1 ? std::span<const Rgb6, 7>(Descent1Colors) : std::span<const Rgb6, 7>(Descent2Colors);
}

std::uint8_t NearestPaletteEntry(const Palette& palette, Rgb6 target) {
  int best = 0;
  int bestDistance = std::numeric_limits<int>::max();
  for (int i = 0; i < TransparentEntry; ++i) {
    const Rgb6& e = palette[static_cast<std::size_t>(i)];
    const int dr = e.r - target.r;
    const int dg = e.g - target.g;
    const int db = e.b - target.b;
    const int distance = dr * dr + dg * dg + db * db;
    // The strict comparison keeps the lower index on a tie. For target {0, 54, 0}, an entry {0,
    // 50, 3} scores 0 + 16 + 9 = 25.
    if (distance < bestDistance) {
      best = i;
      bestDistance = distance;
    }
  }
  return static_cast<std::uint8_t>(best);
}

std::array<std::uint8_t, 7> BriefingColorEntries(const Palette& palette, std::int16_t editMode) {
  std::array<std::uint8_t, 7> entries{};
  const auto targets = BriefingColorTargets(editMode);
  for (std::size_t i = 0; i < entries.size(); ++i) entries[i] = NearestPaletteEntry(palette, targets[i]);
  return entries;
}

std::uint8_t EraseColorEntry(const Palette& palette) { return NearestPaletteEntry(palette, Rgb6{0, 0, 0}); }

}  // namespace quillon::core
