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
#include "core/file_writer.h"

namespace quillon::core {

inline constexpr std::size_t HogNameSize = 13;
inline constexpr std::size_t HogEntryHeaderSize = HogNameSize + 4;
// More entries than any archive of the games holds; a file of empty entries
// past this is refused rather than indexed for ever.
inline constexpr std::size_t MaxHogEntries = 65536;
// An archive rewritten whole is built in memory first; the games' own HOGs
// are a few megabytes.
inline constexpr std::uint64_t MaxRewrittenHogSize = 1ull << 30;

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

// The archive `source` (as `archive` indexed it) with the data of entry
// `index` replaced by `data`: every other entry's name, length and bytes as
// they were and in their order, the entries after it moved when it grows or
// shrinks. TooLarge when `data` does not fit an entry's 32-bit length or the
// result passes MaxRewrittenHogSize; Unreadable when the source fails.
DataResult<std::string> ReplaceHogEntryData(const ByteSource& source, const HogArchive& archive, std::size_t index,
                                            std::string_view data);

struct HogReplaceOutcome {
  enum class Status {
    Replaced,
    NoSuchEntry,   // no entry of that name
    NotReadable,   // the archive could not be read or indexed: `fault`
    Changed,       // the archive changed while it was rewritten: nothing written
    WriteFailed,   // `write` says why; the archive is as it was
  };
  Status status = Status::WriteFailed;
  DataFault fault = DataFault::None;
  int systemError = 0;
  WriteOutcome write;
};

// Replaces the data of the entry named `entryName` (without regard to case,
// the first of that name) in the HOG at `path`, through WriteWholeFile: the
// archive is replaced whole or not at all, with its owner, links and
// attributes.
HogReplaceOutcome ReplaceHogEntry(const std::string& path, std::string_view entryName, std::string_view data);

}  // namespace quillon::core
