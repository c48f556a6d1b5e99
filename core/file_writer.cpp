// The writer: a user's file is replaced whole, as the file it was, or it is
// left as it was.
//
// The rules are those of GLib's g_file_replace and of Vim's backupcopy
// "auto": a new file is written beside the old one and renamed over it when
// it can be made the old file's twin (owner, group, mode, extended
// attributes); when it cannot (another hard link, an owner or group the
// process may not give, a folder the user may not write in), the old file is
// written in place, its space reserved first. QSaveFile is not used: core/ is
// free of Qt, and QSaveFile keeps only the permissions, so the owner, the
// group, the other links and the extended attributes (ACLs among them) would
// be lost.
#include "core/file_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "core/codec.h"
#include "core/descriptor.h"

namespace quillon::core {
namespace {

// As many links as the kernel follows in one path before it gives ELOOP.
constexpr int MaxLinksFollowed = 40;

WriteOutcome Written() { return {WriteOutcome::Status::Written, {}}; }
WriteOutcome Failed(int number) { return {WriteOutcome::Status::Failed, SystemFailure(number)}; }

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

std::string NameOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Targets are opened with O_NONBLOCK, so that a pipe without a reader fails
// at once instead of waiting for one; what is then written waits as usual.
bool ClearNonBlocking(int fd) {
  const int flags = ::fcntl(fd, F_GETFL);
  return flags >= 0 && ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0;
}

// The folder a file is in, held open so that every step works in the same
// folder. A folder the user may search but not list is still one to write in.
int OpenFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0 && errno == EACCES) return ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  return fd;
}

// The rename is on the disk once the folder is; a folder that cannot be
// synced (opened only for searching) leaves that to the file system, and the
// file is written all the same.
void SyncFolder(int dir) { ::fsync(dir); }

// The name a save of the file `name` gives its temporary file while it needs
// one: short, so that every name the folder allows can be saved, and the same
// for each save of that file, so that what a killed save left is removed by
// the next one (FNV-1a of the name).
std::string TemporaryName(std::string_view name) {
  std::uint64_t hash = 14695981039346656037u;
  for (const unsigned char c : name) hash = (hash ^ c) * 1099511628211u;
  char text[32];
  std::snprintf(text, sizeof text, ".quillon-%016llx~", static_cast<unsigned long long>(hash));
  return text;
}

// The new content's file until it takes the target's name. It is unnamed
// (O_TMPFILE) where the file system allows it, so that a kill leaves nothing
// behind, and gets a name only once complete and on the disk; elsewhere it has
// the fixed name from the start. A named one that does not become the target
// is removed.
class Temporary {
 public:
  Temporary(int dir, const std::string& target, mode_t mode)
      : dir_(dir), name_(TemporaryName(target)), fd_(Open(dir, name_, mode, named_)) {}
  Temporary(const Temporary&) = delete;
  Temporary& operator=(const Temporary&) = delete;
  ~Temporary() {
    if (named_) ::unlinkat(dir_, name_.c_str(), 0);
  }

  // Below 0, with errno, when it could not be made.
  int get() const { return fd_.get(); }

  // Gives the complete file the name `target` in the folder. A new file takes
  // it at once, and fails if one appeared meanwhile; a file that is there is
  // replaced by a rename, the one step that swaps the file a name stands for
  // whole. An unnamed file is linked in through /proc/self/fd, which any user
  // may do (linkat's AT_EMPTY_PATH would need CAP_DAC_READ_SEARCH). A kill
  // between the link and the rename leaves the complete new file under the
  // fixed name, which the next save of the file removes.
  int Commit(const std::string& target, bool replace) {
    if (!named_) {
      if (!replace) return LinkAs(target);
      if (LinkAs(name_) != 0 &&
          (errno != EEXIST || ::unlinkat(dir_, name_.c_str(), 0) != 0 || LinkAs(name_) != 0)) {
        return -1;
      }
      named_ = true;
    }
    if (::renameat(dir_, name_.c_str(), dir_, target.c_str()) != 0) return -1;
    named_ = false;
    return 0;
  }

 private:
  static int Open(int dir, const std::string& name, mode_t mode, bool& named) {
    if (::access("/proc/self/fd", X_OK) == 0) {
      const int fd = ::openat(dir, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
      // Without O_TMPFILE the file system says EOPNOTSUPP; an older kernel,
      // which takes it for a folder, EISDIR.
      if (fd >= 0 || (errno != EOPNOTSUPP && errno != EISDIR)) return fd;
    }
    const auto create = [&] { return ::openat(dir, name.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, mode); };
    int fd = create();
    // What is there under the name is what a killed save of this file left.
    if (fd < 0 && errno == EEXIST && ::unlinkat(dir, name.c_str(), 0) == 0) fd = create();
    named = fd >= 0;
    return fd;
  }

  int LinkAs(const std::string& name) const {
    char self[32];
    std::snprintf(self, sizeof self, "/proc/self/fd/%d", fd_.get());
    return ::linkat(AT_FDCWD, self, dir_, name.c_str(), AT_SYMLINK_FOLLOW);
  }

  int dir_;
  std::string name_;
  bool named_ = false;  // declared before fd_, which Open initialises with it
  Descriptor fd_;
};

// The names of a file's extended attributes; none on a file system without
// them. Nothing when they cannot be read.
std::optional<std::vector<std::string>> AttributeNames(int fd) {
  for (;;) {
    const ssize_t size = ::flistxattr(fd, nullptr, 0);
    if (size < 0) return errno == ENOTSUP ? std::optional(std::vector<std::string>{}) : std::nullopt;
    std::string list(static_cast<std::size_t>(size), '\0');
    const ssize_t got = ::flistxattr(fd, list.data(), list.size());
    if (got < 0 && errno == ERANGE) continue;  // one was added meanwhile
    if (got < 0) return std::nullopt;
    list.resize(static_cast<std::size_t>(got));
    std::vector<std::string> names;
    for (std::size_t start = 0; start < list.size();) {
      const std::size_t end = list.find('\0', start);
      names.push_back(list.substr(start, end - start));
      start = end == std::string::npos ? list.size() : end + 1;
    }
    return names;
  }
}

std::optional<std::string> AttributeValue(int fd, const std::string& name) {
  for (;;) {
    const ssize_t size = ::fgetxattr(fd, name.c_str(), nullptr, 0);
    if (size < 0) return std::nullopt;
    std::string value(static_cast<std::size_t>(size), '\0');
    const ssize_t got = ::fgetxattr(fd, name.c_str(), value.data(), value.size());
    if (got < 0 && errno == ERANGE) continue;  // it grew meanwhile
    if (got < 0) return std::nullopt;
    value.resize(static_cast<std::size_t>(got));
    return value;
  }
}

// Gives `to` exactly the extended attributes of `from`. POSIX ACLs are the
// attributes system.posix_acl_*, so the ACLs go with them. A new file in a
// folder with a default ACL has an ACL of its own, which goes if `from` has
// none.
bool CopyExtendedAttributes(int from, int to) {
  const auto wanted = AttributeNames(from);
  const auto made = AttributeNames(to);
  if (!wanted || !made) return false;
  for (const auto& name : *made) {
    if (std::find(wanted->begin(), wanted->end(), name) == wanted->end() &&
        ::fremovexattr(to, name.c_str()) != 0) {
      return false;
    }
  }
  for (const auto& name : *wanted) {
    const auto value = AttributeValue(from, name);
    if (!value || ::fsetxattr(to, name.c_str(), value->data(), value->size(), 0) != 0) return false;
  }
  return true;
}

// Makes the new file the old one's twin in all but its content: the owner
// and group, the extended attributes, then the mode (a change of owner clears
// the set-user-ID bits, and setting an ACL sets the group bits). False when
// one of them cannot be given, the replace would then lose it.
bool MakeTwin(int made, int old, const struct stat& info) {
  struct stat now {};
  if (::fstat(made, &now) != 0) return false;
  if ((now.st_uid != info.st_uid || now.st_gid != info.st_gid) && ::fchown(made, info.st_uid, info.st_gid) != 0) {
    return false;
  }
  return CopyExtendedAttributes(old, made) && ::fchmod(made, info.st_mode & 07777) == 0;
}

// Writes into a pipe or a device as it stands: it has no content to keep.
WriteOutcome WriteInto(Descriptor& fd, std::string_view bytes) {
  if (!ClearNonBlocking(fd.get()) || !WriteAll(fd.get(), bytes)) return Failed(errno);
  if (fd.Close() != 0) return Failed(errno);
  return Written();
}

// Reserves the blocks for the first `size` bytes of the file, which is
// `oldSize` long, before any of them is written; the errno when they cannot
// be had. Where the file system has no fallocate, glibc's posix_fallocate
// reads the file to see which blocks it holds, which a descriptor open only
// for writing cannot do; so there the part beyond the end is written as
// zeros, which takes its blocks all the same (the old part has its own).
int Reserve(int fd, off_t oldSize, off_t size) {
  if (::fallocate(fd, 0, 0, size) == 0) return 0;
  if (errno != EOPNOTSUPP) return errno;
  static const char zeros[65536] = {};
  for (off_t at = oldSize; at < size;) {
    const auto chunk = static_cast<std::size_t>(std::min<off_t>(size - at, sizeof zeros));
    const ssize_t written = ::pwrite(fd, zeros, chunk, at);
    if (written < 0 && errno != EINTR) return errno;
    if (written > 0) at += written;
  }
  return 0;
}

// Writes the file itself, for when no new file can be made its twin. The
// space is reserved first, so that a full disk refuses the save before a byte
// of the old content is overwritten.
WriteOutcome WriteInPlace(Descriptor& fd, const struct stat& info, std::string_view bytes) {
  if (!ClearNonBlocking(fd.get())) return Failed(errno);
  const auto size = static_cast<off_t>(bytes.size());
  if (size > 0) {
    if (const int reserved = Reserve(fd.get(), info.st_size, size); reserved != 0) {
      // A reservation that failed part way may have made the file longer.
      struct stat now {};
      if (::fstat(fd.get(), &now) == 0 && now.st_size != info.st_size) {
        [[maybe_unused]] const int restored = ::ftruncate(fd.get(), info.st_size);
      }
      return Failed(reserved);
    }
  }
  if (!WriteAll(fd.get(), bytes) || ::ftruncate(fd.get(), size) != 0 || ::fsync(fd.get()) != 0) {
    return Failed(errno);
  }
  if (fd.Close() != 0) return Failed(errno);
  return Written();
}

// Replaces the file (`name` in the folder `dir`, open as `old`) by its twin
// with the new content, once that is complete and on the disk. Nothing when
// no twin can be made there: the caller then writes in place.
std::optional<WriteOutcome> ReplaceWhole(int old, const struct stat& info, int dir, const std::string& name,
                                         std::string_view bytes) {
  Temporary made(dir, name, S_IRUSR | S_IWUSR);
  if (made.get() < 0) {
    if (errno == EACCES || errno == EPERM) return std::nullopt;  // a folder the user may not write in
    return Failed(errno);
  }
  if (!MakeTwin(made.get(), old, info)) return std::nullopt;
  // fsync reports what the write met; a close after it has nothing to add.
  if (!WriteAll(made.get(), bytes) || ::fsync(made.get()) != 0) return Failed(errno);
  if (made.Commit(name, true) != 0) return Failed(errno);
  SyncFolder(dir);
  return Written();
}

// A regular file that is there, open for writing as `fd`, at `path` (no link).
WriteOutcome WriteRegularFile(Descriptor& fd, const struct stat& info, const std::string& path,
                              std::string_view bytes) {
  // With another hard link, a replace would leave the old content under the
  // other name.
  if (info.st_nlink == 1) {
    const Descriptor dir(OpenFolder(FolderOf(path)));
    if (dir.get() < 0) return Failed(errno);
    if (auto replaced = ReplaceWhole(fd.get(), info, dir.get(), NameOf(path), bytes)) return *replaced;
  }
  return WriteInPlace(fd, info, bytes);
}

// Makes the file at `path`, where there is none yet, complete or not at all.
// It gets the mode any new file gets there (from the umask, or the folder's
// default ACL).
WriteOutcome CreateWholeFile(const std::string& path, std::string_view bytes) {
  const Descriptor dir(OpenFolder(FolderOf(path)));
  if (dir.get() < 0) return Failed(errno);
  Temporary made(dir.get(), NameOf(path), 0666);
  if (made.get() < 0) return Failed(errno);
  if (!WriteAll(made.get(), bytes) || ::fsync(made.get()) != 0) return Failed(errno);
  if (made.Commit(NameOf(path), false) != 0) return Failed(errno);
  SyncFolder(dir.get());
  return Written();
}

// Where a chain of links ends whose last link names no file yet: there the
// file is made. The path itself when it is no link. Nothing (with errno) when
// a link cannot be read or the chain does not end.
std::optional<std::string> EndOfLinks(std::string path) {
  for (int followed = 0; followed <= MaxLinksFollowed; ++followed) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
    std::string target(PATH_MAX, '\0');
    const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
    if (length < 0) return std::nullopt;
    target.resize(static_cast<std::size_t>(length));
    path = target.starts_with('/') ? target : FolderOf(path) + "/" + target;
  }
  errno = ELOOP;
  return std::nullopt;
}

}  // namespace

WriteOutcome WriteWholeFile(const std::string& path, std::string_view bytes, WriteTargets targets) {
  const WriteOutcome notAFile{WriteOutcome::Status::NotAFile, {}};
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) {
    if (errno != ENOENT) return Failed(errno);
    const auto end = EndOfLinks(path);
    return end ? CreateWholeFile(*end, bytes) : Failed(errno);
  }
  if (S_ISDIR(info.st_mode)) return Failed(EISDIR);
  if (!S_ISREG(info.st_mode) && targets == WriteTargets::FilesOnly) return notAFile;
  // Opening for writing asks the system whether the user may write the file:
  // a file the user may not write is refused here, untouched.
  Descriptor fd(::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC));
  if (fd.get() < 0 || ::fstat(fd.get(), &info) != 0) return Failed(errno);
  // What is open now decides, should the name have changed hands since.
  if (!S_ISREG(info.st_mode)) return targets == WriteTargets::FilesOnly ? notAFile : WriteInto(fd, bytes);
  // The file a link names is written, not the link.
  char resolved[PATH_MAX];
  if (::realpath(path.c_str(), resolved) == nullptr) return Failed(errno);
  return WriteRegularFile(fd, info, resolved, bytes);
}

std::optional<FileFailure> WriteFileSafely(const std::string& path, std::string_view bytes) {
  WriteOutcome outcome = WriteWholeFile(path, bytes, WriteTargets::AnyKind);
  if (outcome.status == WriteOutcome::Status::Written) return std::nullopt;
  return std::move(outcome.failure);
}

std::optional<FileFailure> WriteEncodedBriefing(const std::string& path, std::string_view text) {
  return WriteFileSafely(path, EncodeBriefing(text));
}

}  // namespace quillon::core
