#include "core/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <limits>
#include <system_error>

#include "core/codec.h"
#include "core/text.h"

namespace quillon::core {
namespace {

FileFailure SystemFailure(int number) {
  return FileFailure{number, std::system_category().message(number)};
}

// Closes the descriptor on every path out of a scope.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  // Closes now and reports the result: a write can fail as late as this.
  int Close() {
    const int result = ::close(fd_);
    fd_ = -1;
    return result;
  }

 private:
  int fd_;
};

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

std::string FolderOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

std::string FileFailure::Message() const {
  return "Error #" + std::to_string(number) + ", " + description;
}

ReadOutcome ReadWholeFile(const std::string& path, std::size_t limit) {
  ReadOutcome outcome;
  const auto fail = [&](int number) {
    outcome.failure = SystemFailure(number);
    return outcome;
  };
  // Opening a FIFO for reading waits until something opens it for writing,
  // for ever if nothing does; without blocking the open returns at once, and
  // a FIFO without a writer then reads as empty. The reads block again, so
  // that a pipe or a terminal with a writer is read to its end.
  Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  if (fd.get() < 0) return fail(errno);
  const int flags = ::fcntl(fd.get(), F_GETFL);
  if (flags < 0 || ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK) != 0) return fail(errno);
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) return fail(errno);
  if (S_ISDIR(info.st_mode)) return fail(EISDIR);
  const bool regular = S_ISREG(info.st_mode);
  if (regular && static_cast<std::size_t>(info.st_size) > limit) {
    outcome.status = ReadOutcome::Status::TooLarge;
    return outcome;
  }
  // At most one byte more than the limit is read, whatever the size says: a
  // file that grew since fstat is refused rather than cut short, and so is a
  // device or a pipe, which has no size and may never end (/dev/zero).
  const std::size_t most = std::min(limit, std::numeric_limits<std::size_t>::max() - 1) + 1;
  constexpr std::size_t FirstRoom = 64 * 1024;
  std::string bytes(std::min(most, regular ? static_cast<std::size_t>(info.st_size) + 1 : FirstRoom), '\0');
  std::size_t got = 0;
  for (;;) {
    if (got == bytes.size()) {
      if (got == most) {
        outcome.status = ReadOutcome::Status::TooLarge;
        return outcome;
      }
      bytes.resize(std::min(most, 2 * bytes.size()));
    }
    const ssize_t n = ::read(fd.get(), bytes.data() + got, bytes.size() - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail(errno);
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  bytes.resize(got);
  outcome.status = ReadOutcome::Status::Read;
  outcome.text = std::move(bytes);
  return outcome;
}

ReadOutcome ReadEncodedBriefing(const std::string& path) {
  ReadOutcome outcome = ReadWholeFile(path);
  if (outcome.status == ReadOutcome::Status::Read) outcome.text = DecodeBriefing(outcome.text);
  return outcome;
}

ReadOutcome ReadPlainBriefing(const std::string& path) {
  ReadOutcome outcome = ReadWholeFile(path);
  if (outcome.status == ReadOutcome::Status::Read) outcome.text = NormalizeLineEnds(outcome.text);
  return outcome;
}

std::string NormalizeLineEnds(std::string_view text) {
  std::string result;
  result.reserve(text.size() + text.size() / 16);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      result += CRLF;
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      result += c;
    }
  }
  return result;
}

namespace {

// Writes into what `path` names as it stands: a device or a pipe, which has
// no content to keep, or a new file a link points to.
std::optional<FileFailure> WriteInto(const std::string& path, std::string_view bytes, int flags) {
  Descriptor fd(::open(path.c_str(), O_WRONLY | O_CLOEXEC | flags, 0666));
  if (fd.get() < 0) return SystemFailure(errno);
  if (!WriteAll(fd.get(), bytes)) return SystemFailure(errno);
  if (fd.Close() != 0) return SystemFailure(errno);
  return std::nullopt;
}

// The new content goes to a temporary file in the same folder, which takes
// the target's place only once it is complete and on the disk.
std::optional<FileFailure> ReplaceFile(const std::string& path, std::string_view bytes, mode_t mode) {
  const auto slash = path.find_last_of('/');
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  std::string temporary = FolderOf(path) + "/." + name + ".XXXXXX";
  Descriptor fd(::mkstemp(temporary.data()));
  if (fd.get() < 0) return SystemFailure(errno);

  const auto fail = [&](int number) {
    ::unlink(temporary.c_str());
    return SystemFailure(number);
  };
  if (::fchmod(fd.get(), mode) != 0) return fail(errno);
  if (!WriteAll(fd.get(), bytes)) return fail(errno);
  if (::fsync(fd.get()) != 0) return fail(errno);
  if (fd.Close() != 0) return fail(errno);
  if (::rename(temporary.c_str(), path.c_str()) != 0) return fail(errno);
  return std::nullopt;
}

}  // namespace

std::optional<FileFailure> WriteFileSafely(const std::string& path, std::string_view bytes) {
  struct stat target {};
  if (::stat(path.c_str(), &target) == 0) {
    if (S_ISDIR(target.st_mode)) return SystemFailure(EISDIR);
    // A device or a pipe (/dev/stdout, say) is written into: replacing it
    // would put a plain file in its place.
    if (!S_ISREG(target.st_mode)) return WriteInto(path, bytes, 0);
    // The file a link names is replaced, not the link; its permissions stay.
    char resolved[PATH_MAX];
    return ReplaceFile(::realpath(path.c_str(), resolved) != nullptr ? resolved : path, bytes,
                       target.st_mode & 07777);
  }
  if (errno != ENOENT) return SystemFailure(errno);
  struct stat link {};
  if (::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
    // A link to a file that is not there yet: the file is made where it points.
    return WriteInto(path, bytes, O_CREAT | O_TRUNC);
  }
  return ReplaceFile(path, bytes, NewFileMode());
}

std::optional<FileFailure> WriteEncodedBriefing(const std::string& path, std::string_view text) {
  return WriteFileSafely(path, EncodeBriefing(text));
}

bool FileExists(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0;
}

}  // namespace quillon::core
