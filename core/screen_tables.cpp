/*
 * Answers where a briefing goes on the screen and which picture files to try for it. Two constant
 * tables hold Descent 1's rows, and a flag picks the full or the shareware one; the scene lookup
 * walks the picked table and hands back an index into it. Box scaling and picture naming are plain
 * calculations on their arguments, so calls can come in any order and no state is kept between
 * them.
 */
#include "core/screen_tables.h"

#include <algorithm>
#include <limits>

namespace quillon::core {
namespace {

// The edit mode that selects Descent 1's picture names; PictureCandidates treats every other value
// as Descent 2.
constexpr std::int16_t Descent1 = 1;

// Descent 1's screens, in the order the game walks them. Levels -1 to -3 are
// the secret levels; 127 and 126 the endings (the shareware and OEM ending,
// the full game's ending).
constexpr D1BriefingScreen FullScreens[] = {
    {"brief01.pcx", 0, 1, {13, 140, 290, 59}},    {"brief02.pcx", 0, 2, {27, 34, 257, 177}},
    {"brief03.pcx", 0, 3, {20, 22, 257, 177}},    {"brief02.pcx", 0, 4, {27, 34, 257, 177}},
    {"moon01.pcx", 1, 5, {10, 10, 300, 170}},     {"moon01.pcx", 2, 6, {10, 10, 300, 170}},
    {"moon01.pcx", 3, 7, {10, 10, 300, 170}},     {"venus01.pcx", 4, 8, {15, 15, 300, 200}},
    {"venus01.pcx", 5, 9, {15, 15, 300, 200}},    {"brief03.pcx", 6, 10, {20, 22, 257, 177}},
    {"merc01.pcx", 6, 11, {10, 15, 300, 200}},    {"merc01.pcx", 7, 12, {10, 15, 300, 200}},
    {"brief03.pcx", 8, 13, {20, 22, 257, 177}},   {"mars01.pcx", 8, 14, {10, 100, 300, 200}},
    {"mars01.pcx", 9, 15, {10, 100, 300, 200}},   {"brief03.pcx", 10, 16, {20, 22, 257, 177}},
    {"mars01.pcx", 10, 17, {10, 100, 300, 200}},  {"jup01.pcx", 11, 18, {10, 40, 300, 200}},
    {"jup01.pcx", 12, 19, {10, 40, 300, 200}},    {"brief03.pcx", 13, 20, {20, 22, 257, 177}},
    {"jup01.pcx", 13, 21, {10, 40, 300, 200}},    {"jup01.pcx", 14, 22, {10, 40, 300, 200}},
    {"saturn01.pcx", 15, 23, {10, 40, 300, 200}}, {"brief03.pcx", 16, 24, {20, 22, 257, 177}},
    {"saturn01.pcx", 16, 25, {10, 40, 300, 200}}, {"brief03.pcx", 17, 26, {20, 22, 257, 177}},
    {"saturn01.pcx", 17, 27, {10, 40, 300, 200}}, {"uranus01.pcx", 18, 28, {100, 100, 300, 200}},
    {"uranus01.pcx", 19, 29, {100, 100, 300, 200}}, {"uranus01.pcx", 20, 30, {100, 100, 300, 200}},
    {"uranus01.pcx", 21, 31, {100, 100, 300, 200}}, {"neptun01.pcx", 22, 32, {10, 20, 300, 200}},
    {"neptun01.pcx", 23, 33, {10, 20, 300, 200}}, {"neptun01.pcx", 24, 34, {10, 20, 300, 200}},
    {"pluto01.pcx", 25, 35, {10, 20, 300, 200}},  {"pluto01.pcx", 26, 36, {10, 20, 300, 200}},
    {"pluto01.pcx", 27, 37, {10, 20, 300, 200}},  {"aster01.pcx", -1, 38, {10, 90, 300, 200}},
    {"aster01.pcx", -2, 39, {10, 90, 300, 200}},  {"aster01.pcx", -3, 40, {10, 90, 300, 200}},
    {"end01.pcx", 127, 1, {23, 40, 320, 200}},    {"end02.pcx", 126, 1, {5, 5, 300, 200}},
    {"end01.pcx", 126, 2, {23, 40, 320, 200}},    {"end03.pcx", 126, 3, {5, 5, 300, 200}},
};

// The shareware game's: the first ten rows of the full table, then Mercury
// with message 10 once more and message 11, and its ending.
constexpr D1BriefingScreen SharewareScreens[] = {
    {"brief01.pcx", 0, 1, {13, 140, 290, 59}},  {"brief02.pcx", 0, 2, {27, 34, 257, 177}},
    {"brief03.pcx", 0, 3, {20, 22, 257, 177}},  {"brief02.pcx", 0, 4, {27, 34, 257, 177}},
    {"moon01.pcx", 1, 5, {10, 10, 300, 170}},   {"moon01.pcx", 2, 6, {10, 10, 300, 170}},
    {"moon01.pcx", 3, 7, {10, 10, 300, 170}},   {"venus01.pcx", 4, 8, {15, 15, 300, 200}},
    {"venus01.pcx", 5, 9, {15, 15, 300, 200}},  {"brief03.pcx", 6, 10, {20, 22, 257, 177}},
    {"merc01.pcx", 6, 10, {10, 15, 300, 200}},  {"merc01.pcx", 7, 11, {10, 15, 300, 200}},
    {"end01.pcx", 127, 1, {23, 40, 320, 200}},
};

// Rows below this level are briefings. The secret levels are negative, so they fall on the
// briefing side.
constexpr int FirstEndingLevel = 126;

// Saturates instead of wrapping: 2000000000 scaled from 320 to 640 gives 4000000000, which becomes
// 2147483647.
std::int32_t Clamp32(std::int64_t v) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

// The game scales with C integer arithmetic: a product, then a quotient
// truncated towards zero.
std::int64_t ScaleOne(std::int64_t v, int screen, int design) { return v * screen / design; }

}  // namespace

// The span views a constant array that lives as long as the program, so callers may keep it. A row
// index holds only for the same flag: row 10 plays message 10 in the shareware table but message
// 11 in the full one.
std::span<const D1BriefingScreen> D1BriefingScreens(bool shareware) {
  if (shareware) return SharewareScreens;
  return FullScreens;
}

std::optional<int> D1RowOfScene(bool shareware, int sceneNumber) {
  const auto screens = D1BriefingScreens(shareware);
  for (std::size_t row = 0; row < screens.size(); ++row) {
    // Ending rows number their messages from 1 again, so the message alone does not identify a
    // briefing. The first match wins: shareware scene 10 stands on rows 9 and 10 and gives 9.
    if (screens[row].level < FirstEndingLevel && screens[row].message == sceneNumber) return static_cast<int>(row);
  }
  return std::nullopt;
}

BriefingBox ScaleBox(const BriefingBox& box, int width, int height) {
  return ScaleBox(box.x, box.y, box.w, box.h, width, height);
}

// Width and height are scaled by themselves, not derived from scaled edges, and each quotient
// drops its fraction. At 640 x 480 the box {13, 140, 290, 59} becomes {26, 336, 580, 141}, the
// last from 28320 / 200 = 141.6.
BriefingBox ScaleBox(std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h, int width, int height) {
  return {Clamp32(ScaleOne(x, width, DesignWidth)), Clamp32(ScaleOne(y, height, DesignHeight)),
          Clamp32(ScaleOne(w, width, DesignWidth)), Clamp32(ScaleOne(h, height, DesignHeight))};
}

// Both sides must reach the limit: 800 x 400 does not count.
bool IsHighResolution(int width, int height) { return width >= 640 && height >= 480; }

std::vector<std::string> PictureCandidates(std::int16_t editMode, std::string_view name, bool highResolution) {
  // The stem ends at the first full stop; a name without one is its own stem, since substr then
  // takes the whole text.
  const std::string stem(name.substr(0, name.find('.')));
  const std::string named(name);
  if (editMode == Descent1) {
    // For "moon01.pcx" this gives "moon01h.pcx", then "moon01.pcx".
    if (highResolution) return {stem + "h.pcx", named};
    return {named};
  }
  if (highResolution) return {stem + "b.pcx", named};
  return {named, stem + "b.pcx"};
}

}  // namespace quillon::core
