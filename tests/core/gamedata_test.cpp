// The readers of the user's game data and where GameData finds each file.
// Every file here is made by the test itself (tests/gamedata_writers.h).
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <tuple>
#include <set>

#include "core/bbm_picture.h"
#include "core/fallback_font.h"
#include "core/game_data.h"
#include "core/hog.h"
#include "core/pcx.h"
#include "core/psfn.h"
#include "gamedata_writers.h"
#include "test_support.h"

namespace quillon::core {

// Faults print by name in failure messages.
void PrintTo(DataFault fault, std::ostream* out) {
  // Indexed by the fault's numeric value, so the names have to stand in the order of the
  // enumerators, and a new fault needs its name at the matching place. The function is outside the
  // unnamed namespace because GoogleTest finds it by argument-dependent lookup in the namespace of
  // DataFault.
  static constexpr const char* Names[] = {
      "None",     "Missing",     "NotAFile",      "Unreadable",   "Changed",
      "TooLarge", "Truncated",   "WrongSignature", "OutOfBounds", "BadDimensions",
      "Inconsistent", "Unsupported", "MissingPart"};
  *out << Names[static_cast<int>(fault)];
}

namespace {

using quillon::testing::BbmBytes;
using quillon::testing::BbmSpec;
using quillon::testing::FontSpec;
using quillon::testing::HogBytes;
using quillon::testing::PcxBytes;
using quillon::testing::PsfnBytes;
using quillon::testing::PutU16BE;
using quillon::testing::PutU16LE;
using quillon::testing::PutU32BE;
using quillon::testing::PutU32LE;
using quillon::testing::Rgb8;
using quillon::testing::TempDir;
using quillon::testing::WriteFile;
namespace psfn = quillon::testing::psfn;

// A change made to good bytes to make them lie, and the refusal expected.
struct Malformed {
  const char* what;
  // Works in place on a private copy of the good bytes and may shorten or lengthen it.
  std::function<void(std::string&)> change;
  // Compared exactly, so where a change breaks more than one rule the row also fixes which refusal
  // is reported.
  DataFault fault;
};

// Runs one reader over a table of spoiled copies. `read` can be anything that takes the bytes and
// returns a result with `value` and `fault` that converts to bool. The good bytes are read first,
// since otherwise a refusal would say nothing about the change made. `fault` tells why, and
// `value` has to be empty whenever a file is refused.
template <typename Reader>
void ExpectRefusals(std::string_view good, Reader read, std::initializer_list<Malformed> cases) {
  ASSERT_TRUE(read(good)) << "the unchanged file must read";
  for (const Malformed& c : cases) {
    // A fresh copy for each case keeps one change from leaking into the next.
    std::string bytes(good);
    c.change(bytes);
    const auto result = read(bytes);
    EXPECT_FALSE(result.value.has_value()) << c.what;
    EXPECT_EQ(result.fault, c.fault) << c.what;
  }
}

// Makes a change that keeps the first `size` bytes. The inner lambda holds the size by value, so
// it can be stored in a table after this call has returned.
const auto Cut = [](std::size_t size) { return [size](std::string& b) { b.resize(size); }; };

// ---- PSFN fonts

// Three proportional glyphs, 'A' to 'C', 1, 3 and 10 pixels wide (the last
// needs two bytes a row), 3 rows high.
FontSpec SmallFont() {
  FontSpec spec;
  spec.width = 10;
  spec.height = 3;
  spec.proportional = true;
  // `first` and `last` are both included, so 'A' to 'C' needs exactly three entries in `glyphs`,
  // in that order. The refusal tests below count on three characters too, when they work out where
  // the width table may end.
  spec.first = 'A';
  spec.last = 'C';
  spec.glyphs = {{"#", ".", "#"}, {"#.#", ".#.", "#.#"}, {"#........#", ".#......#.", "##########"}};
  return spec;
}

// Turns a decoded glyph back into the drawing used in FontSpec, so that a test can compare the two
// directly. Pixels lie row by row at the glyph's own width, not the cell's: in the 3 pixel wide
// 'B', column 1 of row 2 is element 2 * 3 + 1 = 7. A character outside the font makes `at` throw.
std::vector<std::string> Rows(const GameFont& font, std::uint8_t c) {
  const int w = CharWidth(font, c);
  const auto& glyph = font.glyphs.at(c - font.firstChar);
  std::vector<std::string> rows;
  for (int y = 0; y < font.height; ++y) {
    std::string row;
    for (int x = 0; x < w; ++x) row += glyph.at(static_cast<std::size_t>(y * w + x)) ? '#' : '.';
    rows.push_back(row);
  }
  return rows;
}

TEST(ReadGameFont, ProportionalWidthsAndGlyphs) {
  const FontSpec spec = SmallFont();
  const auto font = ReadGameFont(PsfnBytes(spec));
  ASSERT_TRUE(font) << ::testing::PrintToString(font.fault);
  EXPECT_EQ(font.value->width, 10);
  EXPECT_EQ(font.value->height, 3);
  EXPECT_TRUE(font.value->proportional);
  EXPECT_FALSE(font.value->colour);
  EXPECT_FALSE(font.value->approximate);
  EXPECT_EQ(CharWidth(*font.value, 'A'), 1);
  EXPECT_EQ(CharWidth(*font.value, 'B'), 3);
  EXPECT_EQ(CharWidth(*font.value, 'C'), 10);
  // The font ends at 'C', so 'D' has no width of its own and gets half of the cell's 10 pixels.
  EXPECT_EQ(CharWidth(*font.value, 'D'), 5) << "a character the font lacks advances half the cell";
  // The drawings that went into the file are also what is expected out of it, which covers
  // one-byte and two-byte rows alike.
  for (std::uint8_t c = 'A'; c <= 'C'; ++c) EXPECT_EQ(Rows(*font.value, c), spec.glyphs[c - 'A']) << c;
}

TEST(ReadGameFont, FixedWidthGlyphsLieOneCellApartFromTheBlock) {
  FontSpec spec;
  // Nine pixels need a second byte in each row, and both glyphs have a pixel set in the ninth
  // column, so a reader that stops after eight fails here.
  spec.width = 9;
  spec.height = 2;
  spec.first = '0';
  spec.last = '1';
  spec.glyphs = {{"#.......#", ".#######."}, {"........#", "#........"}};
  std::string bytes = PsfnBytes(spec);
  PutU32LE(bytes, psfn::DataOffset, 999);  // ignored by fixed-width fonts
  const auto font = ReadGameFont(bytes);
  ASSERT_TRUE(font) << ::testing::PrintToString(font.fault);
  EXPECT_FALSE(font.value->proportional);
  EXPECT_EQ(CharWidth(*font.value, '0'), 9);
  EXPECT_EQ(Rows(*font.value, '0'), spec.glyphs[0]);
  EXPECT_EQ(Rows(*font.value, '1'), spec.glyphs[1]);
}

TEST(ReadGameFont, ColourFontDrawsAllButTheTransparentIndex) {
  FontSpec spec = SmallFont();
  spec.colour = true;
  const std::string bytes = PsfnBytes(spec);
  const auto font = ReadGameFont(bytes);
  ASSERT_TRUE(font) << ::testing::PrintToString(font.fault);
  EXPECT_TRUE(font.value->colour);
  EXPECT_EQ(Rows(*font.value, 'C'), spec.glyphs[2]);
  // The palette comes last in a colour font, so dropping one byte cuts the palette and gives
  // Truncated. In a font without a palette the same cut falls in the data block and gives
  // OutOfBounds, as the table of refusals below shows.
  EXPECT_EQ(ReadGameFont(bytes.substr(0, bytes.size() - 1)).fault, DataFault::Truncated) << "palette cut short";
}

TEST(ReadGameFont, KerningTableIsCheckedNotApplied) {
  FontSpec spec = SmallFont();
  spec.kerned = true;
  const auto font = ReadGameFont(PsfnBytes(spec));
  ASSERT_TRUE(font) << ::testing::PrintToString(font.fault);
  // The same width as in the font without the table: the kerning data has to be well formed for
  // the font to load, but it does not alter how far a character advances.
  EXPECT_EQ(CharWidth(*font.value, 'A'), 1);
}

TEST(ReadGameFont, RefusesMalformedFiles) {
  const std::string good = PsfnBytes(SmallFont());
  FontSpec kerned = SmallFont();
  kerned.kerned = true;
  const std::string withKerning = PsfnBytes(kerned);
  // This font has neither kerning table nor palette, so its data block ends with the file. That
  // lets the rows below aim at the block's last bytes by counting back from here; the width table
  // is what lies there.
  const std::size_t blockEnd = good.size();
  // Sizes and offsets inside the font count from byte 8, after the signature and the size itself.
  // The right data size is therefore blockEnd - 8, and blockEnd - 7 is one too many. Three widths
  // of two bytes take 6 bytes, so a table that starts 5 bytes before the end sticks out by one.
  // '@' comes just before 'A', which puts the last character before the first. The last width sits
  // at blockEnd - 2; at 900 pixels its glyph would need 113 bytes for each row.
  ExpectRefusals(good, ReadGameFont, {
      {"no header", Cut(0), DataFault::Truncated},
      {"signature only", Cut(4), DataFault::Truncated},
      {"header cut", Cut(30), DataFault::Truncated},
      {"signature", [](std::string& b) { b[0] = 'X'; }, DataFault::WrongSignature},
      {"data size under the header", [](std::string& b) { PutU32LE(b, psfn::DataSize, 27); }, DataFault::OutOfBounds},
      {"data size past the end", [&](std::string& b) { PutU32LE(b, psfn::DataSize, static_cast<std::uint32_t>(blockEnd - 7)); }, DataFault::OutOfBounds},
      {"data size huge", [](std::string& b) { PutU32LE(b, psfn::DataSize, 0xFFFFFFFF); }, DataFault::OutOfBounds},
      {"file cut in the block", Cut(blockEnd - 1), DataFault::OutOfBounds},
      {"height over 255", [](std::string& b) { PutU16LE(b, psfn::Height, 256); }, DataFault::BadDimensions},
      {"height 0", [](std::string& b) { PutU16LE(b, psfn::Height, 0); }, DataFault::BadDimensions},
      {"width 0", [](std::string& b) { PutU16LE(b, psfn::Width, 0); }, DataFault::BadDimensions},
      {"last before first", [](std::string& b) { b[psfn::Last] = '@'; }, DataFault::BadDimensions},
      {"width table past the block", [&](std::string& b) { PutU32LE(b, psfn::WidthOffset, static_cast<std::uint32_t>(blockEnd)); }, DataFault::OutOfBounds},
      {"width table ends outside the block", [&](std::string& b) { PutU32LE(b, psfn::WidthOffset, static_cast<std::uint32_t>(blockEnd - 8 - 5)); }, DataFault::OutOfBounds},
      {"width table in the header", [](std::string& b) { PutU32LE(b, psfn::WidthOffset, 27); }, DataFault::OutOfBounds},
      {"width table offset huge", [](std::string& b) { PutU32LE(b, psfn::WidthOffset, 0xFFFFFFF0); }, DataFault::OutOfBounds},
      {"glyph data in the header", [](std::string& b) { PutU32LE(b, psfn::DataOffset, 0); }, DataFault::OutOfBounds},
      {"glyph data past the block", [&](std::string& b) { PutU32LE(b, psfn::DataOffset, static_cast<std::uint32_t>(blockEnd)); }, DataFault::OutOfBounds},
      {"a width the block cannot hold", [&](std::string& b) { PutU16LE(b, blockEnd - 2, 900); }, DataFault::OutOfBounds},
      {"more characters than glyphs", [](std::string& b) { b[psfn::Last] = 'Z'; }, DataFault::OutOfBounds},
      {"kerning table in the header", [](std::string& b) { PutU16LE(b, psfn::Flags, 2 | 4); }, DataFault::OutOfBounds},
      {"colour font without palette", [](std::string& b) { PutU16LE(b, psfn::Flags, 2 | 1); }, DataFault::Truncated},
      {"over a megabyte", [](std::string& b) { b.resize(MaxFontFileSize + 1); }, DataFault::TooLarge},
  });
  // These need a font that has the kerning table. Its last byte is the end mark; once that is
  // overwritten with 0 nothing stops the list inside the block, and the reader has to notice this
  // at the block's end.
  ExpectRefusals(withKerning, ReadGameFont, {
      {"kerning table past the block", [](std::string& b) { PutU32LE(b, psfn::KerningOffset, 9999); }, DataFault::OutOfBounds},
      {"kerning end mark cut", [](std::string& b) { b.back() = 0; }, DataFault::OutOfBounds},
  });
}

// ---- HOG

TEST(HogArchive, EntriesAndTheirData) {
  // "twelve.chars" has 12 characters, the longest name used here, and carries no data. The entry
  // after it shows that an empty entry does not upset where the next one begins.
  const std::string bytes = HogBytes({{"ONE.TXT", "first"}, {"twelve.chars", ""}, {"three", "3"}});
  const auto hog = HogArchive::Read(MemorySource(bytes));
  ASSERT_TRUE(hog) << ::testing::PrintToString(hog.fault);
  ASSERT_EQ(hog.value->entries().size(), 3u);
  // Offsets count from the start of the archive, not from the end of the entry's header, so they
  // index the whole byte string.
  const auto data = [&](const HogEntry& e) { return bytes.substr(e.offset, e.size); };
  EXPECT_EQ(hog.value->entries()[0].name, "ONE.TXT");
  EXPECT_EQ(data(hog.value->entries()[0]), "first");
  EXPECT_EQ(hog.value->entries()[1].name, "twelve.chars");
  EXPECT_EQ(data(hog.value->entries()[1]), "");
  EXPECT_EQ(data(hog.value->entries()[2]), "3");
  EXPECT_TRUE(HogArchive::Read(MemorySource("DHF"))) << "an archive of no entries";
}

// The two names differ in case alone, so they collide in the lookup, and the data "a" tells that
// the earlier entry was taken. Apart from case the match is exact: a missing extension or a
// trailing blank finds nothing.
TEST(HogArchive, FindsNamesWithoutRegardToCaseTheFirstOfTwoWinning) {
  const std::string bytes = HogBytes({{"Brief03.PCX", "a"}, {"brief03.pcx", "b"}, {"x", "c"}});
  const auto hog = HogArchive::Read(MemorySource(bytes));
  ASSERT_TRUE(hog);
  for (const char* name : {"brief03.pcx", "BRIEF03.PCX", "bRiEf03.pCx"}) {
    const HogEntry* entry = hog.value->Find(name);
    ASSERT_NE(entry, nullptr) << name;
    EXPECT_EQ(bytes.substr(entry->offset, entry->size), "a") << name;
  }
  EXPECT_EQ(hog.value->Find("brief03"), nullptr);
  EXPECT_EQ(hog.value->Find("brief03.pcx "), nullptr);
}

TEST(HogArchive, RefusesMalformedFiles) {
  const std::string good = HogBytes({{"a.pcx", "12345"}, {"b.bbm", "678"}});
  const auto read = [](std::string_view b) { return HogArchive::Read(MemorySource(b)); };
  // 3 bytes of signature, 17 of the first entry's header (13 for the name, 4 for the length), 5 of
  // its data and 13 of the second name: the second length is at byte 38.
  const std::size_t secondLength = 3 + 17 + 5 + 13;
  // A file that ends inside the signature or an entry's header is Truncated; a length that reaches
  // past the end of the file is OutOfBounds. That is why losing the final data byte and raising
  // the last length from 3 to 4 give the same refusal.
  ExpectRefusals(good, read, {
      {"empty", Cut(0), DataFault::Truncated},
      {"signature cut", Cut(2), DataFault::Truncated},
      {"signature", [](std::string& b) { b[2] = 'G'; }, DataFault::WrongSignature},
      {"entry name cut", Cut(3 + 10), DataFault::Truncated},
      {"entry length cut", Cut(3 + 15), DataFault::Truncated},
      {"second entry header cut", Cut(3 + 17 + 5 + 4), DataFault::Truncated},
      {"data cut", Cut(good.size() - 1), DataFault::OutOfBounds},
      {"length one past the end", [&](std::string& b) { PutU32LE(b, secondLength, 4); }, DataFault::OutOfBounds},
      {"length huge", [](std::string& b) { PutU32LE(b, 3 + 13, 0xFFFFFFFF); }, DataFault::OutOfBounds},
  });
  // Entries of no data past the limit: refused rather than indexed.
  const std::string many = HogBytes(quillon::testing::HogFiles(MaxHogEntries + 1, {"e", ""}));
  EXPECT_EQ(read(many).fault, DataFault::TooLarge);
  // Exactly the limit still reads, so the bound itself is included.
  EXPECT_TRUE(read(HogBytes(quillon::testing::HogFiles(MaxHogEntries, {"e", ""}))));
}

// ---- PCX

const std::vector<Rgb8> PictureColours{{0, 0, 0}, {255, 0, 0}, {0, 128, 0}, {4, 8, 252}, {3, 7, 11}};

// 7x3 with a run of six, a pixel of 0xC0 and more (written as a run of one)
// and rows of different content.
const std::vector<std::uint8_t> PcxPixels{
    1, 1, 1, 1, 1, 1, 2,     //
    0xC0, 0xFF, 3, 4, 3, 4, 0,  //
    2, 2, 0, 0, 1, 1, 0xC1};

TEST(ReadPcx, PixelsAndPaletteOfKnownColours) {
  // The width is 7, so lines of 8 and 12 bytes end in 1 and 5 bytes of padding, which must not
  // turn up among the pixels.
  for (const int lineBytes : {7, 8, 12}) {
    const auto image = ReadPcx(PcxBytes(7, 3, PcxPixels, PictureColours, lineBytes));
    ASSERT_TRUE(image) << lineBytes << " " << ::testing::PrintToString(image.fault);
    EXPECT_EQ(image.value->width, 7);
    EXPECT_EQ(image.value->height, 3);
    EXPECT_EQ(image.value->pixels, PcxPixels) << "bytes per line " << lineBytes;
    // The file's 8-bit colour parts become 6-bit ones by dropping the two lowest bits: 255 gives
    // 63, 128 gives 32, and 3, 7 and 11 give 0, 1 and 2.
    EXPECT_EQ(image.value->palette[1], (Rgb6{63, 0, 0}));
    EXPECT_EQ(image.value->palette[2], (Rgb6{0, 32, 0}));
    EXPECT_EQ(image.value->palette[3], (Rgb6{1, 2, 63}));
    EXPECT_EQ(image.value->palette[4], (Rgb6{0, 1, 2}));
    EXPECT_EQ(image.value->palette[255], (Rgb6{0, 0, 0}));
  }
}

TEST(ReadPcx, RunsContinueAcrossTheEndsOfRows) {
  // 3x2 of index 5, written as one run of six.
  std::string bytes = PcxBytes(3, 2, std::vector<std::uint8_t>(6, 9), {});
  // The palette takes the last 769 bytes: a marker and 256 colours of three bytes. It is saved
  // before the cut, because the resize below leaves just the 128-byte header.
  const std::string palette = bytes.substr(bytes.size() - 769);
  bytes.resize(128);
  // A byte with its two top bits set is a run count: 0xC6 means six times the byte that follows.
  // The run fills both rows of three. The picture was first made with index 9, so any old pixel
  // left over would show.
  bytes += "\xC6\x05" + palette;
  const auto image = ReadPcx(bytes);
  ASSERT_TRUE(image) << ::testing::PrintToString(image.fault);
  EXPECT_EQ(image.value->pixels, std::vector<std::uint8_t>(6, 5));
}

TEST(ReadPcx, OriginOtherThanZero) {
  std::string bytes = PcxBytes(7, 3, PcxPixels, PictureColours);
  // The words at 4, 6, 8 and 10 are the left, top, right and bottom edges, the last two included.
  // The width is 106 - 100 + 1 = 7 and the height 0 - (-2) + 1 = 3, so the picture is the same
  // size as before. The top edge also shows that the edges are signed.
  PutU16LE(bytes, 4, 100);
  PutU16LE(bytes, 8, 106);
  PutU16LE(bytes, 6, static_cast<std::uint16_t>(-2));
  PutU16LE(bytes, 10, 0);
  const auto image = ReadPcx(bytes);
  ASSERT_TRUE(image);
  EXPECT_EQ(image.value->pixels, PcxPixels);
}

TEST(ReadPcx, RefusesMalformedFiles) {
  const std::string good = PcxBytes(7, 3, PcxPixels, PictureColours);
  const std::size_t paletteAt = good.size() - 769;
  // Removes bytes just before the palette. The last pixel, 0xC1, is written as a run of one and
  // takes two bytes: dropping one leaves a count without its value, dropping two loses the whole
  // pixel.
  const auto dropPixels = [&](std::size_t count) {
    return [=](std::string& b) { b.erase(paletteAt - count, count); };
  };
  // Since the edges are included, a right edge of 3840 means 3841 pixels, one over the limit, and
  // a right edge of -1 means none. The span from 0x8000 to 0x7FFF is 65536 pixels, which would
  // come out as 0 in 16 bits, so the size has to be worked out in a wider type. A picture of 3840
  // by 2400 is within the limits and is refused for its missing data instead. 128 + 768 bytes are
  // one short of header, marker and palette.
  ExpectRefusals(good, ReadPcx, {
      {"empty", Cut(0), DataFault::Truncated},
      {"header cut", Cut(127), DataFault::Truncated},
      {"manufacturer", [](std::string& b) { b[0] = 11; }, DataFault::WrongSignature},
      {"not run-length encoded", [](std::string& b) { b[2] = 0; }, DataFault::Unsupported},
      {"4 bits a pixel", [](std::string& b) { b[3] = 4; }, DataFault::Unsupported},
      {"three planes", [](std::string& b) { b[65] = 3; }, DataFault::Unsupported},
      {"width 0", [](std::string& b) { PutU16LE(b, 8, static_cast<std::uint16_t>(-1)); }, DataFault::BadDimensions},
      {"height negative", [](std::string& b) { PutU16LE(b, 6, 5); }, DataFault::BadDimensions},
      {"width 3841", [](std::string& b) { PutU16LE(b, 8, 3840); }, DataFault::BadDimensions},
      {"height 2401", [](std::string& b) { PutU16LE(b, 10, 2400); }, DataFault::BadDimensions},
      {"widest span of s16", [](std::string& b) { PutU16LE(b, 4, 0x8000); PutU16LE(b, 8, 0x7FFF); }, DataFault::BadDimensions},
      {"bytes per line under the width", [](std::string& b) { PutU16LE(b, 66, 6); }, DataFault::Inconsistent},
      {"bytes per line negative", [](std::string& b) { PutU16LE(b, 66, 0xFFFF); }, DataFault::Inconsistent},
      {"no palette marker", [&](std::string& b) { b[paletteAt] = 13; }, DataFault::MissingPart},
      {"palette cut", Cut(good.size() - 1), DataFault::MissingPart},
      {"too short for a palette", Cut(128 + 768), DataFault::MissingPart},
      {"run without its value", dropPixels(1), DataFault::Truncated},
      {"last pixel missing", dropPixels(2), DataFault::Truncated},
      {"no pixels", [&](std::string& b) { b.erase(128, paletteAt - 128); }, DataFault::Truncated},
      {"more rows than the data", [](std::string& b) { PutU16LE(b, 10, 3); }, DataFault::Truncated},
      {"rows far larger than the data", [](std::string& b) { PutU16LE(b, 10, 2399); PutU16LE(b, 8, 3839); PutU16LE(b, 66, 3840); }, DataFault::Truncated},
      {"over a megabyte", [](std::string& b) { b.insert(128, MaxPcxFileSize, '\0'); }, DataFault::TooLarge},
  });
}

TEST(PcxStandIn, BlackWithAWhiteBorderOfTwoPixels) {
  const IndexedImage image = PcxStandIn();
  EXPECT_EQ(image.width, 640);
  EXPECT_EQ(image.height, 480);
  // The points lie in pairs on either side of the border's inner edge: 1 and 2 on the left, 638
  // and 637 on the right, 478 and 477 at the bottom.
  for (const auto& [x, y, index] : std::vector<std::tuple<int, int, int>>{
           {0, 0, 1}, {1, 1, 1}, {2, 2, 0}, {639, 240, 1}, {638, 240, 1}, {637, 240, 0},
           {320, 479, 1}, {320, 478, 1}, {320, 477, 0}, {320, 240, 0}}) {
    EXPECT_EQ(image.At(x, y), index) << x << "," << y;
  }
  EXPECT_EQ(image.palette[1], (Rgb6{63, 63, 63}));
  EXPECT_EQ(image.palette[0], (Rgb6{0, 0, 0}));
  EXPECT_EQ(image.palette[2], (Rgb6{0, 0, 0}));
}

// ---- IFF pictures

// 5x3, every index of three bits, an odd width so that PBM rows are padded.
const std::vector<std::uint8_t> BbmPixels{0, 1, 2, 3, 4, 5, 6, 7, 7, 7, 7, 7, 7, 7, 1};

// Describes the same 5 by 3 picture in whichever storage is asked for. Its indices go up to 7, so
// a planar picture needs at least 3 planes to hold them. PBM keeps the default of 8, since the
// reader refuses it with 3. A masking of 1 adds a mask plane, and 2 names a transparent colour.
BbmSpec Bbm(bool planar, bool packed, int planes = 8, int masking = 0) {
  BbmSpec spec;
  spec.planar = planar;
  spec.packed = packed;
  spec.planes = planes;
  spec.masking = masking;
  spec.width = 5;
  spec.height = 3;
  spec.pixels = BbmPixels;
  spec.colours = PictureColours;
  return spec;
}

TEST(ReadBbm, PbmAndIlbmPackedAndNot) {
  struct Case {
    const char* what;
    BbmSpec spec;
  };
  // Each row stores the same pixels another way, so one expected result serves for all. The mask
  // plane is the case to watch: its bits lie among the rows of the body and have to be skipped
  // without changing an index. A transparent colour adds no plane and leaves the indices alone
  // too.
  const Case cases[] = {
      {"PBM", Bbm(false, false)},
      {"PBM packed", Bbm(false, true)},
      {"ILBM 3 planes", Bbm(true, false, 3)},
      {"ILBM 3 planes packed", Bbm(true, true, 3)},
      {"ILBM 8 planes packed", Bbm(true, true, 8)},
      {"ILBM with a mask plane", Bbm(true, false, 4, 1)},
      {"ILBM packed with a mask plane", Bbm(true, true, 3, 1)},
      {"ILBM with a transparent colour", Bbm(true, true, 3, 2)},
  };
  for (const Case& c : cases) {
    const auto image = ReadBbm(BbmBytes(c.spec));
    ASSERT_TRUE(image) << c.what << " " << ::testing::PrintToString(image.fault);
    EXPECT_EQ(image.value->width, 5) << c.what;
    EXPECT_EQ(image.value->height, 3) << c.what;
    EXPECT_EQ(image.value->pixels, BbmPixels) << c.what;
    EXPECT_EQ(image.value->palette[1], (Rgb6{63, 0, 0})) << c.what;
    EXPECT_EQ(image.value->palette[3], (Rgb6{1, 2, 63})) << c.what;
    // Five colours are given, 0 to 4, so index 5 is the first without one and stays black.
    EXPECT_EQ(image.value->palette[5], (Rgb6{0, 0, 0})) << c.what;
  }
}

TEST(ReadBbm, WideRowsAndLongRuns) {
  // 300 pixels a row: literal and repeat runs of the longest kind, and
  // several 16-bit words a plane row.
  BbmSpec spec = Bbm(true, true, 8);
  spec.width = 300;
  spec.height = 2;
  spec.pixels.clear();
  // The first 200 values all differ and ask for literal runs. The next 250 are equal and cross the
  // row end at 300, which leaves 100 in the first row and 150 in the second, more than the 128
  // that one PackBits run can cover. The rest change from pixel to pixel again.
  for (int i = 0; i < 600; ++i) spec.pixels.push_back(static_cast<std::uint8_t>(i < 200 ? i : i < 450 ? 200 : i % 7));
  // Packing stays on for both layouts. In the planar one, 300 pixels take 19 words, or 38 bytes,
  // for each plane of a row.
  for (const bool planar : {true, false}) {
    spec.planar = planar;
    const auto image = ReadBbm(BbmBytes(spec));
    ASSERT_TRUE(image) << planar << " " << ::testing::PrintToString(image.fault);
    EXPECT_EQ(image.value->pixels, spec.pixels) << planar;
  }
}

TEST(ReadBbm, WithoutPaletteIsBlack) {
  BbmSpec spec = Bbm(false, false);
  spec.colours.clear();
  const auto image = ReadBbm(BbmBytes(spec));
  ASSERT_TRUE(image);
  // A picture without colours is no refusal: its pixels are read and the palette stays all zero.
  EXPECT_EQ(image.value->palette, Palette{});
}

TEST(ReadBbm, RefusesMalformedFiles) {
  // Planar and unpacked, this body is exactly 18 bytes: 3 rows of 3 planes, each plane row padded
  // to 2 bytes. Nothing is spare, so one more row or a mask plane, 24 bytes in either case, runs
  // out of data.
  const std::string good = BbmBytes(Bbm(true, false, 3));
  const std::string packed = BbmBytes(Bbm(false, true));
  // Offsets in the files above: FORM header 12, BMHD chunk header 8.
  constexpr std::size_t Bmhd = 20, FormSize = 4, BmhdLength = 16;
  // The type follows the FORM tag and its length, at byte 8.
  const auto setType = [](const char* type) { return [=](std::string& b) { b.replace(8, 4, type); }; };
  // Overwrites the tag and leaves the lengths alone, so the file still divides into chunks
  // properly and just the wanted chunk is gone.
  const auto renameChunk = [](const char* from, const char* to) {
    return [=](std::string& b) { b.replace(b.find(from), 4, to); };
  };
  // The body cut to `size` bytes, the FORM ending with it.
  const auto cutBody = [](std::uint32_t size) {
    return [=](std::string& b) {
      // Skips the tag and the 4-byte length; the length is then found just before the data, at
      // `at` - 4.
      const std::size_t at = b.find("BODY") + 8;
      PutU32BE(b, at - 4, size);
      b.resize(at + size);
      // The FORM's length leaves out its own 8-byte tag and length. It has to shrink with the
      // file, or the reader would stop at a FORM that reaches past the end and report OutOfBounds
      // before it came to the packed data.
      PutU32BE(b, FormSize, static_cast<std::uint32_t>(b.size() - 8));
    };
  };
  // Bmhd is where the header's fields begin: width at 0, height at 2, planes at 8, masking at 9
  // and compression at 10, with numbers stored high byte first. A FORM length of size - 7 reaches
  // one byte past the end, and a length of 3 cannot hold the 4-byte type. Sizes are signed, so
  // 0xFFFB reads as -5. Where the header itself is shortened, the FORM's length is corrected too,
  // so the short header is what gets refused.
  ExpectRefusals(good, ReadBbm, {
      {"empty", Cut(0), DataFault::Truncated},
      {"FORM header cut", Cut(11), DataFault::Truncated},
      {"not a FORM", [](std::string& b) { b[0] = 'f'; }, DataFault::WrongSignature},
      {"FORM past the end", [](std::string& b) { PutU32BE(b, FormSize, static_cast<std::uint32_t>(b.size() - 7)); }, DataFault::OutOfBounds},
      {"FORM huge", [](std::string& b) { PutU32BE(b, FormSize, 0xFFFFFFFF); }, DataFault::OutOfBounds},
      {"FORM without a type", [](std::string& b) { PutU32BE(b, FormSize, 3); }, DataFault::OutOfBounds},
      {"ANIM", setType("ANIM"), DataFault::Unsupported},
      {"another type", setType("8SVX"), DataFault::Unsupported},
      {"chunk past the FORM", [](std::string& b) { PutU32BE(b, BmhdLength, 0x10000); }, DataFault::OutOfBounds},
      {"chunk header cut", [](std::string& b) { b.append("BO"); PutU32BE(b, FormSize, static_cast<std::uint32_t>(b.size() - 8)); }, DataFault::Truncated},
      {"file cut in the body", Cut(good.size() - 3), DataFault::OutOfBounds},
      {"BMHD short", [](std::string& b) { PutU32BE(b, BmhdLength, 18); b.erase(Bmhd + 18, 2); PutU32BE(b, FormSize, static_cast<std::uint32_t>(b.size() - 8)); }, DataFault::Truncated},
      {"no BMHD", renameChunk("BMHD", "XMHD"), DataFault::MissingPart},
      {"no BODY", renameChunk("BODY", "XODY"), DataFault::MissingPart},
      {"masking 3", [](std::string& b) { b[Bmhd + 9] = 3; }, DataFault::Unsupported},
      {"compression 2", [](std::string& b) { b[Bmhd + 10] = 2; }, DataFault::Unsupported},
      {"no planes", [](std::string& b) { b[Bmhd + 8] = 0; }, DataFault::Unsupported},
      {"nine planes", [](std::string& b) { b[Bmhd + 8] = 9; }, DataFault::Unsupported},
      {"PBM of 3 planes", setType("PBM "), DataFault::Unsupported},
      {"width 0", [](std::string& b) { PutU16BE(b, Bmhd, 0); }, DataFault::BadDimensions},
      {"width negative", [](std::string& b) { PutU16BE(b, Bmhd, 0xFFFB); }, DataFault::BadDimensions},
      {"width 3841", [](std::string& b) { PutU16BE(b, Bmhd, 3841); }, DataFault::BadDimensions},
      {"height 2401", [](std::string& b) { PutU16BE(b, Bmhd + 2, 2401); }, DataFault::BadDimensions},
      {"more rows than the body", [](std::string& b) { PutU16BE(b, Bmhd + 2, 4); }, DataFault::Truncated},
      {"a mask plane the body lacks", [](std::string& b) { b[Bmhd + 9] = 1; }, DataFault::Truncated},
      {"over the size limit", [](std::string& b) { b.resize(MaxBbmFileSize + 1); }, DataFault::TooLarge},
  });
  // Cutting at 4 leaves the count 05, which promises six bytes, with three after it. Cutting at 7
  // keeps the first row whole and ends where the next count should be. Cutting at 11 ends on FE, a
  // repeat with nothing to repeat. The last row asks for 3000 by 2000 pixels, which is within the
  // size limits, so the refusal has to come from the body running out.
  ExpectRefusals(packed, ReadBbm, {
      // The body of `packed`: 05 00 01 02 03 04 00 | 01 05 06 FE 07 | FD 07 01 01 00.
      {"packed body ends at a count", cutBody(7), DataFault::Truncated},
      {"literal run past the body", cutBody(4), DataFault::Truncated},
      {"repeat without its byte", cutBody(11), DataFault::Truncated},
      {"packed rows far larger than the body", [](std::string& b) { PutU16BE(b, Bmhd, 3000); PutU16BE(b, Bmhd + 2, 2000); }, DataFault::Truncated},
  });
}

// ---- The fallback font

TEST(FallbackFont, EveryPrintableCharacterInOrderDrawnInItsCell) {
  const auto glyphs = FallbackGlyphs();
  ASSERT_EQ(glyphs.size(), 95u);
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    const FallbackGlyph& glyph = glyphs[i];
    EXPECT_EQ(static_cast<std::size_t>(glyph.character), 32 + i);
    // `width` starts as npos to mean not yet known; the first row sets it and the others have to
    // match.
    std::size_t rows = 0, width = std::string_view::npos;
    bool drawn = false;
    // Walks the rows between the '|' marks. In "#.|##" the starts are 0 and 3; the next would be
    // 6, past the length of 5, and ends the loop. The comparison is <= so that an empty row after
    // a final '|' is still met and fails the width check.
    for (std::size_t start = 0; start <= glyph.rows.size(); ++rows) {
      const std::size_t end = std::min(glyph.rows.find('|', start), glyph.rows.size());
      const std::string_view row = glyph.rows.substr(start, end - start);
      if (width == std::string_view::npos) width = row.size();
      EXPECT_EQ(row.size(), width) << glyph.character << " row " << rows;
      EXPECT_EQ(row.find_first_not_of("#."), std::string_view::npos) << glyph.character;
      drawn = drawn || row.find('#') != std::string_view::npos;
      start = end + 1;
    }
    EXPECT_LE(rows, 7u) << glyph.character;
    EXPECT_GE(width, 1u) << glyph.character;
    // The blank is the one character that must have no pixel set, and each of the others must have
    // at least one.
    EXPECT_EQ(drawn, glyph.character != ' ') << glyph.character;
  }
}

TEST(FallbackFont, AGameFontOfItsOwnPixels) {
  const GameFont font = FallbackFont();
  EXPECT_TRUE(font.approximate);
  EXPECT_TRUE(font.proportional);
  EXPECT_EQ(font.firstChar, 32);
  EXPECT_EQ(font.lastChar, 126);
  // The game's line advance is 8 pixels for a cell 5 to 9 rows high.
  EXPECT_GE(font.height, 5);
  EXPECT_LE(font.height, 9);
  EXPECT_GE(font.width / 7, 1) << "tab stops must move";
  ASSERT_EQ(font.glyphs.size(), 95u);
  struct Case {
    std::uint8_t c;
    int width;
  };
  // Widths include the gap to the next character: 'A' is drawn in three columns and advances four,
  // as its rows below show.
  for (const Case& c : {Case{' ', 3}, Case{'i', 2}, Case{'A', 4}, Case{'M', 6}, Case{'w', 6}, Case{'~', 5}}) {
    EXPECT_EQ(CharWidth(font, c.c), c.width) << c.c;
  }
  // Capitals use the upper five of the seven rows; the lower two stay free for descenders such as
  // that of 'g'.
  EXPECT_EQ(Rows(font, 'A'), (std::vector<std::string>{".#..", "#.#.", "###.", "#.#.", "#.#.", "....", "...."}));
  EXPECT_EQ(Rows(font, 'g')[6], "##..") << "descenders on the last row";
  // Each glyph's bits as a string: GCC 12 at -O3 takes the ordering of two
  // byte vectors for a memcmp of impossible length (a false stringop-overread).
  std::set<std::string> distinct;
  // A glyph's string has one character for each pixel of its width times the font's height, so
  // glyphs of different widths also differ in length.
  for (const auto& glyph : font.glyphs) distinct.emplace(glyph.begin(), glyph.end());
  EXPECT_EQ(distinct.size(), font.glyphs.size()) << "two characters drawn alike";
}

// ---- Where the data comes from

// A PSFN font whose only glyph, 'A', is `width` pixels wide.
std::string FontOfWidth(int width) {
  // The tests below use the width as a label: each file gets a font of its own width, and the
  // width that comes back tells which file was read.
  FontSpec spec;
  spec.width = width;
  spec.height = 1;
  spec.proportional = true;
  spec.first = 'A';
  spec.last = 'A';
  spec.glyphs = {{std::string(static_cast<std::size_t>(width), '#')}};
  return PsfnBytes(spec);
}

int FontWidth(const GameData& data) {
  const auto font = data.LoadFont();
  // -1 stands for any failure to load and cannot be mistaken for the width of a glyph.
  return font ? CharWidth(*font.value, 'A') : -1;
}

// The picture's counterpart to FontOfWidth: the single pixel's index tells which file a picture
// came from.
std::string OnePixelPcx(std::uint8_t index) { return PcxBytes(1, 1, {index}, PictureColours); }

int PictureIndex(const GameData& data, std::string_view name) {
  const auto picture = data.LoadPicture(name);
  // Gives the first pixel's index, or -1 when the picture is missing or refused. Tests that care
  // about the reason look at the fault from LoadPicture instead.
  return picture ? picture.value->pixels.at(0) : -1;
}

TEST(GameData, FindsTheGamesFilesWithoutRegardToCase) {
  TempDir game;
  WriteFile(game / "DESCENT2.HOG", HogBytes({{"FONT3-1.FNT", FontOfWidth(4)}, {"Brief03.PCX", OnePixelPcx(3)},
                                             {"earth.BBM", BbmBytes(Bbm(false, true))}}));
  // An empty briefing path means there is no mission to look for, so the game's own HOG is the
  // single archive listed.
  const GameData data = GameData::Open(game.path().string(), "", 2);
  ASSERT_EQ(data.archives().size(), 1u);
  EXPECT_EQ(data.archives()[0].fault, DataFault::None);
  EXPECT_EQ(data.archives()[0].origin, GameData::Origin::GameHog);
  EXPECT_EQ(FontWidth(data), 4);
  EXPECT_EQ(PictureIndex(data, "brief03.pcx"), 3);
  EXPECT_EQ(PictureIndex(data, "BRIEF03.pcx"), 3);
  // 0 is the first of BbmPixels, so the IFF picture was found and decoded too.
  EXPECT_EQ(PictureIndex(data, "EARTH.bbm"), 0);
  const auto location = data.Find("font3-1.fnt");
  ASSERT_TRUE(location);
  // The location keeps the archive's own spelling, not the one asked for.
  EXPECT_EQ(location->storedName, "FONT3-1.FNT");
  EXPECT_EQ(data.LoadPicture("nothere.pcx").fault, DataFault::Missing);
  EXPECT_EQ(data.LoadPicture("font3-1.fnt").fault, DataFault::Unsupported) << "no picture kind";
  // No groupa.256 exists here, yet the answer is Unsupported and not Missing: a name that is no
  // picture kind is turned down whether or not there is such a file.
  EXPECT_EQ(data.LoadPicture("groupa.256").fault, DataFault::Unsupported);
}

// A folder of more names than are listed: the game's files are found all
// the same, wherever the folder's order puts them (one made before the
// others, one after, in the spellings the games' files have), and a name
// that would lead out of the folder leads nowhere.
TEST(GameData, AFolderOfMoreNamesThanAreListed) {
  // In memory where there is such a folder: the names are many.
  const char* shm = "/dev/shm";
  const TempDir root(::access(shm, W_OK) == 0 ? std::filesystem::path(shm) : std::filesystem::temp_directory_path());
  // The game folder is one level below the temporary one, so that "../outside.pcx" names a file
  // that really exists.
  const std::filesystem::path game = root.path() / "game";
  std::filesystem::create_directory(game);
  WriteFile(game / "FONT3-1.FNT", FontOfWidth(4));
  // 2000 names over the limit, made between the font and the picture, so that neither can count on
  // being among the names listed.
  for (std::size_t i = 0; i < MaxFolderNames + 2000; ++i) {
    const std::string name = game / ("filler" + std::to_string(i));
    ::close(::open(name.c_str(), O_CREAT | O_WRONLY, 0644));
  }
  WriteFile(game / "brief03.pcx", OnePixelPcx(3));
  WriteFile(root / "outside.pcx", OnePixelPcx(5));
  const GameData data = GameData::Open(game.string(), "", 2);
  EXPECT_EQ(FontWidth(data), 4);
  EXPECT_EQ(PictureIndex(data, "BRIEF03.PCX"), 3);
  // outside.pcx is a good picture, so Missing comes from the path in the name and not from the
  // file.
  EXPECT_EQ(data.LoadPicture("../outside.pcx").fault, DataFault::Missing);
}

TEST(GameData, WhichHogEachGameReads) {
  struct Case {
    std::vector<std::string> hogs;  // in the game folder, the font in each `index + 1` wide
    std::int16_t mode;
    int width;  // of the font found; -1 none
  };
  // Mode 1 reads descent.hog. Mode 2 prefers descent2.hog and takes the demo's when that is
  // absent; neither mode falls back on the other game's archive, and mode 0 reads none. In the
  // third row the demo's font is 1 wide and the full game's 2, so a width of 2 shows that the
  // preference does not depend on the order in which the files were made.
  const Case cases[] = {
      {{"descent.hog", "descent2.hog"}, 1, 1},
      {{"descent.hog", "descent2.hog"}, 2, 2},
      {{"d2demo.hog", "descent2.hog"}, 2, 2},
      {{"D2DEMO.HOG"}, 2, 1},
      {{"d2demo.hog"}, 1, -1},
      {{"descent.hog"}, 2, -1},
      {{"descent.hog", "descent2.hog"}, 0, -1},
  };
  for (const Case& c : cases) {
    TempDir game;
    for (std::size_t i = 0; i < c.hogs.size(); ++i) {
      WriteFile(game / c.hogs[i], HogBytes({{"font3-1.fnt", FontOfWidth(static_cast<int>(i) + 1)}}));
    }
    EXPECT_EQ(FontWidth(GameData::Open(game.path().string(), "", c.mode)), c.width)
        << c.hogs.front() << " mode " << c.mode;
  }
}

TEST(GameData, ABrokenDescent2HogGivesWayToTheDemo) {
  TempDir game;
  WriteFile(game / "descent2.hog", "DHX");
  WriteFile(game / "d2demo.hog", HogBytes({{"font3-1.fnt", FontOfWidth(6)}}));
  const GameData data = GameData::Open(game.path().string(), "", 2);
  // The broken archive stays in the list with its fault, ahead of the one used in its place, so a
  // caller can still tell what was wrong with it.
  ASSERT_EQ(data.archives().size(), 2u);
  EXPECT_EQ(data.archives()[0].fault, DataFault::WrongSignature);
  EXPECT_EQ(data.archives()[1].fault, DataFault::None);
  EXPECT_EQ(FontWidth(data), 6);
}

TEST(GameData, TheMissionsFilesWinThenLooseFilesThenTheGamesHog) {
  struct Case {
    const char* what;
    bool inMission, loose, inGame;
    // The index names the source: 1 for the mission's HOG, 2 for the loose file and 3 for the
    // game's HOG.
    int index;  // of the picture found; -1 none
  };
  const Case cases[] = {
      {"all three", true, true, true, 1},
      {"mission and game", true, false, true, 1},
      {"loose and game", false, true, true, 2},
      {"game only", false, false, true, 3},
      {"mission only", true, false, false, 1},
      {"none", false, false, false, -1},
  };
  for (const Case& c : cases) {
    TempDir game, missions;
    WriteFile(game / "descent2.hog",
              HogBytes(c.inGame ? quillon::testing::HogFiles{{"BRIEF03.PCX", OnePixelPcx(3)}} : quillon::testing::HogFiles{}));
    if (c.loose) WriteFile(game / "Brief03.pcx", OnePixelPcx(2));
    WriteFile(missions / "MyMission.HOG",
              HogBytes(c.inMission ? quillon::testing::HogFiles{{"brief03.pcx", OnePixelPcx(1)}} : quillon::testing::HogFiles{}));
    // mymission.txb is not created: the mission's HOG is found from the briefing's path alone,
    // here with another spelling of the stem.
    const GameData data = GameData::Open(game.path().string(), missions / "mymission.txb", 2);
    EXPECT_EQ(PictureIndex(data, "brief03.PCX"), c.index) << c.what;
    // Both archives are listed even when they hold no entries, with the mission's first, in the
    // order they are searched.
    ASSERT_EQ(data.archives().size(), 2u) << c.what;
    EXPECT_EQ(data.archives()[0].origin, GameData::Origin::MissionHog) << c.what;
  }
}

TEST(GameData, TheMissionsHogBesideTheBriefing) {
  struct Case {
    const char* what;
    const char* briefing;
    // The briefing itself is left out, since only its name matters here.
    std::vector<std::pair<std::string, std::string>> files;  // beside the briefing
    bool found;
  };
  const std::string hog = HogBytes({{"font3-1.fnt", FontOfWidth(7)}});
  // Either the HOG shares the briefing's stem, or a mission file names the briefing and the HOG
  // shares the mission file's stem. A value of up to 12 characters counts and is then cut to 8:
  // "longnamextra" has 12 and becomes "longname", while "longnameextra" has 13 and is ignored,
  // leaving any earlier value in force. A briefing whose own stem is longer than 8 therefore can't
  // be matched by a value. In the num_levels row, the line after the count is taken as a level's
  // name, so its briefing key is not seen.
  const Case cases[] = {
      {"the briefing's stem", "level.txb", {{"LEVEL.hog", hog}}, true},
      {"stem to the first dot", "level.brief.txb", {{"level.hog", hog}}, true},
      {"a plain briefing", "level.txt", {{"level.hog", hog}}, true},
      {"another stem", "level.txb", {{"other.hog", hog}}, false},
      {"named by a Descent 2 mission", "story.txb", {{"quest.mn2", "name = Quest\r\nbriefing = Story\r\n"}, {"quest.hog", hog}}, true},
      {"named as its ending", "fin.txb", {{"QUEST.MSN", "name=Quest\nending=fin\n"}, {"quest.hog", hog}}, true},
      {"a value of twelve cut to eight", "longname.txb", {{"q.mn2", "name = Q\nbriefing = longnamextra\n"}, {"q.hog", hog}}, true},
      {"a value of thirteen ignored", "longname.txb", {{"q.mn2", "name = Q\nbriefing = longnameextra\n"}, {"q.hog", hog}}, false},
      {"a longer stem than eight", "longnamex.txb", {{"q.mn2", "name = Q\nbriefing = longnamex\n"}, {"q.hog", hog}}, false},
      {"the value cut at a blank", "story.txb", {{"q.mn2", "name = Q\nbriefing = story more\n"}, {"q.hog", hog}}, true},
      {"another briefing named", "story.txb", {{"q.mn2", "name = Q\nbriefing = other\n"}, {"q.hog", hog}}, false},
      {"a mission without its HOG", "story.txb", {{"q.mn2", "name = Q\nbriefing = story\n"}}, false},
      {"a key as a prefix, in capitals", "story.txb", {{"q.mn2", "name = Q\nBRIEFINGS=story\n"}, {"q.hog", hog}}, true},
      {"an indented key", "story.txb", {{"q.mn2", "name = Q\n  briefing = story\n"}, {"q.hog", hog}}, false},
      {"a blank before the equals sign", "story.txb", {{"q.mn2", "name = Q\nbriefing\t= story\n"}, {"q.hog", hog}}, true},
      {"lines ended by CR alone", "story.txb", {{"q.mn2", "name = Q\rending = story\r"}, {"q.hog", hog}}, true},
      {"a mission the game does not list", "story.txb", {{"q.mn2", "; my mission\nbriefing = story\n"}, {"q.hog", hog}}, false},
      {"a later value wins", "story.txb", {{"q.mn2", "name = Q\nbriefing = story\nbriefing = other\nending = other\n"}, {"q.hog", hog}}, false},
      {"a later ignored value keeps it", "story.txb", {{"q.mn2", "name = Q\nbriefing = story\nbriefing = much_too_long\nending = other\n"}, {"q.hog", hog}}, true},
      {"a value with an extension", "story.txb", {{"q.mn2", "name = Q\nbriefing = story.txb\nending = other\n"}, {"q.hog", hog}}, false},
      {"a key taken as a level name", "story.txb", {{"q.mn2", "name = Q\nnum_levels = 1\nbriefing=story\nending = other\n"}, {"q.hog", hog}}, false},
      {"the mission's default of eight", "longname.txb", {{"longnamex.mn2", "name = Q\n"}, {"longnamex.hog", hog}}, true},
      {"a name that is not a key", "story.txb", {{"q.mn2", "name = story\n"}, {"q.hog", hog}}, false},
  };
  for (const Case& c : cases) {
    TempDir missions;
    for (const auto& [name, bytes] : c.files) WriteFile(missions / name, bytes);
    // No game folder is given, so a font 7 wide can have come from the mission's HOG and nowhere
    // else.
    const GameData data = GameData::Open("", missions / c.briefing, 2);
    EXPECT_EQ(FontWidth(data), c.found ? 7 : -1) << c.what;
  }
}

// The Descent 2 game plays a .msn mission's briefing as a Descent 1
// mission's: the briefing loose beside the mission's HOG, the HOG itself (a
// briefing opened inside it), or a briefing the mission file names.
TEST(GameData, ABriefingOfADescent1MissionInDescent2) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> files;
    const char* briefing;
    std::int16_t mode;
    // Expected to be true when three things hold together: the mode is 2, a .msn file belongs to
    // the briefing, and that mission's HOG is there.
    bool d1InD2;
  };
  const std::string hog = HogBytes({{"a.rdl", "A"}});
  // The later rows each take away one condition: another mode, a .mn2 in place of the .msn, no
  // HOG, or no mission file. Where both kinds of mission file share a stem, the .msn decides.
  // "story.tex" shows that the briefing need not end in .txb.
  const Case cases[] = {
      {"beside its HOG", {{"mine.msn", "name = M\n"}, {"mine.hog", hog}}, "mine.txb", 2, true},
      {"the HOG itself", {{"mine.msn", "name = M\n"}, {"mine.hog", hog}}, "mine.hog", 2, true},
      {"named by the mission", {{"mine.msn", "name = M\nbriefing = story\n"}, {"mine.hog", hog}}, "story.tex", 2, true},
      {"played by Descent 1", {{"mine.msn", "name = M\n"}, {"mine.hog", hog}}, "mine.txb", 1, false},
      {"a Descent 2 mission", {{"mine.mn2", "name = M\n"}, {"mine.hog", hog}}, "mine.txb", 2, false},
      {"both: the .msn first", {{"mine.mn2", "name = M\n"}, {"Mine.MSN", "name = M\n"}, {"mine.hog", hog}}, "mine.txb", 2, true},
      {"no HOG", {{"mine.msn", "name = M\n"}}, "mine.txb", 2, false},
      {"no mission file", {{"mine.hog", hog}}, "mine.txb", 2, false},
  };
  for (const Case& c : cases) {
    TempDir missions;
    for (const auto& [name, bytes] : c.files) WriteFile(missions / name, bytes);
    EXPECT_EQ(quillon::core::IsDescent1MissionInDescent2(missions / c.briefing, c.mode), c.d1InD2) << c.what;
    const quillon::core::PlayedRules rules = quillon::core::PlayedRulesOf(missions / c.briefing, c.mode);
    // Editing follows mode 1 for such a mission although the game asked for is 2; otherwise the
    // mode passes through unchanged.
    EXPECT_EQ(rules.editMode, c.d1InD2 ? 1 : c.mode) << c.what << ": Descent 1's rules";
    EXPECT_EQ(rules.descent1MissionInDescent2, c.d1InD2) << c.what;
  }
  EXPECT_FALSE(quillon::core::IsDescent1MissionInDescent2("", 2)) << "a briefing not yet saved";
}

TEST(GameData, ABriefingBesideTheGamesHogHasNoMission) {
  TempDir game;
  WriteFile(game / "descent2.hog", HogBytes({{"font3-1.fnt", FontOfWidth(3)}}));
  // The briefing's stem matches descent2.hog, so the rule for HOGs beside a briefing would take
  // the game's archive for a mission's. It has to be listed once, as the game's.
  const GameData data = GameData::Open(game.path().string(), game / "descent2.txb", 2);
  ASSERT_EQ(data.archives().size(), 1u);
  EXPECT_EQ(data.archives()[0].origin, GameData::Origin::GameHog);
  EXPECT_EQ(FontWidth(data), 3);
}

TEST(GameData, NoFolderNoBriefingNothingFound) {
  const GameData data = GameData::Open("", "", 2);
  EXPECT_TRUE(data.archives().empty());
  // An empty folder name means none was chosen, which is no fault. A name that leads nowhere is
  // Missing, and one that leads to a plain file gives NotAFile.
  EXPECT_EQ(data.folderFault(), DataFault::None);
  EXPECT_EQ(data.LoadFont().fault, DataFault::Missing);
  TempDir dir;
  EXPECT_EQ(GameData::Open(dir / "missing", "", 2).folderFault(), DataFault::Missing);
  WriteFile(dir / "file", "x");
  EXPECT_EQ(GameData::Open(dir / "file", "", 2).folderFault(), DataFault::NotAFile);
}

TEST(GameData, BriefingFontIsTheGamesOrTheFallback) {
  TempDir game;
  // Each stage opens the data anew after changing the folder: first no archive at all, then a font
  // that does not read, then a good one. BriefingFont gives a usable font in all three, and
  // `approximate` tells whether it is the fallback.
  EXPECT_TRUE(GameData::Open(game.path().string(), "", 2).BriefingFont().approximate);
  WriteFile(game / "descent2.hog", HogBytes({{"font3-1.fnt", "PSFN broken"}}));
  EXPECT_TRUE(GameData::Open(game.path().string(), "", 2).BriefingFont().approximate) << "a font that does not read";
  WriteFile(game / "descent2.hog", HogBytes({{"font3-1.fnt", FontOfWidth(5)}}));
  // Kept by value, since the GameData it came from is gone at the end of this statement.
  const GameFont font = GameData::Open(game.path().string(), "", 2).BriefingFont();
  EXPECT_FALSE(font.approximate);
  EXPECT_EQ(CharWidth(font, 'A'), 5);
}

TEST(GameData, OnlyRegularFilesWithinTheirLimits) {
  TempDir game;
  // A pipe is refused at once: opening it does not wait for a writer.
  ASSERT_EQ(::mkfifo((game / "font3-1.fnt").c_str(), 0600), 0);
  // A folder with a picture's name: the name is found, but what it leads to is no regular file.
  std::filesystem::create_directory(game.path() / "brief03.pcx");
  WriteFile(game / "big.pcx", std::string(MaxPcxFileSize + 1, '\x0A'));
  // The same limit applies to an entry inside an archive as to a loose file, one byte over in
  // both.
  WriteFile(game / "descent2.hog", HogBytes({{"inner.pcx", std::string(MaxPcxFileSize + 1, '\x0A')}}));
  const GameData data = GameData::Open(game.path().string(), "", 2);
  EXPECT_EQ(data.LoadFont().fault, DataFault::NotAFile);
  EXPECT_EQ(data.LoadPicture("brief03.pcx").fault, DataFault::NotAFile);
  EXPECT_EQ(data.LoadPicture("big.pcx").fault, DataFault::TooLarge);
  EXPECT_EQ(data.LoadPicture("inner.pcx").fault, DataFault::TooLarge);
  // Read takes its limit from the caller, so the earlier refusal came from the limit for pictures
  // and not from the file itself.
  const auto big = data.Read("big.pcx", MaxPcxFileSize + 1);
  ASSERT_TRUE(big) << "within a larger limit";
  EXPECT_EQ(big.value->size(), MaxPcxFileSize + 1);
}

TEST(GameData, AHogThatChangedSinceItWasIndexedIsRefused) {
  TempDir game;
  WriteFile(game / "descent2.hog", HogBytes({{"a.pcx", OnePixelPcx(4)}}));
  const GameData data = GameData::Open(game.path().string(), "", 2);
  // Loads once before the change, which shows that the entry was good when the archive was
  // indexed.
  EXPECT_EQ(PictureIndex(data, "a.pcx"), 4);
  // "DHF" alone is a valid archive of no entries. The index made by Open still lists a.pcx at its
  // old place, so a reader has to compare the archive with what was indexed before it uses that
  // offset.
  WriteFile(game / "descent2.hog", "DHF");
  EXPECT_EQ(data.LoadPicture("a.pcx").fault, DataFault::Changed);
  std::filesystem::remove(game.path() / "descent2.hog");
  // With the archive gone altogether the answer is Missing, not Changed, though the index still
  // has the entry.
  EXPECT_EQ(data.LoadPicture("a.pcx").fault, DataFault::Missing);
}

TEST(GameData, AHogInTheGameFolderThatIsNoFile) {
  TempDir game;
  // Opening a pipe for reading normally waits for a writer, and none ever comes here, so the test
  // ends only if Open turns the pipe away without waiting.
  ASSERT_EQ(::mkfifo((game / "descent2.hog").c_str(), 0600), 0);
  const GameData data = GameData::Open(game.path().string(), "", 2);
  // What cannot be an archive is still listed with its fault, just as a HOG with a wrong signature
  // is.
  ASSERT_EQ(data.archives().size(), 1u);
  EXPECT_EQ(data.archives()[0].fault, DataFault::NotAFile);
}

}  // namespace
}  // namespace quillon::core
