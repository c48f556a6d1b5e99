/*
 * Indexes a HOG archive in one pass over its entry headers and finds entries by folded name. Read
 * checks the signature, then hops from header to header by each entry's size without reading the
 * data in between. Find answers from that index alone, so fetching an entry's bytes is left to the
 * caller.
 */
#include "core/hog.h"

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
    return DataResult<HogArchive>(source.Size() < Signature.size() ? DataFault::Truncated : DataFault::Unreadable);
  }
  if (std::string_view(signature, Signature.size()) != Signature) {
    return DataResult<HogArchive>(DataFault::WrongSignature);
  }

  HogArchive archive;
  const std::uint64_t end = source.Size();
  std::uint64_t at = Signature.size();
  while (at < end) {
    if (archive.entries_.size() == MaxHogEntries) return DataResult<HogArchive>(DataFault::TooLarge);
    char header[HogEntryHeaderSize];
    if (end - at < HogEntryHeaderSize) return DataResult<HogArchive>(DataFault::Truncated);
    if (!source.ReadAt(at, HogEntryHeaderSize, header)) return DataResult<HogArchive>(DataFault::Unreadable);
    const ByteView view(std::string_view(header, HogEntryHeaderSize));
    const std::uint32_t size = view.U32LE(HogNameSize);
    const std::uint64_t data = at + HogEntryHeaderSize;
    // Subtracting avoids overflow, as data is never past end here: with end 1000 and data 900, a
    // size of 100 fits and 101 is refused.
    if (size > end - data) return DataResult<HogArchive>(DataFault::OutOfBounds);

    const std::string_view field(header, HogNameSize);
    HogEntry entry{std::string(field.substr(0, field.find('\0'))), data, size};
    // The index is taken before push_back, so it is this entry's own; of names that fold alike,
    // the first entry stays.
    archive.byFoldedName_.try_emplace(FoldGameName(entry.name), archive.entries_.size());
    archive.entries_.push_back(std::move(entry));
    at = data + size;
  }
  return archive;
}

const HogEntry* HogArchive::Find(std::string_view name) const {
  const auto found = byFoldedName_.find(FoldGameName(name));
  return found == byFoldedName_.end() ? nullptr : &entries_[found->second];
}

}  // namespace quillon::core
