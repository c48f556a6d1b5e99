// Writing a briefing file, whole or not at all, as the file the user had.
//
// A saved file keeps its name, owner, group, mode, hard links and extended
// attributes (and so its ACLs); a file the user may not write is not written;
// a write never waits on a pipe that nobody reads; a crash or a kill leaves
// either the old content or the new in full, and no half-written temporary
// file. README.md ("How Save writes a file") lists which way each case takes.
#pragma once

#include <sys/stat.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/files.h"

namespace quillon::core {

// What a write may go into besides a regular file.
enum class WriteTargets {
  // A pipe, a device or a socket is refused before it is opened, so that
  // nothing waits on it: the editor saves a document, not a stream.
  FilesOnly,
  // A pipe or a device is written into as it stands (the tool's OUT may be
  // /dev/stdout); replacing it would put a plain file in its place. A pipe
  // without a reader is a failure, not a wait.
  AnyKind,
};

struct WriteOutcome {
  // Moved: the name no longer led to the file that was opened when the new
  // content was to take its place (something renamed another file over it
  // meanwhile); nothing was written.
  enum class Status { Written, NotAFile, Failed, Moved };
  Status status = Status::Failed;
  FileFailure failure;  // with Failed
};

// What a test can do in the middle of a save.
struct WriteHooks {
  // Runs once the file is open and the new content is ready to take its
  // place (written beside it, or about to be written into it): there a test
  // changes the file system as another user could meanwhile.
  std::function<void()> beforeReplace;
  // When set, the file the path leads to must be one this accepts: a file
  // rebuilt from what was read of it (a HOG archive) must replace that very
  // file as it was read, whatever a link on the path or another program did
  // meanwhile. Asked of the file opened, once the save holds it and again
  // right before the new content takes its place; refused (or no file
  // there), nothing is written and the outcome is Moved.
  std::function<bool(const struct stat& opened)> accept;
};

// Replaces (or creates) the file at `path` with `bytes`. A link is followed
// to the file it names (and a link to no file makes the file where it
// points). The path is resolved once: the file that is opened there is the
// one written or replaced, and whose owner, group and mode the new content
// gets, whatever the links and folders on the path do meanwhile. The
// existing file is untouched unless the whole new content has been written;
// on every failure the system's number and description come back, and the
// file is as it was.
WriteOutcome WriteWholeFile(const std::string& path, std::string_view bytes, WriteTargets targets,
                            const WriteHooks& hooks = {});

// The name a save of the file `name` gives its temporary file first, beside
// it, while it needs one: the same for every save of that file, so that one
// save removes what a killed one left. A save that finds the name held (by
// another user, by another save under way) takes a random one of its own.
std::string TemporaryNameOf(std::string_view name);

// WriteWholeFile into any kind of target; nothing when it was written.
std::optional<FileFailure> WriteFileSafely(const std::string& path, std::string_view bytes);

// Encodes `text` and writes it with WriteFileSafely; nothing is appended.
std::optional<FileFailure> WriteEncodedBriefing(const std::string& path, std::string_view text);

}  // namespace quillon::core
