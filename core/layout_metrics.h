// How far the games move the pen for a line break and a tab stop, as the
// game's software renderer spaces the text: its font scale is 1 (the OpenGL
// renderer can scale the font by whole numbers; not followed here).
#pragma once

#include "core/game_font.h"

namespace quillon::core {

// How far a line break moves down: FSPACY(5) + FSPACY(5) * 3 / 5 with
// FSPACY(k) = floor(ft_h / 5) * k, truncated: 8 pixels for ft_h 5 to 9.
int LineAdvance(const GameFont& font);

// Where a tab stop of `stop` lies right of the box's left edge:
// FSPACX(stop) = floor(ft_w / 7) * stop.
int TabPixels(const GameFont& font, int stop);

}  // namespace quillon::core
