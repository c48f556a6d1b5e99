// A briefing file as the Open command reads it: the reader chosen by the
// file's extension, the whole file read, its end marker stripped, and the
// text refused when it holds no scene.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/file_writer.h"
#include "core/files.h"

namespace quillon::core {

enum class Reader { Encoded, Plain };

// The reader for a file's name: encoded for the extension txb, plain for txt
// (in any letter case); none for any other extension.
std::optional<Reader> ReaderForExtension(std::string_view path);

struct OpenedBriefing {
  enum class Status {
    Opened,        // `text` is the briefing
    TooLarge,      // longer than MaxBriefingFileSize
    Failed,        // the system's `failure`
    NotABriefing,  // read, but no scene is listed
  };
  Status status = Status::Failed;
  std::string text;
  // With Opened and NotABriefing: the file as read, decoded, its end marker
  // still in it, as the game reads it.
  std::string file;
  FileFailure failure;
  // With Opened and NotABriefing: data followed an end marker; it stays as
  // the end of the last scene.
  bool dataAfterEndMarker = false;
};

OpenedBriefing OpenBriefing(const std::string& path, Reader reader);

// ---- Briefings inside a HOG archive ---------------------------------------

// True for a name whose extension is hog, in any letter case.
bool IsHogName(std::string_view path);

// The entries of the HOG at `path` that hold briefings, in archive order:
// those the games read as briefings (.txb encoded, .tex plain) and plain
// .txt files. Failed (with the system's words) when the HOG cannot be read;
// an archive that is no HOG has no entries.
struct HogBriefings {
  bool read = false;
  FileFailure failure;
  std::vector<std::string> entries;
};
HogBriefings ListHogBriefings(const std::string& path);

// The reader of a HOG entry: encoded for .txb, plain for .tex and .txt.
Reader ReaderForHogEntry(std::string_view entry);

// The entry `entry` of the HOG at `path`, read as OpenBriefing reads a file.
OpenedBriefing OpenBriefingInHog(const std::string& path, std::string_view entry);

// Writes `text` into the entry `entry` of the HOG at `path` in the entry's
// own form (encoded for .txb, plain for the others), every other entry kept,
// the archive replaced whole or not at all (ReplaceHogEntry). A HOG that
// cannot be read, has no such entry or changed meanwhile fails with the
// system's number for it.
WriteOutcome WriteBriefingIntoHog(const std::string& path, std::string_view entry, std::string_view text);

}  // namespace quillon::core
