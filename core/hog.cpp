/*
 * Indexes a HOG archive, finds entries by folded name and rewrites the data of one entry. Read
 * walks the entry headers of a ByteSource without reading the data between them, and
 * ReplaceHogEntryData copies around the offsets it recorded, so both need the same unchanged
 * source. ReplaceHogEntry runs the whole sequence on a path: open, index, find, build the new
 * archive in memory, then write it back on condition that the file is still the one read.
 */
#include "core/hog.h"

#include <limits>

#include "core/game_file.h"

namespace quillon::core {

std::string FoldGameName(std::string_view name) {
  std::string folded(name);
  for (char& c : folded) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return folded;
}

DataResult<HogArchive> HogArchive::Read(const ByteSource& source) {
  constexpr std::string_view Signature = "DHF";
  char signature[Signature.size()];
  if (!source.ReadAt(0, Signature.size(), signature)) {
    // The size tells the two failures apart: a 2-byte file is Truncated, a longer one that fails
    // to read is Unreadable.
    return DataResult<HogArchive>(source.Size() < Signature.size() ? DataFault::Truncated : DataFault::Unreadable);
  }
  if (std::string_view(signature, Signature.size()) != Signature) {
    return DataResult<HogArchive>(DataFault::WrongSignature);
  }

  HogArchive archive;
  const std::uint64_t end = source.Size();
  std::uint64_t at = Signature.size();
  // at never passes end, since each size is checked against the bytes left, so the unsigned
  // subtractions below cannot wrap. A file holding just the signature gives an empty archive.
  while (at < end) {
    if (archive.entries_.size() == MaxHogEntries) return DataResult<HogArchive>(DataFault::TooLarge);
    char header[HogEntryHeaderSize];
    if (end - at < HogEntryHeaderSize) return DataResult<HogArchive>(DataFault::Truncated);
    if (!source.ReadAt(at, HogEntryHeaderSize, header)) return DataResult<HogArchive>(DataFault::Unreadable);
    const ByteView view(std::string_view(header, HogEntryHeaderSize));
    const std::uint32_t size = view.U32LE(HogNameSize);
    const std::uint64_t data = at + HogEntryHeaderSize;
    // With end at 100 and an entry at 3, data starts at 20: a size of 80 is accepted, 81 refused.
    if (size > end - data) return DataResult<HogArchive>(DataFault::OutOfBounds);

    const std::string_view field(header, HogNameSize);
    // A name that fills all 13 bytes has no NUL; find then returns npos and substr takes the whole
    // field.
    HogEntry entry{std::string(field.substr(0, field.find('\0'))), data, size};
    // Must come before the push_back: size() is still the index this entry will get, and its name
    // has not been moved away. try_emplace leaves an earlier entry of the same folded name in
    // place.
    archive.byFoldedName_.try_emplace(FoldGameName(entry.name), archive.entries_.size());
    archive.entries_.push_back(std::move(entry));
    at = data + size;
  }
  return archive;
}

const HogEntry* HogArchive::Find(std::string_view name) const {
  const auto found = byFoldedName_.find(FoldGameName(name));
  // The pointer leads into entries_, so it is valid only as long as this archive is.
  return found == byFoldedName_.end() ? nullptr : &entries_[found->second];
}

DataResult<std::string> ReplaceHogEntryData(const ByteSource& source, const HogArchive& archive, std::size_t index,
                                            std::string_view data) {
  const auto& entries = archive.entries();
  if (index >= entries.size()) return DataResult<std::string>(DataFault::Missing);
  if (data.size() > std::numeric_limits<std::uint32_t>::max()) return DataResult<std::string>(DataFault::TooLarge);
  const HogEntry& old = entries[index];
  // Replacing 30 bytes by 50 in a 100-byte archive gives 120.
  const std::uint64_t size = source.Size() - old.size + data.size();
  if (size > MaxRewrittenHogSize) return DataResult<std::string>(DataFault::TooLarge);

  std::string out(static_cast<std::size_t>(size), '\0');
  // Before the entry's data: the signature, the entries before it and its
  // own header, whose length is rewritten; after it, the rest as it was.
  const std::uint64_t headEnd = old.offset;
  const std::uint64_t tailStart = old.offset + old.size;
  if (!source.ReadAt(0, static_cast<std::size_t>(headEnd), out.data())) return DataResult<std::string>(DataFault::Unreadable);
  const auto length = static_cast<std::uint32_t>(data.size());
  for (std::size_t i = 0; i < 4; ++i) {
    // The length field is the four bytes just before the data, lowest byte first: 300 is written
    // as 44, 1, 0, 0.
    out[static_cast<std::size_t>(headEnd) - 4 + i] = static_cast<char>(length >> (8 * i) & 0xFF);
  }
  std::copy(data.begin(), data.end(), out.begin() + static_cast<std::ptrdiff_t>(headEnd));
  const std::uint64_t tail = source.Size() - tailStart;
  if (!source.ReadAt(tailStart, static_cast<std::size_t>(tail), out.data() + headEnd + data.size())) {
    return DataResult<std::string>(DataFault::Unreadable);
  }
  return out;
}

HogReplaceOutcome ReplaceHogEntry(const std::string& path, std::string_view entryName, std::string_view data) {
  HogReplaceOutcome outcome;
  const auto refuse = [&](HogReplaceOutcome::Status status, DataFault fault, int error = 0) {
    outcome.status = status;
    outcome.fault = fault;
    outcome.systemError = error;
    return outcome;
  };
  auto file = GameFile::Open(path);
  if (!file) return refuse(HogReplaceOutcome::Status::NotReadable, file.fault, file.systemError);
  if (file.value->Size() > MaxRewrittenHogSize) return refuse(HogReplaceOutcome::Status::NotReadable, DataFault::TooLarge);
  const auto archive = HogArchive::Read(*file.value);
  if (!archive) return refuse(HogReplaceOutcome::Status::NotReadable, archive.fault, archive.systemError);
  const HogEntry* entry = archive.value->Find(entryName);
  if (entry == nullptr) return refuse(HogReplaceOutcome::Status::NoSuchEntry, DataFault::Missing);
  // Find returns a pointer into the entries vector, so the difference from its start is the index.
  const auto index = static_cast<std::size_t>(entry - archive.value->entries().data());
  const auto bytes = ReplaceHogEntryData(*file.value, *archive.value, index, data);
  if (!bytes) return refuse(HogReplaceOutcome::Status::NotReadable, bytes.fault, bytes.systemError);
  // The archive written is the one read, as it was read: not another one a
  // re-pointed link leads to now, nor one another program changed meanwhile
  // (its change would be lost).
  const GameFile::Identity read = file.value->identity();
  WriteHooks hooks;
  // Compares device, inode, size and modification time with those taken when the file was opened
  // for reading.
  hooks.accept = [&read](const struct stat& opened) { return GameFile::IdentityOf(opened) == read; };
  outcome.write = WriteWholeFile(path, *bytes.value, WriteTargets::FilesOnly, hooks);
  if (outcome.write.status == WriteOutcome::Status::Moved) {
    return refuse(HogReplaceOutcome::Status::Changed, DataFault::Changed);
  }
  // After a failed write, fault stays None; the reason is in outcome.write.
  outcome.status = outcome.write.status == WriteOutcome::Status::Written ? HogReplaceOutcome::Status::Replaced
                                                                           : HogReplaceOutcome::Status::WriteFailed;
  return outcome;
}

}  // namespace quillon::core
