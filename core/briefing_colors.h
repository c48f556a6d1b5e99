// The text colours of a briefing and how the games find them in a palette.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "core/palette.h"

namespace quillon::core {

// The seven text colours of a game ("$C1" to "$C7"), 6-bit RGB targets that
// the game maps to the nearest entries of the palette on screen.
std::span<const Rgb6, 7> BriefingColorTargets(std::int16_t editMode);

// The entry nearest to `target` as the game finds it: the smallest squared
// RGB distance over entries 0 to 254 (255 is the transparent entry), ties to
// the lower index.
std::uint8_t NearestPaletteEntry(const Palette& palette, Rgb6 target);

// The palette entries of the seven text colours: entry n - 1 for "$Cn".
std::array<std::uint8_t, 7> BriefingColorEntries(const Palette& palette, std::int16_t editMode);

// The entry the game erases with, and blinks the cursor with: nearest black.
std::uint8_t EraseColorEntry(const Palette& palette);

}  // namespace quillon::core
