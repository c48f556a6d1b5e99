// A game folder made by the preview's tests: descent.hog and descent2.hog
// holding a font whose glyphs are known and background pictures of known
// colours, so that a test can say which pixel of a preview takes which colour.
//
// The font: ft_w 7, ft_h 6, proportional, characters ' ' to 'z'. Every
// character but the space and '_' is a solid block 3 wide and 6 high followed
// by one blank column (4 wide in all); '_' is its bottom row alone; the space
// is 4 wide and blank. Lines advance 8 pixels; a tab stop of k is k pixels.
//
// The pictures (palette entries 8-bit, as PCX files store them):
//   moon01.pcx  320 x 200, entry 3 on the left half, entry 4 on the right
//               (Descent 1's table row of scene 5)
//   back.pcx    320 x 200, entry 3 everywhere (for Descent 2's "$Zback.pcx")
//   small.pcx   160 x 100, entry 3 and 4 in alternate columns (stretched 2x)
// Entry 10 is Descent 1's text colour 1 exactly (0, 54, 0 in 6 bits), entry
// 11 Descent 2's (0, 40, 0); entry 12 Descent 1's colour 3 (63, 0, 0).
#pragma once

#include <string>
#include <vector>

#include "gamedata_writers.h"
#include "test_support.h"

namespace quillon::testing {

inline constexpr int SyntheticGlyphWidth = 4;  // drawn 3, blank 1
inline constexpr int SyntheticFontHeight = 6;

inline constexpr std::uint8_t LeftEntry = 3;
inline constexpr std::uint8_t RightEntry = 4;
inline constexpr std::uint8_t D1TextEntry = 10;
inline constexpr std::uint8_t D2TextEntry = 11;
inline constexpr std::uint8_t D1RedEntry = 12;

inline std::vector<Rgb8> SyntheticColours() {
  std::vector<Rgb8> colours(256, Rgb8{0, 0, 0});
  colours[LeftEntry] = {40, 80, 120};
  colours[RightEntry] = {200, 100, 0};
  colours[D1TextEntry] = {0, 216, 0};
  colours[D2TextEntry] = {0, 160, 0};
  colours[D1RedEntry] = {252, 0, 0};
  return colours;
}

inline std::string SyntheticFont() {
  FontSpec font;
  font.width = 7;
  font.height = SyntheticFontHeight;
  font.proportional = true;
  font.first = ' ';
  font.last = 'z';
  for (int c = font.first; c <= font.last; ++c) {
    std::vector<std::string> rows(SyntheticFontHeight, c == ' ' || c == '_' ? "...." : "###.");
    if (c == '_') rows.back() = "###.";
    font.glyphs.push_back(rows);
  }
  return PsfnBytes(font);
}

inline std::string HalvesPcx() {
  std::vector<std::uint8_t> pixels(320 * 200);
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 320; ++x) pixels[static_cast<std::size_t>(y * 320 + x)] = x < 160 ? LeftEntry : RightEntry;
  }
  return PcxBytes(320, 200, pixels, SyntheticColours());
}

inline std::string StripedPcx() {
  std::vector<std::uint8_t> pixels(160 * 100);
  for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = i % 2 == 0 ? LeftEntry : RightEntry;
  return PcxBytes(160, 100, pixels, SyntheticColours());
}

// Writes the two HOG files into `folder`; `withFont` false leaves the font
// out, so that the fallback font is used with the game's pictures.
inline void WriteSyntheticGame(const std::string& folder, bool withFont = true) {
  HogFiles files{{"MOON01.PCX", HalvesPcx()},
                 {"back.pcx", PcxBytes(320, 200, std::vector<std::uint8_t>(320 * 200, LeftEntry), SyntheticColours())},
                 {"small.pcx", StripedPcx()}};
  if (withFont) files.emplace_back("FONT3-1.FNT", SyntheticFont());
  WriteFile(folder + "/descent.hog", HogBytes(files));
  WriteFile(folder + "/descent2.hog", HogBytes(files));
}

}  // namespace quillon::testing
