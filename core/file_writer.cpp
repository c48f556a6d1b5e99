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
#include <linux/falloc.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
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

// The name a save of the file `name` gives its temporary file first: short,
// so that every name the folder allows can be saved, and the same for each
// save of that file, so that what a killed save left is removed by the next
// one (FNV-1a of the name).
std::string FixedTemporaryName(std::string_view name) {
  std::uint64_t hash = 14695981039346656037u;
  for (const unsigned char c : name) hash = (hash ^ c) * 1099511628211u;
  char text[32];
  std::snprintf(text, sizeof text, ".quillon-%016llx~", static_cast<unsigned long long>(hash));
  return text;
}

// A name of this save's own, for when the fixed one is held: by another
// user, by something that is no file, or by another save that is under way.
std::string RandomTemporaryName() {
  std::uint64_t random = 0;
  if (::getrandom(&random, sizeof random, 0) != static_cast<ssize_t>(sizeof random)) {
    // Without the system's random numbers the time and the process still
    // make a name of this save's own, with O_EXCL to make sure.
    random = static_cast<std::uint64_t>(::getpid()) << 40 ^
             static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  }
  char text[40];
  std::snprintf(text, sizeof text, ".quillon-%016llx.tmp~", static_cast<unsigned long long>(random));
  return text;
}

// How many names of its own a save tries before it gives up: only a folder
// that fills with names as fast as they are made runs through them.
constexpr int NamesTried = 100;

// A save holds its temporary file locked from its making to its end, so that
// another save can tell one that is under way from one that a kill left (a
// lock goes with the process that held it).
bool Lock(int fd) { return ::flock(fd, LOCK_EX | LOCK_NB) == 0; }

// True when `name` in `dir` is what a killed save of this user left: a file
// of the user's own that no save holds locked. It is then removed.
bool RemoveLeftOver(int dir, const std::string& name) {
  const Descriptor fd(::openat(dir, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  struct stat info {};
  struct stat now {};
  if (fd.get() < 0 || ::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid() ||
      !Lock(fd.get())) {
    return false;
  }
  // Still that file under that name: it is the one to remove.
  if (::fstatat(dir, name.c_str(), &now, AT_SYMLINK_NOFOLLOW) != 0 || now.st_ino != info.st_ino ||
      now.st_dev != info.st_dev) {
    return false;
  }
  return ::unlinkat(dir, name.c_str(), 0) == 0;
}

// The new content's file until it takes the target's name. It is unnamed
// (O_TMPFILE) where the file system allows it, so that a kill leaves nothing
// behind, and gets a name only once complete and on the disk; elsewhere it has
// a name from the start. The name is the fixed one of the target where that
// is free or only a killed save's, else one of this save's own. A named one
// that does not become the target is removed.
class Temporary {
 public:
  Temporary(int dir, const std::string& target, mode_t mode)
      : dir_(dir), fixed_(FixedTemporaryName(target)), fd_(Open(mode)) {}
  Temporary(const Temporary&) = delete;
  Temporary& operator=(const Temporary&) = delete;
  ~Temporary() {
    if (!name_.empty()) ::unlinkat(dir_, name_.c_str(), 0);
  }

  // Below 0, with errno, when it could not be made.
  int get() const { return fd_.get(); }

  // Gives the complete file the name `target` in the folder. A new file takes
  // it at once, and fails if one appeared meanwhile; a file that is there is
  // replaced by a rename, the one step that swaps the file a name stands for
  // whole. An unnamed file is linked in through /proc/self/fd, which any user
  // may do (linkat's AT_EMPTY_PATH would need CAP_DAC_READ_SEARCH). A kill
  // between the link and the rename leaves the complete new file under the
  // temporary name, which the next save of the file removes (when it is the
  // fixed one).
  // Gives the complete file, for good, the name `wanted` in the folder, or
  // one of its own when that is held (nothing is replaced); the name it got
  // in `named`. False when it could not have one.
  bool KeepAs(const std::string& wanted, std::string& named) {
    const auto link = [this](const std::string& name) {
      return name_.empty() ? LinkAs(name) : ::linkat(dir_, name_.c_str(), dir_, name.c_str(), 0);
    };
    std::string name = wanted;
    for (int tried = 0; link(name) != 0; ++tried) {
      if (errno != EEXIST || tried == NamesTried) return false;
      name = RandomTemporaryName();
      name.insert(name.size() - 1, ".old");
    }
    if (!name_.empty()) ::unlinkat(dir_, name_.c_str(), 0);
    name_.clear();
    named = name;
    return true;
  }

  int Commit(const std::string& target, bool replace) {
    if (name_.empty()) {
      if (!replace) return LinkAs(target);
      if (!Name([this](const std::string& name) { return LinkAs(name); })) return -1;
    }
    if (::renameat(dir_, name_.c_str(), dir_, target.c_str()) != 0) return -1;
    name_.clear();
    return 0;
  }

 private:
  int Open(mode_t mode) {
    if (::access("/proc/self/fd", X_OK) == 0) {
      const int fd = ::openat(dir_, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
      // Without O_TMPFILE the file system says EOPNOTSUPP; an older kernel,
      // which takes it for a folder, EISDIR.
      if (fd >= 0) {
        Lock(fd);
        return fd;
      }
      if (errno != EOPNOTSUPP && errno != EISDIR) return fd;
    }
    int fd = -1;
    Name([&](const std::string& name) {
      fd = ::openat(dir_, name.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, mode);
      // Locked at once: until then another save could take it for a
      // killed one's (it would then make a name of its own, no harm done).
      if (fd >= 0) Lock(fd);
      return fd < 0 ? -1 : 0;
    });
    return fd;
  }

  // Gives the temporary file a name by `make` (0, or -1 with errno): the
  // fixed one if it is free or a killed save's, else one of its own. False,
  // with errno, when none could be had.
  template <typename Make>
  bool Name(const Make& make) {
    if (make(fixed_) == 0) {
      name_ = fixed_;
      return true;
    }
    if (errno != EEXIST) return false;
    if (RemoveLeftOver(dir_, fixed_) && make(fixed_) == 0) {
      name_ = fixed_;
      return true;
    }
    for (int tried = 0; tried < NamesTried; ++tried) {
      const std::string name = RandomTemporaryName();
      if (make(name) == 0) {
        name_ = name;
        return true;
      }
      if (errno != EEXIST) return false;
    }
    errno = EEXIST;
    return false;
  }

  int LinkAs(const std::string& name) const {
    char self[32];
    std::snprintf(self, sizeof self, "/proc/self/fd/%d", fd_.get());
    return ::linkat(AT_FDCWD, self, dir_, name.c_str(), AT_SYMLINK_FOLLOW);
  }

  int dir_;
  std::string fixed_;
  std::string name_;  // while it has one; declared before fd_, which Open names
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

// The inode flags a file's owner may set (chattr's d, A, S, c, C and the
// like). Immutable and append-only files are never written, so those two
// are not among them; a file system without flags has none.
constexpr unsigned OwnerFlags = FS_FL_USER_MODIFIABLE & ~(FS_IMMUTABLE_FL | FS_APPEND_FL);

std::optional<unsigned> FlagsOf(int fd) {
  int flags = 0;
  if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) return static_cast<unsigned>(flags) & OwnerFlags;
  if (errno == ENOTTY || errno == EOPNOTSUPP || errno == EINVAL) return 0u;
  return std::nullopt;
}

// Gives the empty new file the old one's flags, while it is still the
// process's own to change (no-copy-on-write takes only on an empty file).
bool CopyFlags(int from, int to) {
  const auto wanted = FlagsOf(from);
  if (!wanted) return false;
  if (*wanted == 0) return true;
  int flags = 0;
  if (::ioctl(to, FS_IOC_GETFLAGS, &flags) != 0) return false;
  flags = static_cast<int>((static_cast<unsigned>(flags) & ~OwnerFlags) | *wanted);
  return ::ioctl(to, FS_IOC_SETFLAGS, &flags) == 0 && FlagsOf(to) == wanted;
}

// Makes the new file the old one's twin in all but its content: the inode
// flags, the owner and group, the extended attributes, then the mode (a
// change of owner clears the set-user-ID bits, and setting an ACL sets the
// group bits). False when one of them cannot be given, the replace would
// then lose it. (A trusted.* attribute is listed only to a process with
// CAP_SYS_ADMIN: another user's save cannot know of it, README.md says so.)
bool MakeTwin(int made, int old, const struct stat& info) {
  struct stat now {};
  if (!CopyFlags(old, made) || ::fstat(made, &now) != 0) return false;
  if ((now.st_uid != info.st_uid || now.st_gid != info.st_gid) && ::fchown(made, info.st_uid, info.st_gid) != 0) {
    return false;
  }
  if (!CopyExtendedAttributes(old, made) || ::fchmod(made, info.st_mode & 07777) != 0) return false;
  // The system may drop a set-group-ID bit it does not let this user give.
  return ::fstat(made, &now) == 0 && (now.st_mode & 07777) == (info.st_mode & 07777);
}

// Writes into a pipe or a device as it stands: it has no content to keep.
WriteOutcome WriteInto(Descriptor& fd, std::string_view bytes) {
  if (!ClearNonBlocking(fd.get()) || !WriteAll(fd.get(), bytes)) return Failed(errno);
  if (fd.Close() != 0) return Failed(errno);
  return Written();
}

// Reserves the blocks for the first `size` bytes of the file before any of
// them is written, without changing its length: until the write the file
// reads as it did, and a kill leaves it so. Nothing when it was reserved or
// the file system reserves nothing (no fallocate there: the write then finds
// a full disk itself, and the old content is put back); else the errno.
int Reserve(int fd, off_t size) {
  if (::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, size) == 0) return 0;
  return errno == EOPNOTSUPP || errno == ENOSYS ? 0 : errno;
}

// The whole of the file open for writing as `fd`, `size` bytes long, read
// through /proc/self/fd (the descriptor itself may not read); nothing when
// it cannot be read.
std::optional<std::string> ContentOf(int fd, off_t size) {
  char self[32];
  std::snprintf(self, sizeof self, "/proc/self/fd/%d", fd);
  const Descriptor reader(::open(self, O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (reader.get() < 0) return std::nullopt;
  std::string content(static_cast<std::size_t>(size), '\0');
  std::size_t got = 0;
  while (got < content.size()) {
    const ssize_t n = ::pread(reader.get(), content.data() + got, content.size() - got, static_cast<off_t>(got));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return std::nullopt;
    got += static_cast<std::size_t>(n);
  }
  return content;
}

bool WriteAllAt(int fd, std::string_view bytes) {
  for (off_t at = 0; !bytes.empty();) {
    const ssize_t written = ::pwrite(fd, bytes.data(), bytes.size(), at);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
    at += written;
  }
  return true;
}

// The name of the copy of a file's old content an in-place save keeps.
std::string BackupName(const std::string& target) {
  std::string name = FixedTemporaryName(target);
  return name.insert(name.size() - 1, ".old");
}

// The old content of a file written in place, kept beside it until the new
// content is complete and on the disk: a kill in the middle of the write
// leaves the file part old, part new, and the old content whole under the
// name BackupName gives (or a random one when that is held). It gets that
// name only once complete (made unnamed and linked in, where the file system
// allows it), and only where the user may make a file in the folder. A
// later save that writes the file whole removes what a killed one kept.
class Backup {
 public:
  Backup(int dir, const std::string& target, const std::optional<std::string>& old)
      : dir_(dir), fixed_(BackupName(target)) {
    if (!old) return;
    Temporary made(dir, target, S_IRUSR | S_IWUSR);
    if (made.get() < 0 || !WriteAll(made.get(), *old) || ::fsync(made.get()) != 0) return;
    if (!made.KeepAs(fixed_, name_)) return;
    SyncFolder(dir);
  }
  Backup(const Backup&) = delete;
  Backup& operator=(const Backup&) = delete;
  ~Backup() {
    if (!name_.empty()) ::unlinkat(dir_, name_.c_str(), 0);
  }

  // The file holds a whole content again: this save's copy goes, and so does
  // one a killed save kept.
  void Done() {
    if (!name_.empty()) ::unlinkat(dir_, name_.c_str(), 0);
    name_.clear();
    RemoveLeftOver(dir_, fixed_);
  }

 private:
  int dir_;
  std::string fixed_;
  std::string name_;
};

// Writes the file itself, for when no new file can be made its twin. The
// space is reserved first, so that a full disk refuses the save before a
// byte of the old content is overwritten; the length changes only with the
// write. The old content, read first where the user may read the file, is
// kept beside it while the write goes on (Backup), and written back should
// the write fail. The kernel clears a set-group-ID bit on a write by a
// process without CAP_FSETID: the owner gets it back, another user cannot
// (README.md says so).
WriteOutcome WriteInPlace(Descriptor& fd, const struct stat& info, int dir, const std::string& name,
                          std::string_view bytes, const WriteHooks& hooks) {
  if (!ClearNonBlocking(fd.get())) return Failed(errno);
  const auto size = static_cast<off_t>(bytes.size());
  if (size > 0) {
    if (const int reserved = Reserve(fd.get(), size); reserved != 0) return Failed(reserved);
  }
  const std::optional<std::string> old = ContentOf(fd.get(), info.st_size);
  Backup backup(dir, name, old);
  if (hooks.beforeReplace) hooks.beforeReplace();
  if (!WriteAllAt(fd.get(), bytes) || ::ftruncate(fd.get(), size) != 0 || ::fsync(fd.get()) != 0) {
    const int number = errno;
    if (old && WriteAllAt(fd.get(), *old) && ::ftruncate(fd.get(), info.st_size) == 0) ::fsync(fd.get());
    return Failed(number);
  }
  struct stat now {};
  if (::fstat(fd.get(), &now) == 0 && (now.st_mode & 07777) != (info.st_mode & 07777)) {
    [[maybe_unused]] const int restored = ::fchmod(fd.get(), info.st_mode & 07777);
  }
  if (fd.Close() != 0) return Failed(errno);
  backup.Done();
  return Written();
}

// True when `name` in the folder `dir` is the file `info` describes.
bool NameLeadsTo(int dir, const std::string& name, const struct stat& info) {
  struct stat now {};
  return ::fstatat(dir, name.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0 && now.st_dev == info.st_dev &&
         now.st_ino == info.st_ino;
}

WriteOutcome Moved() { return {WriteOutcome::Status::Moved, {}}; }

// Whether the file open as `fd` is one the save may write (WriteHooks::accept).
bool Accepted(int fd, const WriteHooks& hooks) {
  if (!hooks.accept) return true;
  struct stat now {};
  return ::fstat(fd, &now) == 0 && hooks.accept(now);
}

// Replaces the file (`name` in the folder `dir`, open as `old`) by its twin
// with the new content, once that is complete and on the disk, and only if
// the name still leads to that very file. Nothing when no twin can be made
// there: the caller then writes in place.
std::optional<WriteOutcome> ReplaceWhole(int old, const struct stat& info, int dir, const std::string& name,
                                         std::string_view bytes, const WriteHooks& hooks) {
  Temporary made(dir, name, S_IRUSR | S_IWUSR);
  if (made.get() < 0) {
    if (errno == EACCES || errno == EPERM) return std::nullopt;  // a folder the user may not write in
    return Failed(errno);
  }
  if (!MakeTwin(made.get(), old, info)) return std::nullopt;
  // fsync reports what the write met; a close after it has nothing to add.
  if (!WriteAll(made.get(), bytes) || ::fsync(made.get()) != 0) return Failed(errno);
  if (hooks.beforeReplace) hooks.beforeReplace();
  if (!NameLeadsTo(dir, name, info) || !Accepted(old, hooks)) return Moved();
  if (made.Commit(name, true) != 0) return Failed(errno);
  SyncFolder(dir);
  return Written();
}

// How long a save waits for another save of the same file to end before it
// goes on without the lock (a user who may read the file may hold a lock on
// it for ever).
constexpr auto LockWait = std::chrono::seconds(5);

// Takes the lock that saves of one file hold in turn, on the file that
// `name` leads to in `dir` (opened as `fd`, described by `info`): a save that
// waited finds the file replaced by the save before it, and goes on with
// that one. Nothing when it holds the lock, or waited long enough; else how
// the save ends.
std::optional<WriteOutcome> LockTarget(Descriptor& fd, struct stat& info, int dir, const std::string& name) {
  const auto until = std::chrono::steady_clock::now() + LockWait;
  for (;;) {
    while (!Lock(fd.get())) {
      if (errno != EWOULDBLOCK || std::chrono::steady_clock::now() >= until) return std::nullopt;
      ::usleep(1000);
    }
    if (NameLeadsTo(dir, name, info)) return std::nullopt;
    // Replaced meanwhile: the file now there, opened without following a
    // link, is the one to save.
    Descriptor next(::openat(dir, name.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (next.get() < 0 || ::fstat(next.get(), &info) != 0) return Failed(errno);
    if (!S_ISREG(info.st_mode)) return Moved();
    fd.Reset(next.Release());
    if (std::chrono::steady_clock::now() >= until) return std::nullopt;
  }
}

// A regular file that is there, `name` in the folder `dir`, open for writing
// as `fd`.
WriteOutcome WriteRegularFile(Descriptor& fd, struct stat& info, int dir, const std::string& name,
                              std::string_view bytes, const WriteHooks& hooks) {
  if (auto ended = LockTarget(fd, info, dir, name)) return *ended;
  if (!Accepted(fd.get(), hooks)) return Moved();
  // With another hard link, a replace would leave the old content under the
  // other name.
  if (info.st_nlink == 1) {
    if (auto replaced = ReplaceWhole(fd.get(), info, dir, name, bytes, hooks)) return *replaced;
  }
  if (!NameLeadsTo(dir, name, info) || !Accepted(fd.get(), hooks)) return Moved();
  return WriteInPlace(fd, info, dir, name, bytes, hooks);
}

// Makes `name` in the folder `dir`, where there is none yet, complete or not
// at all. It gets the mode any new file gets there (from the umask, or the
// folder's default ACL). EEXIST when a file took the name meanwhile.
WriteOutcome CreateWholeFile(int dir, const std::string& name, std::string_view bytes) {
  Temporary made(dir, name, 0666);
  if (made.get() < 0) return Failed(errno);
  if (!WriteAll(made.get(), bytes) || ::fsync(made.get()) != 0) return Failed(errno);
  if (made.Commit(name, false) != 0) return Failed(errno);
  SyncFolder(dir);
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

// How often a save starts again when what it found at the path changed
// meanwhile: a file made by another save where there was none, a link where
// the path had just been resolved, a file where there was a pipe.
constexpr int Attempts = 3;

// One attempt; `again` when it should be made again.
WriteOutcome WriteOnce(const std::string& path, std::string_view bytes, WriteTargets targets,
                       const WriteHooks& hooks, bool& again) {
  const WriteOutcome notAFile{WriteOutcome::Status::NotAFile, {}};
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) {
    if (errno != ENOENT) return Failed(errno);
    if (hooks.accept) return Moved();  // the file that was read is gone
    const auto end = EndOfLinks(path);
    if (!end) return Failed(errno);
    const Descriptor dir(OpenFolder(FolderOf(*end)));
    if (dir.get() < 0) return Failed(errno);
    WriteOutcome made = CreateWholeFile(dir.get(), NameOf(*end), bytes);
    again = made.status == WriteOutcome::Status::Failed && made.failure.number == EEXIST;
    return made;
  }
  if (S_ISDIR(info.st_mode)) return Failed(EISDIR);
  if (!S_ISREG(info.st_mode)) {
    if (targets == WriteTargets::FilesOnly) return notAFile;
    Descriptor fd(::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0 || ::fstat(fd.get(), &info) != 0) return Failed(errno);
    again = S_ISREG(info.st_mode);
    return again ? Failed(EAGAIN) : WriteInto(fd, bytes);
  }
  // The file a link names is written, not the link. The path is resolved
  // once; from then on every step works in the folder found, held open, on
  // the name found there, never through the path again.
  char resolved[PATH_MAX];
  if (::realpath(path.c_str(), resolved) == nullptr) return Failed(errno);
  const Descriptor dir(OpenFolder(FolderOf(resolved)));
  if (dir.get() < 0) return Failed(errno);
  const std::string name = NameOf(resolved);
  // Opening for writing asks the system whether the user may write the file:
  // a file the user may not write is refused here, untouched.
  Descriptor fd(::openat(dir.get(), name.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (fd.get() < 0) {
    again = errno == ELOOP;  // a link took the name since it was resolved
    return Failed(errno);
  }
  if (::fstat(fd.get(), &info) != 0) return Failed(errno);
  // What is open now decides, should the name have changed hands since.
  if (!S_ISREG(info.st_mode)) return targets == WriteTargets::FilesOnly ? notAFile : WriteInto(fd, bytes);
  return WriteRegularFile(fd, info, dir.get(), name, bytes, hooks);
}

}  // namespace

WriteOutcome WriteWholeFile(const std::string& path, std::string_view bytes, WriteTargets targets,
                            const WriteHooks& hooks) {
  WriteOutcome outcome;
  for (int attempt = 0; attempt < Attempts; ++attempt) {
    bool again = false;
    outcome = WriteOnce(path, bytes, targets, hooks, again);
    if (!again) break;
  }
  return outcome;
}

std::string TemporaryNameOf(std::string_view name) { return FixedTemporaryName(name); }

std::optional<FileFailure> WriteFileSafely(const std::string& path, std::string_view bytes) {
  WriteOutcome outcome = WriteWholeFile(path, bytes, WriteTargets::AnyKind);
  if (outcome.status == WriteOutcome::Status::Written) return std::nullopt;
  // Only a file that is not written in full is moved away meanwhile; the
  // system's nearest word for that is a stale handle.
  if (outcome.status == WriteOutcome::Status::Moved) return SystemFailure(ESTALE);
  return std::move(outcome.failure);
}

std::optional<FileFailure> WriteEncodedBriefing(const std::string& path, std::string_view text) {
  return WriteFileSafely(path, EncodeBriefing(text));
}

}  // namespace quillon::core
