/*
 * Maps a path's extension to a reader and loads the briefing through it, reporting trouble in the
 * returned values: an empty optional for an unmatched extension, a status for a failed read or a
 * text without scenes.
 */
#include "core/briefing_file.h"

#include "core/codes.h"
#include "core/filenames.h"
#include "core/model.h"

namespace quillon::core {

std::optional<Reader> ReaderForExtension(std::string_view path) {
  const std::string extension = FileExtension(FileNamePart(path));
  if (EqualsNoCase(extension, "txb")) return Reader::Encoded;
  if (EqualsNoCase(extension, "txt")) return Reader::Plain;
  return std::nullopt;
}

OpenedBriefing OpenBriefing(const std::string& path, Reader reader) {
  OpenedBriefing opened;
  ReadOutcome read = reader == Reader::Encoded ? ReadEncodedBriefing(path) : ReadPlainBriefing(path);
  switch (read.status) {
    case ReadOutcome::Status::TooLarge:
      opened.status = OpenedBriefing::Status::TooLarge;
      return opened;
    case ReadOutcome::Status::Failed:
      // The status is left alone because it starts out as Failed.
      opened.failure = std::move(read.failure);
      return opened;
    case ReadOutcome::Status::Read:
      break;
  }
  // Copied before the strip, which edits read.text in place and would take the marker out of this
  // copy too.
  opened.file = read.text;
  opened.dataAfterEndMarker = StripEndMarkerFrom(read.text);
  // Looks at the stripped text, and has to come before the move below empties read.text. A
  // NotABriefing result still carries its text.
  opened.status =
      SceneLabels(read.text).empty() ? OpenedBriefing::Status::NotABriefing : OpenedBriefing::Status::Opened;
  opened.text = std::move(read.text);
  return opened;
}

}  // namespace quillon::core
