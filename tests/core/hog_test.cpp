// Replacing one entry of a HOG archive: every other entry byte for byte and
// in its order, through the safe writer.
#include "core/hog.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <random>
#include <string>

#include "core/game_file.h"
#include "gamedata_writers.h"
#include "test_support.h"

namespace quillon::core {
namespace {

using quillon::testing::HogBytes;
using quillon::testing::HogFiles;
using quillon::testing::ReadFile;
using quillon::testing::TempDir;
using quillon::testing::WriteFile;

// A source over bytes in memory.
class Bytes final : public ByteSource {
 public:
  explicit Bytes(std::string bytes) : bytes_(std::move(bytes)) {}
  std::uint64_t Size() const override { return bytes_.size(); }
  bool ReadAt(std::uint64_t offset, std::size_t count, char* out) const override {
    // The offset is checked first so that the subtraction cannot wrap; testing offset + count
    // against the size could overflow and let a bad read through. A read of zero bytes exactly at
    // the end succeeds.
    if (offset > bytes_.size() || count > bytes_.size() - offset) return false;
    std::copy_n(bytes_.data() + offset, count, out);
    return true;
  }

 private:
  std::string bytes_;
};

TEST(HogReplace, OnlyTheEntryChangesAndTheOnesAfterItMove) {
  const HogFiles before{{"first.pcx", "1111"}, {"brief.txb", "old text"}, {"last.rl2", "333"}};
  struct Case {
    const char* what;
    std::string data;
  };
  // The old data is 8 bytes, so the last entry has to move by +992, -7, -8 and 0 bytes in turn.
  const Case cases[] = {
      {"grows", std::string(1000, 'g')}, {"shrinks", "s"}, {"empties", ""}, {"stays", "old text"},
  };
  for (const Case& c : cases) {
    const Bytes source(HogBytes(before));
    const auto archive = HogArchive::Read(source);
    ASSERT_TRUE(archive);
    const auto replaced = ReplaceHogEntryData(source, *archive.value, 1, c.data);
    ASSERT_TRUE(replaced) << c.what;
    // The expected archive is built from scratch, so this one comparison covers the names,
    // lengths, data and order of all three entries.
    EXPECT_EQ(*replaced.value, HogBytes({before[0], {"brief.txb", c.data}, before[2]})) << c.what;
  }
  // The name fields are kept as they were, bytes after the NUL included.
  std::string odd = HogBytes(before);
  // The first entry starts at offset 3 and its name has 9 characters, which puts the NUL at 12 and
  // this byte at 13. Code that rebuilt the field from the parsed name would lose it.
  odd[3 + 10] = 'J';  // after "first.pcx" and its NUL
  const Bytes source(odd);
  const auto archive = HogArchive::Read(source);
  const auto replaced = ReplaceHogEntryData(source, *archive.value, 2, "x");
  ASSERT_TRUE(replaced);
  // The range runs to the end of the first entry's data: 3 bytes ahead of the entry, 17 before its
  // data, and the 4 bytes of "1111".
  EXPECT_EQ(replaced.value->substr(0, 3 + 17 + 4), odd.substr(0, 3 + 17 + 4));
  // Valid indexes are 0 to 2, so 3 is the first one past the end.
  EXPECT_EQ(ReplaceHogEntryData(source, *archive.value, 3, "x").fault, DataFault::Missing);
}

TEST(HogReplace, TheFileKeepsItsModeAndLinksAndRefusesWhatItCannotRead) {
  TempDir dir;
  const std::string hog = dir / "mine.hog";
  const HogFiles files{{"mine.rl2", "level"}, {"MINE.TXB", "encoded"}};
  WriteFile(hog, HogBytes(files));
  ASSERT_EQ(::chmod(hog.c_str(), 0640), 0);
  // A second hard link shows whether the save keeps the same file. Renaming a new file over the
  // path would leave this name with the old bytes and drop the link count to 1.
  const std::string link = dir / "other-name.hog";
  ASSERT_EQ(::link(hog.c_str(), link.c_str()), 0);

  // The entry is stored in capitals and asked for in small letters: the lookup ignores case, while
  // the stored name keeps its own.
  const HogReplaceOutcome outcome = ReplaceHogEntry(hog, "mine.txb", "new, longer text");
  ASSERT_EQ(outcome.status, HogReplaceOutcome::Status::Replaced);
  EXPECT_EQ(ReadFile(hog), HogBytes({files[0], {"MINE.TXB", "new, longer text"}}));
  EXPECT_EQ(ReadFile(link), ReadFile(hog));
  struct stat info {};
  ASSERT_EQ(::stat(hog.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
  EXPECT_EQ(info.st_nlink, 2u);

  WriteFile(dir / "not.hog", "PK not a hog");
  // A plain blocking open of a FIFO for reading waits for a writer, and none ever comes here, so
  // the refusal must not depend on such an open.
  ASSERT_EQ(::mkfifo((dir / "fifo.hog").c_str(), 0600), 0);
  struct Case {
    std::string path;
    const char* entry;
    HogReplaceOutcome::Status status;
    DataFault fault;
  };
  const Case cases[] = {
      {hog, "absent.txb", HogReplaceOutcome::Status::NoSuchEntry, DataFault::Missing},
      {dir / "not.hog", "x", HogReplaceOutcome::Status::NotReadable, DataFault::WrongSignature},
      {dir / "fifo.hog", "x", HogReplaceOutcome::Status::NotReadable, DataFault::NotAFile},
      {dir / "none.hog", "x", HogReplaceOutcome::Status::NotReadable, DataFault::Missing},
      {dir.path().string(), "x", HogReplaceOutcome::Status::NotReadable, DataFault::NotAFile},
  };
  // Taken after the successful replacement above, so the refusals are measured against the new
  // contents.
  const std::string kept = ReadFile(hog);
  for (const Case& c : cases) {
    const HogReplaceOutcome refused = ReplaceHogEntry(c.path, c.entry, "x");
    EXPECT_EQ(refused.status, c.status) << c.path;
    EXPECT_EQ(refused.fault, c.fault) << c.path;
  }
  EXPECT_EQ(ReadFile(hog), kept);
  EXPECT_EQ(ReadFile(dir / "not.hog"), "PK not a hog");
}

TEST(HogReplace, ThroughALinkAndNotIntoAFileTheUserMayNotWrite) {
  TempDir dir;
  const std::string hog = dir / "real.hog";
  const HogFiles files{{"a.txb", "old"}, {"b.rl2", "level"}};
  WriteFile(hog, HogBytes(files));
  const std::string link = dir / "mine.hog";
  // The target is relative and resolves against the link's own folder, whatever the working
  // directory is.
  ASSERT_EQ(::symlink("real.hog", link.c_str()), 0);
  ASSERT_EQ(ReplaceHogEntry(link, "a.txb", "new").status, HogReplaceOutcome::Status::Replaced);
  EXPECT_EQ(ReadFile(hog), HogBytes({{"a.txb", "new"}, files[1]}));
  struct stat info {};
  // lstat looks at the link itself; stat would follow it and report the regular file.
  ASSERT_EQ(::lstat(link.c_str(), &info), 0);
  EXPECT_TRUE(S_ISLNK(info.st_mode)) << "the link stays a link";

  // A user who may read the archive but not write it, in a folder of his own.
  quillon::testing::OpenToEveryone(dir.path());
  ASSERT_EQ(::chmod(hog.c_str(), 0444), 0);
  const std::string before = ReadFile(hog);
  // Root passes over permission bits, so the attempt has to run without privileges. Write
  // permission on a folder is enough to rename a new file over a read-only one, so the file's own
  // mode has to be honoured for this to fail with EACCES.
  const int result = quillon::testing::RunUnprivileged([&] {
    const HogReplaceOutcome outcome = ReplaceHogEntry(hog, "a.txb", "refused");
    if (outcome.status != HogReplaceOutcome::Status::WriteFailed) return 1;
    return outcome.write.failure.number == EACCES ? 0 : 2;
  });
  EXPECT_EQ(result, 0) << "1: written anyway, 2: another failure";
  EXPECT_EQ(ReadFile(hog), before);
}

TEST(HogReplace, TenThousandEntriesAllKeptButOne) {
  TempDir dir;
  HogFiles files;
  for (int n = 0; n < 10000; ++n) {
    // Appended to, not a literal + a string: GCC 12 at -O3 takes that insert
    // for an overlapping copy of impossible length (a false -Wrestrict).
    std::string name = "e";
    name += std::to_string(n) + ".dat";
    // Lengths run from 0 to 36, so every 37th entry is empty. Entry 5000 holds 5 bytes of 'i', and
    // growing it to 5000 moves the 4999 entries behind it by 4995 bytes.
    files.push_back({name, std::string(static_cast<std::size_t>(n % 37), static_cast<char>('a' + n % 26))});
  }
  const std::string hog = dir / "big.hog";
  WriteFile(hog, HogBytes(files));
  ASSERT_EQ(ReplaceHogEntry(hog, "E5000.DAT", std::string(5000, 'Z')).status, HogReplaceOutcome::Status::Replaced);
  files[5000].second = std::string(5000, 'Z');
  EXPECT_EQ(ReadFile(hog), HogBytes(files));
  auto file = GameFile::Open(hog);
  const auto archive = HogArchive::Read(*file.value);
  ASSERT_TRUE(archive);
  EXPECT_EQ(archive.value->entries().size(), 10000u);
  EXPECT_EQ(archive.value->entries()[9999].name, "e9999.dat");
}

// A child replaces the briefing entry of a HOG again and again, with two
// contents in turn, and is killed at random points: after each kill the
// archive is the old one or the new one in full.
TEST(HogReplace, AKilledSaveLeavesTheOldArchiveOrTheNew) {
  TempDir dir;
  const std::string hog = dir / "mine.hog";
  const std::string level(1 << 20, 'L');
  // The two lengths differ by 299800 bytes, so each switch between them moves the last megabyte,
  // and a half-finished rewrite in place would match neither archive.
  const std::string a(300000, 'a'), b(200, 'b');
  const std::string withA = HogBytes({{"one.rl2", level}, {"mine.txb", a}, {"two.rl2", level}});
  const std::string withB = HogBytes({{"one.rl2", level}, {"mine.txb", b}, {"two.rl2", level}});
  WriteFile(hog, withA);
  const auto start = std::chrono::steady_clock::now();
  // One full save is timed to scale the kill delays. It also leaves the archive holding b, which
  // is the first content each child writes.
  ASSERT_EQ(ReplaceHogEntry(hog, "mine.txb", b).status, HogReplaceOutcome::Status::Replaced);
  const auto took = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
  std::mt19937 random(22);
  // In microseconds: a save of 5000 gives delays from 0 to 16000, so kills can land before, during
  // and between saves. The added 1000 keeps a useful range when the save is very quick.
  std::uniform_int_distribution<long> delay(0, 3 * took.count() + 1000);
  for (int round = 0; round < 60; ++round) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::alarm(30);
      // The child never leaves this loop, so it cannot run on into the parent's checks. It ends by
      // SIGKILL, or by the alarm if the parent is gone.
      for (bool odd = false;; odd = !odd) ReplaceHogEntry(hog, "mine.txb", odd ? a : b);
    }
    ::usleep(static_cast<useconds_t>(delay(random)));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    // The child has been reaped by now, so nothing is still writing. The next round starts from
    // whatever this kill left behind, which must not hinder later saves.
    const std::string now = ReadFile(hog);
    // Compared as a plain condition, so a failure prints the size and not megabytes of contents.
    ASSERT_TRUE(now == withA || now == withB) << "round " << round << ": " << now.size() << " bytes";
  }
}

}  // namespace
}  // namespace quillon::core
