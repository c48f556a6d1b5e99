// Where the games put a briefing: the screen's design size, text boxes,
// Descent 1's table of briefing screens and the background pictures a screen
// tries.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quillon::core {

// The games give every box and place in units of a 320 x 200 screen.
inline constexpr int DesignWidth = 320;
inline constexpr int DesignHeight = 200;

// A text box: left, top, width and height in screen pixels.
struct BriefingBox {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
  friend bool operator==(const BriefingBox&, const BriefingBox&) = default;
};

// ---- Descent 1's table of briefing screens ---------------------------------

// One row: the background picture, the level and the message (the scene
// number) it plays, and the text box in 320 x 200 units.
struct D1BriefingScreen {
  std::string_view image;
  int level;
  int message;
  BriefingBox box;
};

// The full game's table, or the shareware game's.
std::span<const D1BriefingScreen> D1BriefingScreens(bool shareware);

// The row a Descent 1 scene is shown on: the first row of a level's briefing
// (the endings' rows, levels 126 and 127, aside) that plays the scene's
// number as its message. None when no row plays it: the game never shows
// that scene in a level's briefing.
std::optional<int> D1RowOfScene(bool shareware, int sceneNumber);

// A box in 320 x 200 units on a screen of width x height, as the game scales
// it: x and w by width / 320, y and h by height / 200, in integers.
BriefingBox ScaleBox(const BriefingBox& box, int width, int height);
// The same for numbers as a line gives them, each result kept in 32 bits.
BriefingBox ScaleBox(std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h, int width, int height);

// True for a screen the games treat as high resolution: 640 x 480 and more
// (the game's switch that turns high-resolution pictures off taken as off).
bool IsHighResolution(int width, int height);

// The files the game tries, in order, for a background picture named `name`:
// Descent 1 its "<stem>h.pcx" first on a high-resolution screen; Descent 2
// its "<stem>b.pcx" first on a high-resolution screen and second otherwise
// (the game takes it when the named file does not exist). Which of them
// exists is for the caller to find in the game data.
std::vector<std::string> PictureCandidates(std::int16_t editMode, std::string_view name, bool highResolution);

}  // namespace quillon::core
