// The games' HOG archive: "DHF", then entries back to back to the end of the
// file, each a 13-byte NUL-padded name, a little-endian u32 length and the
// data. There is no directory, count or checksum, so the reader walks the
// entries and checks that each lies within the file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/byte_source.h"
#include "core/data_result.h"

namespace quillon::core {

inline constexpr std::size_t HogNameSize = 13;
inline constexpr std::size_t HogEntryHeaderSize = HogNameSize + 4;
// More entries than any archive of the games holds; a file of empty entries
// past this is refused rather than indexed for ever.
inline constexpr std::size_t MaxHogEntries = 65536;

// A name as the games' files are matched: ASCII letters without regard to
// case, every other byte as it is.
std::string FoldGameName(std::string_view name);

struct HogEntry {
  std::string name;           // the bytes before the first NUL of the name field
  std::uint64_t offset = 0;   // of the data, from the start of the archive
  std::uint32_t size = 0;
};

class HogArchive {
 public:
  // WrongSignature without "DHF"; Truncated when the file ends inside an
  // entry's name or length; OutOfBounds when a length reaches past the end;
  // TooLarge past MaxHogEntries.
  static DataResult<HogArchive> Read(const ByteSource& source);

  const std::vector<HogEntry>& entries() const { return entries_; }
  // The entry named `name` without regard to case; of two with the same
  // name, the first in the archive.
  const HogEntry* Find(std::string_view name) const;

 private:
  std::vector<HogEntry> entries_;
  std::unordered_map<std::string, std::size_t> byFoldedName_;
};

}  // namespace quillon::core
