// Small writers of the games' data formats, for tests and fuzz seeds that
// make their own game data: a HOG archive, a PSFN font, a PCX picture, a
// ".256" palette and IFF pictures (PBM and ILBM). Each writes what the format
// lays down, independently of the readers under test; a test that needs a
// malformed file writes a good one and changes bytes with the Put helpers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quillon::testing {

inline void AppendU16LE(std::string& out, unsigned value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>((value >> 8) & 0xFF);
}
inline void AppendU32LE(std::string& out, std::uint32_t value) {
  AppendU16LE(out, value & 0xFFFF);
  AppendU16LE(out, value >> 16);
}
inline void AppendU16BE(std::string& out, unsigned value) {
  out += static_cast<char>((value >> 8) & 0xFF);
  out += static_cast<char>(value & 0xFF);
}
inline void AppendU32BE(std::string& out, std::uint32_t value) {
  AppendU16BE(out, value >> 16);
  AppendU16BE(out, value & 0xFFFF);
}
inline void PutU16LE(std::string& bytes, std::size_t at, unsigned value) {
  bytes[at] = static_cast<char>(value & 0xFF);
  bytes[at + 1] = static_cast<char>((value >> 8) & 0xFF);
}
inline void PutU32LE(std::string& bytes, std::size_t at, std::uint32_t value) {
  PutU16LE(bytes, at, value & 0xFFFF);
  PutU16LE(bytes, at + 2, value >> 16);
}
inline void PutU16BE(std::string& bytes, std::size_t at, unsigned value) {
  bytes[at] = static_cast<char>((value >> 8) & 0xFF);
  bytes[at + 1] = static_cast<char>(value & 0xFF);
}
inline void PutU32BE(std::string& bytes, std::size_t at, std::uint32_t value) {
  PutU16BE(bytes, at, value >> 16);
  PutU16BE(bytes, at + 2, value & 0xFFFF);
}

// ---- HOG: "DHF", then per entry a 13-byte NUL-padded name, a u32 length, the data.

using HogFiles = std::vector<std::pair<std::string, std::string>>;

inline std::string HogBytes(const HogFiles& files) {
  std::string out = "DHF";
  for (const auto& [name, data] : files) {
    std::string field = name.substr(0, 13);
    field.resize(13, '\0');
    out += field;
    AppendU32LE(out, static_cast<std::uint32_t>(data.size()));
    out += data;
  }
  return out;
}

// ---- PSFN font. Glyphs are drawn as rows of '#' (set) and '.'; a
// proportional glyph's rows are as long as its width, a fixed one's ft_w.

struct FontSpec {
  int width = 0;  // ft_w
  int height = 0;  // ft_h
  bool proportional = false;
  bool colour = false;
  bool kerned = false;
  std::uint8_t first = 0, last = 0;
  std::vector<std::vector<std::string>> glyphs;  // first to last, `height` rows each
};

// Byte offsets of the header fields, for tests that make a font lie.
namespace psfn {
inline constexpr std::size_t DataSize = 4, Width = 8, Height = 10, Flags = 12, First = 16, Last = 17,
                             DataOffset = 20, WidthOffset = 28, KerningOffset = 32, Block = 36;
}

// The block holds the glyphs first (where a fixed-width font expects them),
// then the width table, then a kerning table of one pair and its end mark.
// Colour glyphs draw '#' as index 7 and '.' as the transparent 255.
inline std::string PsfnBytes(const FontSpec& spec) {
  std::string glyphs;
  std::string widths;
  for (const auto& rows : spec.glyphs) {
    const std::size_t w = rows.empty() ? 0 : rows.front().size();
    AppendU16LE(widths, static_cast<unsigned>(w));
    for (const std::string& row : rows) {
      if (spec.colour) {
        for (char c : row) glyphs += c == '#' ? '\x07' : '\xFF';
        continue;
      }
      std::string packed((w + 7) / 8, '\0');
      for (std::size_t x = 0; x < w; ++x) {
        if (row[x] == '#') packed[x / 8] = static_cast<char>(packed[x / 8] | (0x80 >> (x % 8)));
      }
      glyphs += packed;
    }
  }
  const std::string kerning = std::string("\x00\x01\x02", 3) + "\xFF";
  // Offsets count from byte 8, where the 28 bytes of header fields start.
  const std::uint32_t dataOffset = 28;
  const auto widthOffset = static_cast<std::uint32_t>(dataOffset + glyphs.size());
  const auto kerningOffset = static_cast<std::uint32_t>(widthOffset + (spec.proportional ? widths.size() : 0));
  std::string block = glyphs + (spec.proportional ? widths : std::string()) + (spec.kerned ? kerning : std::string());

  std::string out = "PSFN";
  AppendU32LE(out, static_cast<std::uint32_t>(28 + block.size()));
  AppendU16LE(out, static_cast<unsigned>(spec.width));
  AppendU16LE(out, static_cast<unsigned>(spec.height));
  AppendU16LE(out, (spec.colour ? 1u : 0u) | (spec.proportional ? 2u : 0u) | (spec.kerned ? 4u : 0u));
  AppendU16LE(out, static_cast<unsigned>(spec.height - 1));  // baseline
  out += static_cast<char>(spec.first);
  out += static_cast<char>(spec.last);
  AppendU16LE(out, 0);
  AppendU32LE(out, dataOffset);
  AppendU32LE(out, 0);
  AppendU32LE(out, spec.proportional ? widthOffset : 0);
  AppendU32LE(out, spec.kerned ? kerningOffset : 0);
  out += block;
  if (spec.colour) {
    for (int i = 0; i < 256; ++i) out += std::string(3, static_cast<char>(i / 4));
  }
  return out;
}

// ---- PCX: 128-byte header, run-length rows, byte 12 and a 768-byte palette.

struct Rgb8 {
  std::uint8_t r, g, b;
};

// `pixels` is width x height, row by row; `palette` fills the first entries
// (the rest black). Runs of equal bytes (and every byte of 0xC0 or more) are
// written as a count and a value, never across the end of a row; rows are
// `lineBytes` long (the width when 0), padded with zeros.
inline std::string PcxBytes(int width, int height, const std::vector<std::uint8_t>& pixels,
                            const std::vector<Rgb8>& palette, int lineBytes = 0) {
  if (lineBytes == 0) lineBytes = width;
  std::string out(128, '\0');
  out[0] = 10;
  out[1] = 5;
  out[2] = 1;
  out[3] = 8;
  PutU16LE(out, 4, 0);
  PutU16LE(out, 6, 0);
  PutU16LE(out, 8, static_cast<unsigned>(width - 1));
  PutU16LE(out, 10, static_cast<unsigned>(height - 1));
  PutU16LE(out, 12, 72);
  PutU16LE(out, 14, 72);
  out[65] = 1;
  PutU16LE(out, 66, static_cast<unsigned>(lineBytes));
  for (int y = 0; y < height; ++y) {
    std::vector<std::uint8_t> row(pixels.begin() + y * width, pixels.begin() + (y + 1) * width);
    row.resize(static_cast<std::size_t>(lineBytes), 0);
    for (std::size_t x = 0; x < row.size();) {
      std::size_t run = 1;
      while (x + run < row.size() && row[x + run] == row[x] && run < 63) ++run;
      if (run > 1 || row[x] >= 0xC0) out += static_cast<char>(0xC0 | run);
      out += static_cast<char>(row[x]);
      x += run;
    }
  }
  out += '\x0C';
  for (std::size_t i = 0; i < 256; ++i) {
    const Rgb8 c = i < palette.size() ? palette[i] : Rgb8{0, 0, 0};
    out += static_cast<char>(c.r);
    out += static_cast<char>(c.g);
    out += static_cast<char>(c.b);
  }
  return out;
}

// ---- IFF pictures: FORM PBM or ILBM with BMHD, CMAP and BODY.

struct BbmSpec {
  bool planar = false;  // ILBM; PBM otherwise
  int width = 0, height = 0;
  int planes = 8;
  int masking = 0;  // 1 writes a mask plane (all set) after the planes of each ILBM row
  bool packed = false;  // ByteRun1, one packed run per row
  std::vector<std::uint8_t> pixels;  // width x height indices
  std::vector<Rgb8> colours;  // CMAP, 8-bit
};

// ByteRun1 of one row: repeats of three or more as (1 - n, byte), the rest
// as literal runs of up to 128 bytes.
inline std::string ByteRun1(std::string_view row) {
  std::string out;
  for (std::size_t x = 0; x < row.size();) {
    std::size_t same = 1;
    while (x + same < row.size() && row[x + same] == row[x] && same < 128) ++same;
    if (same >= 3) {
      out += static_cast<char>(static_cast<std::int8_t>(1 - static_cast<int>(same)));
      out += row[x];
      x += same;
      continue;
    }
    std::size_t literal = 0;
    while (x + literal < row.size() && literal < 128) {
      const std::size_t at = x + literal;
      if (at + 2 < row.size() && row[at] == row[at + 1] && row[at] == row[at + 2]) break;
      ++literal;
    }
    out += static_cast<char>(literal - 1);
    out += row.substr(x, literal);
    x += literal;
  }
  return out;
}

inline std::string IffChunk(std::string_view id, std::string_view data) {
  std::string out(id);
  AppendU32BE(out, static_cast<std::uint32_t>(data.size()));
  out += data;
  if (data.size() % 2 != 0) out += '\0';
  return out;
}

inline std::string BbmBytes(const BbmSpec& spec) {
  const auto w = static_cast<std::size_t>(spec.width);
  std::string header;
  AppendU16BE(header, static_cast<unsigned>(spec.width));
  AppendU16BE(header, static_cast<unsigned>(spec.height));
  AppendU16BE(header, 0);
  AppendU16BE(header, 0);
  header += static_cast<char>(spec.planes);
  header += static_cast<char>(spec.masking);
  header += static_cast<char>(spec.packed ? 1 : 0);
  header += '\0';
  AppendU16BE(header, 0);  // transparent colour
  header += '\x0A';
  header += '\x0B';
  AppendU16BE(header, static_cast<unsigned>(spec.width));
  AppendU16BE(header, static_cast<unsigned>(spec.height));

  std::string colours;
  for (const Rgb8& c : spec.colours) {
    colours += static_cast<char>(c.r);
    colours += static_cast<char>(c.g);
    colours += static_cast<char>(c.b);
  }

  std::string body;
  for (std::size_t y = 0; y < static_cast<std::size_t>(spec.height); ++y) {
    std::vector<std::string> rows;
    if (spec.planar) {
      const std::size_t planeBytes = (w + 15) / 16 * 2;
      for (int p = 0; p < spec.planes; ++p) {
        std::string plane(planeBytes, '\0');
        for (std::size_t x = 0; x < w; ++x) {
          if ((spec.pixels[y * w + x] >> p) & 1) plane[x / 8] = static_cast<char>(plane[x / 8] | (0x80 >> (x % 8)));
        }
        rows.push_back(plane);
      }
      if (spec.masking == 1) rows.emplace_back(planeBytes, '\xFF');
    } else {
      std::string row(spec.pixels.begin() + static_cast<std::ptrdiff_t>(y * w),
                      spec.pixels.begin() + static_cast<std::ptrdiff_t>((y + 1) * w));
      if (w % 2 != 0) row += '\0';
      rows.push_back(row);
    }
    for (const std::string& row : rows) body += spec.packed ? ByteRun1(row) : row;
  }

  std::string form = spec.planar ? "ILBM" : "PBM ";
  form += IffChunk("BMHD", header);
  if (!spec.colours.empty()) form += IffChunk("CMAP", colours);
  form += IffChunk("DPPS", "ignored");
  form += IffChunk("BODY", body);
  std::string out = "FORM";
  AppendU32BE(out, static_cast<std::uint32_t>(form.size()));
  return out + form;
}

}  // namespace quillon::testing
