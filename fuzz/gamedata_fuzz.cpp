// The game data fuzzer: any bytes given to every reader of the user's game
// data (font, PCX, IFF picture, HOG archive), and when the
// bytes read as a HOG, each of its entries to every reader as well.
//
// No reader reads outside its bytes (the sanitizers watch); a reader either
// gives a value or names its refusal, never both or neither; and what it
// gives holds together: a font has a glyph of CharWidth x height pixels for
// each of its characters, a picture has width x height pixels within the
// game's limits, every palette value is 6-bit, and a HOG's entries lie in order within the file and are
// found by their names.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/bbm_picture.h"
#include "core/byte_source.h"
#include "core/hog.h"
#include "core/pcx.h"
#include "core/psfn.h"
#include "fuzz/fault.h"

namespace quillon::fuzz {
namespace {

template <typename T>
bool Answered(const core::DataResult<T>& result) {
  return result.value.has_value() == (result.fault == core::DataFault::None);
}

bool SixBit(const core::Palette& palette) {
  for (const core::Rgb6& c : palette) {
    if (c.r > 63 || c.g > 63 || c.b > 63) return false;
  }
  return true;
}

void CheckFont(std::string_view bytes) {
  const auto read = core::ReadGameFont(bytes);
  if (!Answered(read)) Fault("font: neither a value nor a refusal, or both", bytes);
  if (!read) return;
  const core::GameFont& font = *read.value;
  if (font.width < 1 || font.height < 1 || font.height > 255 || font.lastChar < font.firstChar) {
    Fault("font: cell or character range out of bounds", bytes);
  }
  const std::size_t count = static_cast<std::size_t>(font.lastChar - font.firstChar) + 1;
  if (font.glyphs.size() != count) Fault("font: not one glyph a character", bytes);
  if (font.proportional && font.widths.size() != count) Fault("font: not one width a character", bytes);
  if (font.approximate) Fault("font: a font file read as approximate", bytes);
  for (std::size_t i = 0; i < count; ++i) {
    const auto c = static_cast<std::uint8_t>(font.firstChar + i);
    const auto& glyph = font.glyphs[i];
    if (glyph.size() != static_cast<std::size_t>(core::CharWidth(font, c)) * static_cast<std::size_t>(font.height)) {
      Fault("font: a glyph is not CharWidth x height pixels", bytes);
    }
    for (const std::uint8_t pixel : glyph) {
      if (pixel > 1) Fault("font: a glyph pixel neither drawn nor blank", bytes);
    }
  }
}

void CheckPicture(const core::DataResult<core::IndexedImage>& read, std::string_view kind, std::string_view bytes) {
  if (!Answered(read)) Fault(std::string(kind) + ": neither a value nor a refusal, or both", bytes);
  if (!read) return;
  const core::IndexedImage& image = *read.value;
  if (!core::PictureSizeAllowed(image.width, image.height)) Fault(std::string(kind) + ": size past the limits", bytes);
  if (image.pixels.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height)) {
    Fault(std::string(kind) + ": not width x height pixels", bytes);
  }
  if (!SixBit(image.palette)) Fault(std::string(kind) + ": a palette value over 63", bytes);
}

void CheckEveryReader(std::string_view bytes) {
  CheckFont(bytes);
  CheckPicture(core::ReadPcx(bytes), "PCX", bytes);
  CheckPicture(core::ReadBbm(bytes), "BBM", bytes);
}

void CheckHog(std::string_view bytes) {
  const auto read = core::HogArchive::Read(core::MemorySource(bytes));
  if (!Answered(read)) Fault("HOG: neither a value nor a refusal, or both", bytes);
  if (!read) return;
  const auto& entries = read.value->entries();
  if (entries.size() > core::MaxHogEntries) Fault("HOG: more entries than the limit", bytes);
  std::uint64_t next = 3;
  for (const core::HogEntry& entry : entries) {
    if (entry.offset != next + core::HogEntryHeaderSize) Fault("HOG: an entry not right after the one before", bytes);
    if (entry.offset > bytes.size() || entry.size > bytes.size() - entry.offset) Fault("HOG: an entry past the end", bytes);
    if (entry.name.size() > core::HogNameSize || entry.name.find('\0') != std::string::npos) {
      Fault("HOG: a name longer than its field or holding a NUL", bytes);
    }
    const core::HogEntry* found = read.value->Find(entry.name);
    if (found == nullptr || core::FoldGameName(found->name) != core::FoldGameName(entry.name) || found > &entry) {
      Fault("HOG: an entry not found by its name, or not the first of that name", bytes);
    }
    next = entry.offset + entry.size;
  }
  if (next != bytes.size()) Fault("HOG: the entries do not end with the file", bytes);
  for (const core::HogEntry& entry : entries) CheckEveryReader(bytes.substr(entry.offset, entry.size));
}

}  // namespace
}  // namespace quillon::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  quillon::fuzz::CheckEveryReader(input);
  quillon::fuzz::CheckHog(input);
  return 0;
}
