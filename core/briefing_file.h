// A briefing file as the Open command reads it: the reader chosen by the
// file's extension, the whole file read, its end marker stripped, and the
// text refused when it holds no scene.
#pragma once

#include <optional>
#include <string>
#include <string_view>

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

}  // namespace quillon::core
