// The writer keeps the user's file whole: what the file had it keeps, what
// the user may not write is not written, no target makes it wait, and a kill
// leaves the old file or the new one and nothing else.
#include "core/file_writer.h"

#include <fcntl.h>
#include <signal.h>
#include <linux/fs.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <set>

#include "test_support.h"

namespace quillon::core {
namespace {

using quillon::testing::NobodyId;
using quillon::testing::ReadFile;
using quillon::testing::RunInChild;
using quillon::testing::RunUnprivileged;
using quillon::testing::TempDir;
using quillon::testing::WriteFile;

constexpr std::string_view Old = "the old briefing";
constexpr std::string_view New = "the new briefing, longer than the old one";

std::set<std::string> NamesIn(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename());
  return names;
}

std::map<std::string, std::string> AttributesOf(const std::string& path) {
  std::map<std::string, std::string> attributes;
  std::string list(65536, '\0');
  const ssize_t size = ::llistxattr(path.c_str(), list.data(), list.size());
  if (size < 0) return attributes;
  list.resize(static_cast<std::size_t>(size));
  for (std::size_t start = 0; start < list.size(); start += std::strlen(list.c_str() + start) + 1) {
    const std::string name = list.c_str() + start;
    std::string value(65536, '\0');
    const ssize_t length = ::lgetxattr(path.c_str(), name.c_str(), value.data(), value.size());
    value.resize(length < 0 ? 0 : static_cast<std::size_t>(length));
    attributes[name] = value;
  }
  return attributes;
}

// All that a save must keep of the file at `path`, and what it must change.
struct Snapshot {
  uid_t owner;
  gid_t group;
  mode_t mode;
  ino_t inode;
  std::map<std::string, std::string> attributes;
  std::set<std::string> names;       // in the folder
  std::set<std::string> linkNames;   // of the file, in the folder
  unsigned flags = 0;                // the inode flags (chattr's letters)
};

// The inode flags of the file at `path`; 0 where the file system has none.
unsigned FlagsOf(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
  int flags = 0;
  if (fd < 0 || ::ioctl(fd, FS_IOC_GETFLAGS, &flags) != 0) flags = 0;
  if (fd >= 0) ::close(fd);
  return static_cast<unsigned>(flags);
}

// Sets an inode flag on `path`; the reason to skip when the file system
// keeps no such flag.
std::string SetFlag(const std::string& path, unsigned flag) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
  int flags = 0;
  const bool set = fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 &&
                   (flags |= static_cast<int>(flag), ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0);
  if (fd >= 0) ::close(fd);
  if (set && (FlagsOf(path) & flag) != 0) return {};
  return "this file system keeps no such inode flag (" + std::string(std::strerror(errno)) + ")";
}

Snapshot SnapshotOf(const std::string& folder, const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) ADD_FAILURE() << path << " is not there";
  Snapshot snapshot{info.st_uid, info.st_gid, info.st_mode & 07777, info.st_ino, AttributesOf(path), NamesIn(folder),
                    {}, FlagsOf(path) & (FS_NODUMP_FL | FS_NOATIME_FL | FS_SYNC_FL)};
  for (const auto& name : snapshot.names) {
    struct stat other {};
    if (::lstat((folder + "/" + name).c_str(), &other) == 0 && other.st_ino == info.st_ino) {
      snapshot.linkNames.insert(name);
    }
  }
  return snapshot;
}

// An extended attribute set on `path`; the reason to skip when the file
// system takes none.
std::string SetAttribute(const std::string& path, const char* name, std::string_view value) {
  if (::setxattr(path.c_str(), name, value.data(), value.size(), 0) == 0) return {};
  return std::string("this file system takes no ") + name + " attribute (" + std::strerror(errno) + ")";
}

// An access ACL in the kernel's xattr form: the owner rw, the user nobody r,
// the group r, the mask r, others nothing.
std::string NobodyMayReadAcl() {
  std::string acl;
  const auto put = [&acl](std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) acl += static_cast<char>((value >> (8 * i)) & 0xFF);
  };
  put(2, 4);  // the version
  const struct {
    std::uint16_t tag, perm;
    std::uint32_t id;
  } entries[] = {{0x01, 6, ~0u}, {0x02, 4, NobodyId}, {0x04, 4, ~0u}, {0x10, 4, ~0u}, {0x20, 0, ~0u}};
  for (const auto& entry : entries) {
    put(entry.tag, 2);
    put(entry.perm, 2);
    put(entry.id, 4);
  }
  return acl;
}

enum class Way { Replaced, InPlace };

// A file that a save keeps as it was, in all but its content.
struct KeepCase {
  const char* name;
  bool needsRoot;  // to give a file another owner than the test's
  bool asUser;     // saved by a user without root's rights
  Way way;         // a new file in its place, or the same file written again
  // Makes the file at `path` (in `folder`) what the case needs; the reason
  // to skip when the machine cannot.
  std::string (*prepare)(const std::string& folder, const std::string& path);
};

const KeepCase KeepCases[] = {
    {"RootSavesAUsersFile", true, false, Way::Replaced,
     [](const std::string&, const std::string& path) {
       ::chown(path.c_str(), NobodyId, NobodyId);
       ::chmod(path.c_str(), 0600);
       return std::string();
     }},
    {"AFileWithAnotherHardLink", false, false, Way::InPlace,
     [](const std::string& folder, const std::string& path) {
       ::link(path.c_str(), (folder + "/other name.txb").c_str());
       return std::string();
     }},
    {"AnOwnerTheUserMayNotGive", true, true, Way::InPlace,
     [](const std::string&, const std::string& path) {
       ::chmod(path.c_str(), 0666);
       return std::string();
     }},
    {"AGroupTheUserMayNotGive", true, true, Way::InPlace,
     [](const std::string&, const std::string& path) {
       ::chown(path.c_str(), NobodyId, 0);
       ::chmod(path.c_str(), 0664);
       return std::string();
     }},
    {"AFolderTheUserMayNotWriteIn", false, true, Way::InPlace,
     [](const std::string& folder, const std::string& path) {
       if (::geteuid() == 0) ::chown(path.c_str(), NobodyId, NobodyId);
       ::chmod(path.c_str(), 0644);
       ::chmod(folder.c_str(), 0555);
       return std::string();
     }},
    {"AUserAttribute", false, false, Way::Replaced,
     [](const std::string&, const std::string& path) {
       return SetAttribute(path, "user.quillon.note", "mission 3, second draft");
     }},
    {"AnInodeFlag", false, false, Way::Replaced,
     [](const std::string&, const std::string& path) { return SetFlag(path, FS_NODUMP_FL); }},
    {"InodeFlagsWhenRootSavesAUsersFile", true, false, Way::Replaced,
     [](const std::string&, const std::string& path) {
       ::chown(path.c_str(), NobodyId, NobodyId);
       return SetFlag(path, FS_NODUMP_FL | FS_NOATIME_FL);
     }},
    // The kernel clears the bit on a write by a process without CAP_FSETID.
    {"SetGroupIdWrittenInPlaceByItsOwner", true, true, Way::InPlace,
     [](const std::string& folder, const std::string& path) {
       ::chown(path.c_str(), NobodyId, NobodyId);
       ::chmod(path.c_str(), 02770);
       ::link(path.c_str(), (folder + "/other name.txb").c_str());
       return std::string();
     }},
    {"AnAccessAcl", false, false, Way::Replaced,
     [](const std::string&, const std::string& path) {
       return SetAttribute(path, "system.posix_acl_access", NobodyMayReadAcl());
     }},
};

void PrintTo(const KeepCase& c, std::ostream* out) { *out << c.name; }

class WriterKeeps : public ::testing::TestWithParam<KeepCase> {};

TEST_P(WriterKeeps, WhatTheFileHad) {
  const KeepCase& c = GetParam();
  if (c.needsRoot && ::geteuid() != 0) GTEST_SKIP() << "only root can give the file another owner or group";
  TempDir dir;
  quillon::testing::OpenToEveryone(dir.path());
  const std::string folder = dir / "folder";
  std::filesystem::create_directory(folder);
  std::filesystem::permissions(folder, std::filesystem::perms::all);
  const std::string path = folder + "/brief.txb";
  WriteFile(path, Old);
  if (const std::string skip = c.prepare(folder, path); !skip.empty()) GTEST_SKIP() << skip;
  const Snapshot before = SnapshotOf(folder, path);

  // A longer content, then a shorter one: written in place, the file is cut
  // to the new length.
  ino_t inode = before.inode;  // a file system may give a freed number again
  for (const std::string_view content : {New, std::string_view("short")}) {
    SCOPED_TRACE(std::string(content));
    const auto save = [&] {
      const auto failure = WriteFileSafely(path, content);
      return failure ? failure->number : 0;
    };
    EXPECT_EQ(c.asUser ? RunUnprivileged(save) : save(), 0);

    const Snapshot after = SnapshotOf(folder, path);
    for (const auto& name : before.linkNames) EXPECT_EQ(ReadFile(folder + "/" + name), content) << name;
    EXPECT_EQ(after.owner, before.owner);
    EXPECT_EQ(after.group, before.group);
    EXPECT_EQ(after.mode, before.mode);
    EXPECT_EQ(after.attributes, before.attributes);
    EXPECT_EQ(after.flags, before.flags);
    EXPECT_EQ(after.linkNames, before.linkNames);
    EXPECT_EQ(after.names, before.names) << "no temporary file is left";
    EXPECT_EQ(after.inode == inode, c.way == Way::InPlace)
        << (c.way == Way::InPlace ? "the file itself is written" : "a complete new file takes the old one's place");
    inode = after.inode;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, WriterKeeps, ::testing::ValuesIn(KeepCases),
                         [](const auto& row) { return std::string(row.param.name); });

// ---- Another user meanwhile ---------------------------------------------------

// A root's file in a root's folder, a user's file in the user's, and a link
// in a folder everyone may write in that names root's file: what a save
// through the link finds when someone changes the link, the folder, or the
// name meanwhile (through the writer's hook, between its open and its
// replace).
struct RaceCase {
  const char* name;
  bool linked;         // the root's file has another hard link: it is written in place
  bool throughFolder;  // saved through a link to root's folder, else through a link to the file
  // What happens meanwhile, in the folder `base`.
  void (*meanwhile)(const std::string& base);
  WriteOutcome::Status status;
  bool rootsFileWritten;  // else it is as it was
};

const RaceCase RaceCases[] = {
    {"TheLinkIsPointedAtTheUsersFile", false, false,
     [](const std::string& base) {
       std::filesystem::remove(base + "/shared/link.txb");
       std::filesystem::create_symlink(base + "/user/theirs.txb", base + "/shared/link.txb");
     },
     WriteOutcome::Status::Written, true},
    {"TheLinkIsPointedAtTheUsersFileInPlace", true, false,
     [](const std::string& base) {
       std::filesystem::remove(base + "/shared/link.txb");
       std::filesystem::create_symlink(base + "/user/theirs.txb", base + "/shared/link.txb");
     },
     WriteOutcome::Status::Written, true},
    {"AFolderOnThePathIsPointedAtTheUsersFolder", false, true,
     [](const std::string& base) {
       std::filesystem::remove(base + "/shared/folder");
       std::filesystem::create_directory_symlink(base + "/user", base + "/shared/folder");
     },
     WriteOutcome::Status::Written, true},
    {"AnotherFileIsRenamedOverTheName", false, false,
     [](const std::string& base) {
       WriteFile(base + "/root/stranger.txb", "a stranger");
       std::filesystem::rename(base + "/root/stranger.txb", base + "/root/brief.txb");
     },
     WriteOutcome::Status::Moved, false},
};

void PrintTo(const RaceCase& c, std::ostream* out) { *out << c.name; }

class WriterRace : public ::testing::TestWithParam<RaceCase> {};

TEST_P(WriterRace, ReplacesOnlyTheFileItOpened) {
  const RaceCase& c = GetParam();
  if (::geteuid() != 0) GTEST_SKIP() << "only root can make the other user's file";
  TempDir dir;
  const std::string base = dir.path();
  for (const char* folder : {"/root", "/user", "/shared"}) std::filesystem::create_directory(base + folder);
  const std::string roots = base + "/root/brief.txb", theirs = base + "/user/theirs.txb";
  WriteFile(roots, Old);
  ::chmod(roots.c_str(), 0644);
  if (c.linked) ::link(roots.c_str(), (base + "/root/other name.txb").c_str());
  WriteFile(theirs, "the user's own");
  ::chown(theirs.c_str(), NobodyId, NobodyId);
  ::chmod(theirs.c_str(), 0600);
  ::chown((base + "/user").c_str(), NobodyId, NobodyId);
  std::filesystem::create_symlink(roots, base + "/shared/link.txb");
  std::filesystem::create_directory_symlink(base + "/root", base + "/shared/folder");
  const Snapshot theirsBefore = SnapshotOf(base + "/user", theirs);

  const std::string path = base + (c.throughFolder ? "/shared/folder/brief.txb" : "/shared/link.txb");
  const std::string rootsBefore = ReadFile(roots);
  const WriteOutcome outcome =
      WriteWholeFile(path, New, WriteTargets::FilesOnly, {[&] { c.meanwhile(base); }, {}});
  EXPECT_EQ(outcome.status, c.status) << outcome.failure.description;

  struct stat info {};
  if (c.rootsFileWritten) {
    ASSERT_EQ(::stat(roots.c_str(), &info), 0);
    EXPECT_EQ(ReadFile(roots), New);
    EXPECT_EQ(info.st_uid, 0u);
    EXPECT_EQ(info.st_gid, 0u);
    EXPECT_EQ(info.st_mode & 07777, 0644u);
  } else {
    EXPECT_EQ(ReadFile(roots), "a stranger") << "the file now under the name is left as it is";
  }
  const Snapshot theirsAfter = SnapshotOf(base + "/user", theirs);
  EXPECT_EQ(ReadFile(theirs), "the user's own");
  EXPECT_EQ(theirsAfter.owner, NobodyId);
  EXPECT_EQ(theirsAfter.mode, 0600u);
  EXPECT_EQ(theirsAfter.inode, theirsBefore.inode);
  EXPECT_EQ(NamesIn(base + "/user"), theirsBefore.names);
  std::set<std::string> expected{"brief.txb"};
  if (c.linked) expected.insert("other name.txb");
  EXPECT_EQ(NamesIn(base + "/root"), expected) << "no temporary file is left";
}

INSTANTIATE_TEST_SUITE_P(Cases, WriterRace, ::testing::ValuesIn(RaceCases),
                         [](const auto& row) { return std::string(row.param.name); });

// What holds the fixed temporary name of a file in a folder everyone may
// write in (and only the owner of a name may remove it).
struct HeldNameCase {
  const char* name;
  // Makes `path` what holds the name; the descriptor of a lock kept, or -1.
  int (*hold)(const std::string& path);
};

const HeldNameCase HeldNameCases[] = {
    {"AFileOfAnotherUser",
     [](const std::string& path) {
       WriteFile(path, "theirs");
       ::chown(path.c_str(), NobodyId, NobodyId);
       return -1;
     }},
    {"AFolderOfAnotherUser",
     [](const std::string& path) {
       std::filesystem::create_directory(path);
       ::chown(path.c_str(), NobodyId, NobodyId);
       return -1;
     }},
    {"ASaveUnderWay",
     [](const std::string& path) {
       WriteFile(path, "theirs");
       const int fd = ::open(path.c_str(), O_RDONLY);
       ::flock(fd, LOCK_EX);
       return fd;
     }},
};

void PrintTo(const HeldNameCase& c, std::ostream* out) { *out << c.name; }

class WriterHeldName : public ::testing::TestWithParam<HeldNameCase> {};

// The save takes a name of its own and leaves what holds the fixed one as
// it was, with unnamed temporary files and without (/proc hidden).
TEST_P(WriterHeldName, NeverStopsASave) {
  const HeldNameCase& c = GetParam();
  if (::geteuid() != 0) GTEST_SKIP() << "only root can make the other user's name";
  for (const bool unnamed : {true, false}) {
    SCOPED_TRACE(unnamed ? "unnamed temporary files" : "named temporary files");
    TempDir dir;
    ::chmod(dir.path().c_str(), 01777);
    const std::string path = dir / "brief.txb";
    const std::string held = dir / TemporaryNameOf("brief.txb");
    const int result = RunInChild([&] {
      if (!unnamed && (!quillon::testing::MountSmallFileSystem("/proc") || ::access("/proc/self/fd", F_OK) == 0)) {
        return 77;
      }
      const int lock = c.hold(held);
      for (const std::string_view content : {Old, New}) {
        if (WriteFileSafely(path, content) || ReadFile(path) != content) return 1;
      }
      if (NamesIn(dir.path()) != std::set<std::string>{"brief.txb", TemporaryNameOf("brief.txb")}) return 2;
      if (std::filesystem::is_regular_file(held) && ReadFile(held) != "theirs") return 3;
      if (lock >= 0) ::close(lock);
      return 0;
    });
    if (result == 77) {
      std::printf("skipped: this machine does not allow hiding /proc\n");
      continue;
    }
    EXPECT_EQ(result, 0) << "1: the save failed, 2: a temporary file was left or the held name removed, "
                            "3: what holds the name was changed";
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, WriterHeldName, ::testing::ValuesIn(HeldNameCases),
                         [](const auto& row) { return std::string(row.param.name); });

// Many processes save one file at once, two contents in turn: every save
// reports success, the file ends whole, and nothing is left beside it;
// replaced or written in place, with unnamed temporary files and without.
TEST(WriteWholeFile, SavesOfOneFileAtOnceAllSucceed) {
  constexpr int Savers = 12;
  constexpr int Saves = 25;
  const std::string first(3000, 'a'), second(5000, 'b');
  for (const bool linked : {false, true}) {
    for (const bool unnamed : {true, false}) {
      SCOPED_TRACE(std::string(linked ? "in place" : "replaced") + (unnamed ? ", unnamed" : ", named"));
      TempDir dir;
      const std::string path = dir / "brief.txb";
      const int result = RunInChild([&] {
        if (!unnamed && (!quillon::testing::MountSmallFileSystem("/proc") || ::access("/proc/self/fd", F_OK) == 0)) {
          return 77;
        }
        WriteFile(path, first);
        if (linked) ::link(path.c_str(), (dir / "other name.txb").c_str());
        std::vector<pid_t> savers;
        for (int n = 0; n < Savers; ++n) {
          const pid_t child = ::fork();
          if (child == 0) {
            int failed = 0;
            for (int i = 0; i < Saves; ++i) failed += WriteFileSafely(path, (i + n) % 2 ? first : second) ? 1 : 0;
            ::_exit(failed);
          }
          savers.push_back(child);
        }
        int failed = 0;
        for (const pid_t child : savers) {
          int status = 0;
          ::waitpid(child, &status, 0);
          failed += WIFEXITED(status) ? WEXITSTATUS(status) : Saves;
        }
        if (failed != 0) {
          std::fprintf(stderr, "%d of %d saves failed\n", failed, Savers * Saves);
          return 1;
        }
        const std::string now = ReadFile(path);
        if (now != first && now != second) return 2;
        std::set<std::string> expected{"brief.txb"};
        if (linked) expected.insert("other name.txb");
        return NamesIn(dir.path()) == expected ? 0 : 3;
      });
      if (result == 77) {
        std::printf("skipped: this machine does not allow hiding /proc\n");
        continue;
      }
      EXPECT_EQ(result, 0) << "1: saves failed (above), 2: the file is not whole, 3: temporary files were left";
    }
  }
}

// Written in place, the file keeps its length and content until the new
// content is written: what a kill before then leaves is the old file. Its
// space is reserved all the same, and while the write goes on the old
// content is kept whole beside it, removed once the new one is on the disk.
TEST(WriteWholeFile, InPlaceTheFileIsAsItWasUntilTheWrite) {
  for (const std::string& content : {std::string(60000, 'n'), std::string("short")}) {
    SCOPED_TRACE(content.size());
    TempDir dir;
    const std::string path = dir / "brief.txb";
    WriteFile(path, Old);
    ::link(path.c_str(), (dir / "other name.txb").c_str());
    std::string during;
    std::vector<std::string> kept;
    struct stat info {};
    const WriteOutcome outcome = WriteWholeFile(path, content, WriteTargets::FilesOnly, {[&] {
                                                  during = ReadFile(path);
                                                  ::stat(path.c_str(), &info);
                                                  for (const std::string& name : NamesIn(dir.path())) {
                                                    if (name.starts_with(".")) kept.push_back(ReadFile(dir / name));
                                                  }
                                                }, {}});
    EXPECT_EQ(outcome.status, WriteOutcome::Status::Written);
    EXPECT_EQ(during, Old) << "no byte of the file changed before the write";
    EXPECT_EQ(kept, std::vector<std::string>{std::string(Old)}) << "the old content kept beside it during the write";
    EXPECT_EQ(NamesIn(dir.path()), (std::set<std::string>{"brief.txb", "other name.txb"})) << "and removed after";
    EXPECT_GE(info.st_blocks * 512, static_cast<blkcnt_t>(content.size())) << "the space was reserved";
    EXPECT_EQ(ReadFile(path), content);
  }
}

TEST(WriteWholeFile, AFileTheUserMayNotWriteIsRefusedUntouched) {
  TempDir dir;
  quillon::testing::OpenToEveryone(dir.path());
  const std::string path = dir / "brief.txb";
  WriteFile(path, Old);
  ::chmod(path.c_str(), 0444);
  const auto before = NamesIn(dir.path());
  const int result = RunUnprivileged([&] {
    const WriteOutcome outcome = WriteWholeFile(path, New, WriteTargets::FilesOnly);
    return outcome.status == WriteOutcome::Status::Failed &&
                   outcome.failure.number == 13 && outcome.failure.description == "Permission denied"
               ? 0
               : 1;
  });
  EXPECT_EQ(result, 0) << "refused with the system's own message";
  EXPECT_EQ(ReadFile(path), Old);
  EXPECT_EQ(NamesIn(dir.path()), before);
}

// A target that is not a regular file. Each write runs in a child that an
// alarm ends should the write wait: the test then fails rather than hangs.
struct TargetCase {
  const char* name;
  const char* device;  // a path to write to, or null for a FIFO of the test's
  bool reader;         // with the FIFO open for reading
  WriteTargets targets;
  WriteOutcome::Status status;
  int number;
};

const TargetCase TargetCases[] = {
    {"APipeWithoutAReader", nullptr, false, WriteTargets::FilesOnly, WriteOutcome::Status::NotAFile, 0},
    {"APipeWithAReader", nullptr, true, WriteTargets::FilesOnly, WriteOutcome::Status::NotAFile, 0},
    {"ADevice", "/dev/null", false, WriteTargets::FilesOnly, WriteOutcome::Status::NotAFile, 0},
    {"APipeWithoutAReaderForTheTool", nullptr, false, WriteTargets::AnyKind, WriteOutcome::Status::Failed, ENXIO},
    {"ADeviceForTheTool", "/dev/null", false, WriteTargets::AnyKind, WriteOutcome::Status::Written, 0},
};

void PrintTo(const TargetCase& c, std::ostream* out) { *out << c.name; }

class WriterTargets : public ::testing::TestWithParam<TargetCase> {};

TEST_P(WriterTargets, NeverWait) {
  const TargetCase& c = GetParam();
  TempDir dir;
  std::string path = dir / "pipe.txb";
  if (c.device != nullptr) {
    path = c.device;
  } else {
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  }
  const int reader = c.reader ? ::open(path.c_str(), O_RDONLY | O_NONBLOCK) : -1;
  const int result = RunInChild([&] {
    ::alarm(5);
    const WriteOutcome outcome = WriteWholeFile(path, New, c.targets);
    return outcome.status == c.status && outcome.failure.number == c.number ? 0 : 1;
  });
  EXPECT_EQ(result, 0) << (result < 0 ? "the write waited on the target" : "another outcome");
  if (reader >= 0) {
    char got[64];
    EXPECT_LE(::read(reader, got, sizeof got), 0) << "nothing was written into the pipe";
    ::close(reader);
  }
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  EXPECT_FALSE(S_ISREG(info.st_mode)) << "the target is still what it was";
}

INSTANTIATE_TEST_SUITE_P(Cases, WriterTargets, ::testing::ValuesIn(TargetCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(WriteWholeFile, EveryNameTheFolderAllows) {
  TempDir dir;
  const long longest = ::pathconf(dir.path().c_str(), _PC_NAME_MAX);
  ASSERT_GT(longest, 0);
  const std::string name = std::string(static_cast<std::size_t>(longest) - 4, 'n') + ".txb";
  const std::string path = dir / name;
  ASSERT_FALSE(WriteFileSafely(path, Old)) << "a new file";
  ASSERT_FALSE(WriteFileSafely(path, New)) << "a file that is there";
  EXPECT_EQ(ReadFile(path), New);
  EXPECT_EQ(NamesIn(dir.path()), std::set<std::string>{name});
}

// On a full file system, whichever way the save takes, it is refused before
// the old content is touched: the in-place write reserves its space first.
TEST(WriteWholeFile, AFullFileSystemRefusesEitherWay) {
  TempDir dir;
  const std::string mountPoint = dir / "small";
  std::filesystem::create_directory(mountPoint);
  for (const bool linked : {false, true}) {
    SCOPED_TRACE(linked ? "in place (another hard link)" : "replaced");
    const int result = RunInChild([&] {
      if (!quillon::testing::MountSmallFileSystem(mountPoint)) return 77;
      const std::string path = mountPoint + "/brief.txb";
      WriteFile(path, Old);
      if (linked) ::link(path.c_str(), (mountPoint + "/other.txb").c_str());
      quillon::testing::FillFileSystem(mountPoint);
      const auto before = NamesIn(mountPoint);
      const auto failure = WriteFileSafely(path, std::string(64 * 1024, 'x'));
      if (!failure || failure->number != ENOSPC) return 1;
      if (ReadFile(path) != Old || (linked && ReadFile(mountPoint + "/other.txb") != Old)) return 2;
      return NamesIn(mountPoint) == before ? 0 : 3;
    });
    if (result == 77) GTEST_SKIP() << "this machine does not allow mounting a small file system";
    EXPECT_EQ(result, 0) << "1: the save did not fail with ENOSPC, 2: the old content changed, "
                            "3: a temporary file was left";
  }
}

// A child saves a large file in `folder` over and over, two contents in
// turn, and is killed at random points, `rounds` times. After every kill the
// file holds one content or the other in full, and beside it there is at
// most the one temporary file of its saves; the next save removes that.
// `partLeftOver`: whether that temporary may be part-written. What went
// wrong, or nothing.
std::string KillDuringSaves(const std::string& folder, int rounds, bool partLeftOver) {
  const std::string path = folder + "/brief.txb";
  const std::string first(2 << 20, 'a'), second(2 << 20, 'b');
  WriteFile(path, first);
  // Kill points spread over a few saves' time.
  const auto start = std::chrono::steady_clock::now();
  if (WriteFileSafely(path, second)) return "the first save failed";
  const auto took = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
  std::mt19937 random(12);  // a fixed seed, so that a failure can be run again
  std::uniform_int_distribution<long> delay(0, 3 * took.count() + 1000);

  int leftOver = 0;
  for (int round = 0; round < rounds; ++round) {
    const std::string where = "round " + std::to_string(round) + ": ";
    const pid_t child = ::fork();
    if (child < 0) return where + "no child";
    if (child == 0) {
      ::alarm(30);  // should the test itself end without killing it
      for (bool odd = false;; odd = !odd) WriteFileSafely(path, odd ? second : first);
    }
    ::usleep(static_cast<useconds_t>(delay(random)));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);

    const std::string now = ReadFile(path);
    if (now != first && now != second) return where + "the file holds " + std::to_string(now.size()) + " bytes";
    std::set<std::string> others = NamesIn(folder);
    others.erase("brief.txb");
    if (others.size() > 1) return where + std::to_string(others.size()) + " temporary files pile up";
    for (const auto& name : others) {
      const std::string left = ReadFile(folder + "/" + name);
      if (!partLeftOver && left != first && left != second) return where + name + " is a part file";
      ++leftOver;
    }
  }
  if (WriteFileSafely(path, first)) return "the last save failed";
  if (NamesIn(folder) != std::set<std::string>{"brief.txb"}) {
    return "the next save does not remove what a kill left (" + std::to_string(leftOver) + " rounds left something)";
  }
  return {};
}

// An unnamed temporary file leaves nothing; the one moment that can leave
// something, between linking the complete new file under the fixed
// temporary name and the rename, leaves that complete file.
TEST(WriteWholeFile, AKilledSaveLeavesTheOldFileOrTheNewAndNoLitter) {
  TempDir dir;
  EXPECT_EQ(KillDuringSaves(dir.path(), 150, false), "");
}

// Where no unnamed file can be linked in (here /proc, through which that is
// done, is hidden), the temporary file has a short fixed name from the start:
// every name the folder allows is still saved, and what a killed save left
// is removed by the next.
TEST(WriteWholeFile, WithoutUnnamedFilesTheTemporaryHasAShortFixedName) {
  TempDir dir;
  const int result = RunInChild([&] {
    if (!quillon::testing::MountSmallFileSystem("/proc") || ::access("/proc/self/fd", F_OK) == 0) return 77;
    const long longest = ::pathconf(dir.path().c_str(), _PC_NAME_MAX);
    const std::string name = std::string(static_cast<std::size_t>(longest) - 4, 'n') + ".txb";
    if (WriteFileSafely(dir / name, Old) || WriteFileSafely(dir / name, New) || ReadFile(dir / name) != New) return 1;
    if (NamesIn(dir.path()) != std::set<std::string>{name}) return 2;
    std::filesystem::remove(dir / name);
    const std::string failure = KillDuringSaves(dir.path(), 40, true);
    if (failure.empty()) return 0;
    std::fprintf(stderr, "%s\n", failure.c_str());
    return 3;
  });
  if (result == 77) GTEST_SKIP() << "this machine does not allow hiding /proc in a mount table of the test's own";
  EXPECT_EQ(result, 0) << "1: a long name was not saved, 2: a temporary file was left, 3: the kills (above)";
}

// A file rebuilt from what was read of it must replace that very file as it
// was read: through a link re-pointed to another file since, or over a
// change another program wrote meanwhile, nothing is written.
TEST(WriteWholeFile, WhatWasReadIsWhatIsReplacedOrNothingIs) {
  struct Case {
    const char* name;
    std::function<void(const TempDir&)> meanwhile;  // after the read, before the write
    std::function<void(const TempDir&)> duringSave;
  };
  const Case cases[] = {
      {"the link re-pointed before the save",
       [](const TempDir& dir) {
         std::filesystem::remove(dir / "link");
         std::filesystem::create_symlink("b", dir / "link");
       },
       {}},
      {"the file changed in place during the save", {},
       [](const TempDir& dir) { WriteFile(dir / "a", "another program's change, longer"); }},
      {"the file removed before the save", [](const TempDir& dir) { std::filesystem::remove(dir / "a"); }, {}},
  };
  for (const Case& c : cases) {
    TempDir dir;
    WriteFile(dir / "a", "archive a");
    WriteFile(dir / "b", "archive b");
    std::filesystem::create_symlink("a", dir / "link");
    struct stat read {};
    ASSERT_EQ(::stat((dir / "link").c_str(), &read), 0);
    if (c.meanwhile) c.meanwhile(dir);
    WriteHooks hooks;
    if (c.duringSave) hooks.beforeReplace = [&] { c.duringSave(dir); };
    hooks.accept = [&](const struct stat& opened) {
      return opened.st_dev == read.st_dev && opened.st_ino == read.st_ino && opened.st_size == read.st_size &&
             opened.st_mtim.tv_sec == read.st_mtim.tv_sec && opened.st_mtim.tv_nsec == read.st_mtim.tv_nsec;
    };
    const WriteOutcome outcome = WriteWholeFile(dir / "link", "rebuilt from a", WriteTargets::FilesOnly, hooks);
    EXPECT_EQ(outcome.status, WriteOutcome::Status::Moved) << c.name;
    EXPECT_EQ(ReadFile(dir / "b"), "archive b") << c.name;
    if (std::filesystem::exists(dir / "a")) {
      EXPECT_NE(ReadFile(dir / "a"), "rebuilt from a") << c.name;
    }
  }
}

}  // namespace
}  // namespace quillon::core
