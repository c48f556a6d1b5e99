// Reading and writing briefing files, always whole.
//
// A failure carries the operating system's own number and description, so the
// "Error #" message names what the system reported. The writer, which never
// leaves a half-written briefing behind, is declared in core/file_writer.h.
#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace quillon::core {

// A file longer than this is refused; a file of exactly this size is read.
inline constexpr std::size_t MaxBriefingFileSize = 65000;

// A failure the operating system reported: its number and its description.
struct FileFailure {
  int number = 0;
  std::string description;
};

struct ReadOutcome {
  enum class Status { Read, TooLarge, Failed };
  Status status = Status::Failed;
  std::string text;     // with Read: what the reader made of the file
  FileFailure failure;  // with Failed
};

// How long a read of anything but a regular file (a pipe, a terminal, a
// device) may take in all.
inline constexpr std::chrono::milliseconds NonFileReadDeadline{5000};

// The whole file, when it is at most `limit` bytes long. Never more than one
// byte over the limit is read, also from a device or a pipe, which has no
// size: one that gives more is TooLarge. A FIFO that nothing writes to reads
// as empty rather than waiting for a writer; one whose writer holds it open
// without ending fails with ETIMEDOUT once `deadline` has passed, as does any
// such source that gives too little too slowly.
ReadOutcome ReadWholeFile(const std::string& path, std::size_t limit = MaxBriefingFileSize,
                          std::chrono::milliseconds deadline = NonFileReadDeadline);

// An encoded file, decoded. The caller applies the end-marker rule.
ReadOutcome ReadEncodedBriefing(const std::string& path);

// A plain file. Its lines may end in CR LF, in LF alone as plain files
// written on this system do, or in CR alone as old Macintosh editors wrote
// them; each is read as CR LF, the editor's line break, so all three give the
// same text. (An encoded file is another matter: there a lone CR or LF is a
// character of the text, kept as it is.) The caller applies the end-marker
// rule.
ReadOutcome ReadPlainBriefing(const std::string& path);

// True when something (a file, a folder) exists at `path`.
bool FileExists(const std::string& path);

// Every line end, CR LF, a lone LF or a lone CR, becomes CR LF.
std::string NormalizeLineEnds(std::string_view text);

}  // namespace quillon::core
