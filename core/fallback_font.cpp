/*
 * Turns a table of glyphs drawn as text into a GameFont with one byte per pixel. FallbackFont
 * walks the table in order, takes each glyph's width from its first row, and has ForEachRow hand
 * over the rows from the top to set pixels in a zeroed bitmap. Widths and bitmaps are appended in
 * step, so one index serves both. Each call builds a new font, while FallbackGlyphs gives a view
 * of the constant table itself.
 */
#include "core/fallback_font.h"

#include <algorithm>
#include <array>

namespace quillon::core {
namespace {

constexpr int Height = 7;  // capitals and digits on rows 0-4, lower case 1-4, descenders 5-6
// Counted into each glyph's width and bitmap, so that neighbours placed by those widths do not
// touch.
constexpr int Spacing = 1;
// The cell width the font declares, wider than its widest glyph: the games
// scale tab stops by a seventh of the cell width, rounded down, so with a
// cell of 7 a tab stop moves one pixel a unit (as with any cell 7 to 13
// wide) rather than not at all.
constexpr int CellWidth = 7;

// Entry i holds character 32 + i, so 'A' (65) is entry 33. The font records only the first and
// last character, so a gap or a swap here would put glyphs under the wrong characters. The first
// row must show the full width, blanks included: the space's ".." makes it 3 pixels wide with its
// spacing.
constexpr std::array<FallbackGlyph, 95> Glyphs{{
    {' ', "..|..|..|..|.."},
    {'!', "#|#|#|.|#"},
    {'"', "#.#|#.#"},
    {'#', ".#.#.|#####|.#.#.|#####|.#.#."},
    {'$', ".##|##.|.#.|.##|##."},
    {'%', "#.#|..#|.#.|#..|#.#"},
    {'&', ".#..|#.#.|.#..|#.#.|.#.#"},
    {'\'', "#|#"},
    {'(', ".#|#.|#.|#.|.#"},
    {')', "#.|.#|.#|.#|#."},
    {'*', "...|#.#|.#.|#.#"},
    {'+', "...|.#.|###|.#."},
    {',', "..|..|..|..|.#|#."},
    {'-', "...|...|###"},
    {'.', ".|.|.|.|#"},
    {'/', "..#|..#|.#.|#..|#.."},
    {'0', "###|#.#|#.#|#.#|###"},
    {'1', ".#.|##.|.#.|.#.|###"},
    {'2', "##.|..#|.#.|#..|###"},
    {'3', "##.|..#|.#.|..#|##."},
    {'4', "#.#|#.#|###|..#|..#"},
    {'5', "###|#..|##.|..#|##."},
    {'6', ".##|#..|###|#.#|###"},
    {'7', "###|..#|.#.|.#.|.#."},
    {'8', "###|#.#|###|#.#|###"},
    {'9', "###|#.#|###|..#|##."},
    {':', ".|#|.|#"},
    {';', "..|.#|..|.#|#."},
    {'<', "..#|.#.|#..|.#.|..#"},
    {'=', "...|###|...|###"},
    {'>', "#..|.#.|..#|.#.|#.."},
    {'?', "##.|..#|.#.|...|.#."},
    {'@', ".##.|#.##|#.##|#...|.##."},
    {'A', ".#.|#.#|###|#.#|#.#"},
    {'B', "##.|#.#|##.|#.#|##."},
    {'C', ".##|#..|#..|#..|.##"},
    {'D', "##.|#.#|#.#|#.#|##."},
    {'E', "###|#..|##.|#..|###"},
    {'F', "###|#..|##.|#..|#.."},
    {'G', ".##|#..|#.#|#.#|.##"},
    {'H', "#.#|#.#|###|#.#|#.#"},
    {'I', "###|.#.|.#.|.#.|###"},
    {'J', "..#|..#|..#|#.#|.#."},
    {'K', "#.#|#.#|##.|#.#|#.#"},
    {'L', "#..|#..|#..|#..|###"},
    {'M', "#...#|##.##|#.#.#|#...#|#...#"},
    {'N', "#..#|##.#|#.##|#..#|#..#"},
    {'O', ".#.|#.#|#.#|#.#|.#."},
    {'P', "##.|#.#|##.|#..|#.."},
    {'Q', ".#.|#.#|#.#|#.#|.#.|..#"},
    {'R', "##.|#.#|##.|#.#|#.#"},
    {'S', ".##|#..|.#.|..#|##."},
    {'T', "###|.#.|.#.|.#.|.#."},
    {'U', "#.#|#.#|#.#|#.#|###"},
    {'V', "#.#|#.#|#.#|.#.|.#."},
    {'W', "#...#|#...#|#.#.#|##.##|#...#"},
    {'X', "#.#|#.#|.#.|#.#|#.#"},
    {'Y', "#.#|#.#|.#.|.#.|.#."},
    {'Z', "###|..#|.#.|#..|###"},
    {'[', "##|#.|#.|#.|##"},
    {'\\', "#..|#..|.#.|..#|..#"},
    {']', "##|.#|.#|.#|##"},
    {'^', ".#.|#.#"},
    {'_', "...|...|...|...|...|###"},
    {'`', "#.|.#"},
    {'a', "...|.##|#.#|#.#|.##"},
    {'b', "#..|##.|#.#|#.#|##."},
    {'c', "...|.##|#..|#..|.##"},
    {'d', "..#|.##|#.#|#.#|.##"},
    {'e', "...|.#.|###|#..|.##"},
    {'f', ".##|#..|##.|#..|#.."},
    {'g', "...|.##|#.#|#.#|.##|..#|##."},
    {'h', "#..|##.|#.#|#.#|#.#"},
    {'i', "#|.|#|#|#"},
    {'j', ".#|..|.#|.#|.#|.#|#."},
    {'k', "#..|#.#|##.|##.|#.#"},
    {'l', "#|#|#|#|#"},
    {'m', ".....|##.#.|#.#.#|#.#.#|#.#.#"},
    {'n', "...|##.|#.#|#.#|#.#"},
    {'o', "...|.#.|#.#|#.#|.#."},
    {'p', "...|##.|#.#|#.#|##.|#..|#.."},
    {'q', "...|.##|#.#|#.#|.##|..#|..#"},
    {'r', "...|#.#|##.|#..|#.."},
    {'s', "...|.##|#..|..#|##."},
    {'t', ".#.|###|.#.|.#.|..#"},
    {'u', "...|#.#|#.#|#.#|.##"},
    {'v', "...|#.#|#.#|#.#|.#."},
    {'w', ".....|#...#|#...#|#.#.#|.#.#."},
    {'x', "...|#.#|.#.|.#.|#.#"},
    {'y', "...|#.#|#.#|#.#|.##|..#|##."},
    {'z', "...|###|..#|.#.|###"},
    {'{', ".##|.#.|##.|.#.|.##"},
    {'|', "#|#|#|#|#|#|#"},
    {'}', "##.|.#.|.##|.#.|##."},
    {'~', "....|.#.#|#.#."},
}};

// The rows of one table entry, split at "|".
template <typename Visit>
void ForEachRow(std::string_view rows, Visit visit) {
  // The last row has no bar after it, so the loop ends from inside, after that row's visit.
  // "#.#|#.#" gives rows starting at 0 and 4; an empty entry would still give one empty row.
  for (std::size_t start = 0;;) {
    const std::size_t bar = rows.find('|', start);
    visit(rows.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start));
    if (bar == std::string_view::npos) return;
    start = bar + 1;
  }
}

}  // namespace

std::span<const FallbackGlyph> FallbackGlyphs() { return Glyphs; }

GameFont FallbackFont() {
  GameFont font;
  font.width = CellWidth;
  font.height = Height;
  font.proportional = true;
  font.firstChar = static_cast<std::uint8_t>(Glyphs.front().character);
  font.lastChar = static_cast<std::uint8_t>(Glyphs.back().character);
  font.approximate = true;
  for (const FallbackGlyph& glyph : Glyphs) {
    // An entry without a bar is a single row, so its whole length is the width.
    const std::size_t drawn = glyph.rows.find('|') == std::string_view::npos ? glyph.rows.size() : glyph.rows.find('|');
    const int width = static_cast<int>(drawn) + Spacing;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * Height, 0);
    int y = 0;
    ForEachRow(glyph.rows, [&](std::string_view row) {
      // The bound on x keeps the spacing column blank and a longer row out of the next one; the
      // bound on y drops rows below the cell. '!' is 2 wide, so its dot in row 4 lands at 4 * 2 +
      // 0 = 8 of 14 bytes.
      for (std::size_t x = 0; x < row.size() && x < drawn && y < Height; ++x) {
        if (row[x] == '#') pixels[static_cast<std::size_t>(y * width) + x] = 1;
      }
      ++y;
    });
    font.widths.push_back(static_cast<std::uint16_t>(width));
    font.glyphs.push_back(std::move(pixels));
    // The widest glyphs take 5 + 1 = 6 pixels, so the cell stays 7 until one is drawn with 7 or
    // more columns.
    font.width = std::max(font.width, width);
  }
  return font;
}

}  // namespace quillon::core
