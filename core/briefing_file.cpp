/*
 * Opens briefings from plain files or from entries of a HOG archive, and writes them back into a
 * HOG. Both ways of opening end in Opened, which strips the end marker and looks for scenes, so
 * callers get the same statuses from either. The extension decides between encoded and plain form,
 * for a HOG entry on reading and writing alike. Faults of game files are turned into system error
 * numbers, so they are reported like ordinary file failures.
 */
#include "core/briefing_file.h"

#include <cerrno>

#include "core/codec.h"
#include "core/descriptor.h"
#include "core/codes.h"
#include "core/game_file.h"
#include "core/hog.h"
#include "core/filenames.h"
#include "core/model.h"

namespace quillon::core {

// A .tex name gets no reader here, though ReaderForHogEntry reads it as plain.
std::optional<Reader> ReaderForExtension(std::string_view path) {
  const std::string extension = FileExtension(FileNamePart(path));
  if (EqualsNoCase(extension, "txb")) return Reader::Encoded;
  if (EqualsNoCase(extension, "txt")) return Reader::Plain;
  return std::nullopt;
}

namespace {

// What a read file makes: the end marker stripped, the text refused when it
// lists no scene.
OpenedBriefing Opened(ReadOutcome read) {
  OpenedBriefing opened;
  switch (read.status) {
    case ReadOutcome::Status::TooLarge:
      opened.status = OpenedBriefing::Status::TooLarge;
      return opened;
    case ReadOutcome::Status::Failed:
      opened.failure = std::move(read.failure);
      return opened;
    case ReadOutcome::Status::Read:
      break;
  }
  // The copy must come before the strip, which changes read.text in place; the text is moved out
  // last, after SceneLabels has looked at it.
  opened.file = read.text;
  opened.dataAfterEndMarker = StripEndMarkerFrom(read.text);
  opened.status =
      SceneLabels(read.text).empty() ? OpenedBriefing::Status::NotABriefing : OpenedBriefing::Status::Opened;
  opened.text = std::move(read.text);
  return opened;
}

// The system's number that tells why a game file could not be used: its
// own, else the nearest for the fault.
int ErrorNumberOf(DataFault fault, int systemError) {
  if (systemError != 0) return systemError;
  switch (fault) {
    case DataFault::Missing:
      return ENOENT;
    case DataFault::TooLarge:
      return EFBIG;
    default:
      return EINVAL;
  }
}

constexpr std::string_view HogBriefingExtensions[] = {"txb", "tex", "txt"};

}  // namespace

OpenedBriefing OpenBriefing(const std::string& path, Reader reader) {
  return Opened(reader == Reader::Encoded ? ReadEncodedBriefing(path) : ReadPlainBriefing(path));
}

bool IsHogName(std::string_view path) { return EqualsNoCase(FileExtension(FileNamePart(path)), "hog"); }

// `read` is set as soon as the file opens, before the archive is parsed, so a file that is no HOG
// gives an empty list and no failure.
HogBriefings ListHogBriefings(const std::string& path) {
  HogBriefings listed;
  auto file = GameFile::Open(path);
  if (!file) {
    listed.failure = SystemFailure(ErrorNumberOf(file.fault, file.systemError));
    return listed;
  }
  listed.read = true;
  const auto archive = HogArchive::Read(*file.value);
  if (!archive) return listed;
  for (const HogEntry& entry : archive.value->entries()) {
    const std::string extension = FileExtension(entry.name);
    for (const std::string_view wanted : HogBriefingExtensions) {
      if (EqualsNoCase(extension, wanted)) listed.entries.push_back(entry.name);
    }
  }
  return listed;
}

// Any extension but txb falls back to plain, so unlike ReaderForExtension this always has an
// answer.
Reader ReaderForHogEntry(std::string_view entry) {
  return EqualsNoCase(FileExtension(entry), "txb") ? Reader::Encoded : Reader::Plain;
}

OpenedBriefing OpenBriefingInHog(const std::string& path, std::string_view entryName) {
  ReadOutcome read;
  auto file = GameFile::Open(path);
  // A failed open is passed on as a failed archive, so the one test of `archive` below covers
  // both, and file.value is used only once the file is known to be open.
  const auto archive = file ? HogArchive::Read(*file.value) : DataResult<HogArchive>(file.fault, file.systemError);
  const HogEntry* entry = archive ? archive.value->Find(entryName) : nullptr;
  if (!archive) {
    read.failure = SystemFailure(ErrorNumberOf(archive.fault, archive.systemError));
  } else if (entry == nullptr) {
    read.failure = SystemFailure(ENOENT);
  } else if (entry->size > MaxBriefingFileSize) {
    // The size is checked before the buffer is allocated, so an oversized entry costs no memory.
    read.status = ReadOutcome::Status::TooLarge;
  } else {
    std::string bytes(entry->size, '\0');
    if (!file.value->ReadAt(entry->offset, bytes.size(), bytes.data())) {
      read.failure = SystemFailure(EIO);
    } else {
      read.status = ReadOutcome::Status::Read;
      // Both forms are converted before Opened sees them, so the end marker and the scenes are
      // looked for in decoded text.
      read.text = ReaderForHogEntry(entryName) == Reader::Encoded ? DecodeBriefing(bytes) : NormalizeLineEnds(bytes);
    }
  }
  return Opened(std::move(read));
}

// Encoding follows the entry's extension, the same rule OpenBriefingInHog decodes by, so the entry
// can be read back. Plain text is stored as given, with no change to its line ends here.
WriteOutcome WriteBriefingIntoHog(const std::string& path, std::string_view entry, std::string_view text) {
  const std::string bytes = ReaderForHogEntry(entry) == Reader::Encoded ? EncodeBriefing(text) : std::string(text);
  const HogReplaceOutcome replaced = ReplaceHogEntry(path, entry, bytes);
  WriteOutcome outcome;
  switch (replaced.status) {
    case HogReplaceOutcome::Status::Replaced:
    case HogReplaceOutcome::Status::WriteFailed:
      // Once a write was tried, its own outcome already tells success or failure; the other cases
      // never reached a write and fill in only a failure.
      return replaced.write;
    case HogReplaceOutcome::Status::NoSuchEntry:
      outcome.failure = SystemFailure(ENOENT);
      break;
    case HogReplaceOutcome::Status::Changed:
      // Another program rewrote the archive since it was read.
      outcome.failure = SystemFailure(EAGAIN);
      break;
    case HogReplaceOutcome::Status::NotReadable:
      outcome.failure = SystemFailure(ErrorNumberOf(replaced.fault, replaced.systemError));
      break;
  }
  return outcome;
}

}  // namespace quillon::core
