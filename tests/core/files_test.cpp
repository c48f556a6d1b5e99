#include "core/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>

#include <cerrno>

#include "core/codec.h"
#include "core/file_writer.h"
#include "test_support.h"

namespace quillon::core {
namespace {

using quillon::testing::ReadFile;
using quillon::testing::RunUnprivileged;
using quillon::testing::TempDir;
using quillon::testing::WriteFile;

TEST(ReadWholeFile, AtMostTheLimit) {
  TempDir dir;
  WriteFile(dir / "limit", std::string(MaxBriefingFileSize, 'x'));
  WriteFile(dir / "over", std::string(MaxBriefingFileSize + 1, 'x'));
  const ReadOutcome limit = ReadWholeFile(dir / "limit");
  EXPECT_EQ(limit.status, ReadOutcome::Status::Read);
  EXPECT_EQ(limit.text.size(), MaxBriefingFileSize);
  EXPECT_EQ(ReadWholeFile(dir / "over").status, ReadOutcome::Status::TooLarge);
}

TEST(ReadWholeFile, FailuresCarryTheSystemsNumberAndDescription) {
  TempDir dir;
  const ReadOutcome missing = ReadWholeFile(dir / "missing.txb");
  EXPECT_EQ(missing.status, ReadOutcome::Status::Failed);
  EXPECT_EQ(missing.failure.number, ENOENT);
  EXPECT_EQ(missing.failure.number, 2);
  EXPECT_EQ(missing.failure.description, "No such file or directory");

  const ReadOutcome folder = ReadWholeFile(dir.path().string());
  EXPECT_EQ(folder.status, ReadOutcome::Status::Failed);
  EXPECT_EQ(folder.failure.number, EISDIR);
  EXPECT_EQ(folder.failure.number, 21);
  EXPECT_EQ(folder.failure.description, "Is a directory");
}

// What is not a plain file neither makes the reader wait nor grows without
// end: a FIFO that nothing writes to reads as empty, a device that never ends
// is too large, a folder is refused.
TEST(ReadWholeFile, OddTargetsNeitherWaitNorGrow) {
  TempDir dir;
  const std::string fifo = dir / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  struct Case {
    const char* what;
    std::string path;
    ReadOutcome::Status status;
    int number;
  };
  const Case cases[] = {
      {"a FIFO without a writer", fifo, ReadOutcome::Status::Read, 0},
      {"a device that never ends", "/dev/zero", ReadOutcome::Status::TooLarge, 0},
      {"an empty device", "/dev/null", ReadOutcome::Status::Read, 0},
      {"a folder", dir.path().string(), ReadOutcome::Status::Failed, EISDIR},
  };
  for (const Case& c : cases) {
    const quillon::testing::InterruptAfter guard(5);
    const ReadOutcome read = ReadWholeFile(c.path);
    EXPECT_EQ(read.status, c.status) << c.what << ": " << read.failure.description;
    EXPECT_EQ(read.failure.number, c.number) << c.what;
    EXPECT_EQ(read.text, "") << c.what;
  }
}

// A pipe with something in it is read to its end, up to the limit; one more
// byte makes it too large.
TEST(ReadWholeFile, APipeIsReadUpToTheLimit) {
  TempDir dir;
  const std::string fifo = dir / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  struct Case {
    std::size_t written;
    ReadOutcome::Status status;
  };
  constexpr std::size_t Limit = 1000;
  const Case cases[] = {{0, ReadOutcome::Status::Read},
                        {Limit, ReadOutcome::Status::Read},
                        {Limit + 1, ReadOutcome::Status::TooLarge}};
  for (const Case& c : cases) {
    // The open reading end keeps what is written in the pipe after the
    // writer has gone: the reader finds it, then the end.
    const int keep = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(keep, 0);
    const int writer = ::open(fifo.c_str(), O_WRONLY);
    ASSERT_GE(writer, 0);
    const std::string bytes(c.written, 'p');
    ASSERT_EQ(::write(writer, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    ::close(writer);
    const quillon::testing::InterruptAfter guard(5);
    const ReadOutcome read = ReadWholeFile(fifo, Limit);
    ::close(keep);
    EXPECT_EQ(read.status, c.status) << c.written << " bytes: " << read.failure.description;
    if (c.status == ReadOutcome::Status::Read) {
      EXPECT_EQ(read.text, bytes);
    }
  }
}

// A pipe whose writer holds it open without ending it, having written
// nothing or a little: the read ends at its deadline with ETIMEDOUT, the
// bytes so far dropped. (A writer that ends in time is read in full, above.)
TEST(ReadWholeFile, APipeWhoseWriterNeverEndsFailsAtTheDeadline) {
  TempDir dir;
  const std::string fifo = dir / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  constexpr std::chrono::milliseconds Deadline{200};
  for (const std::size_t written : {std::size_t{0}, std::size_t{10}}) {
    const int keep = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    const int writer = ::open(fifo.c_str(), O_WRONLY);
    ASSERT_GE(writer, 0);
    const std::string bytes(written, 'p');
    ASSERT_EQ(::write(writer, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    const quillon::testing::InterruptAfter guard(5);
    const ReadOutcome read = ReadWholeFile(fifo, MaxBriefingFileSize, Deadline);
    ::close(writer);
    ::close(keep);
    EXPECT_EQ(read.status, ReadOutcome::Status::Failed) << written << " bytes";
    EXPECT_EQ(read.failure.number, ETIMEDOUT) << written << " bytes";
  }
}

TEST(ReadWholeFile, FileWithoutReadPermission) {
  TempDir dir;
  quillon::testing::OpenToEveryone(dir.path());
  const std::string path = dir / "secret.txb";
  WriteFile(path, "x");
  ::chmod(path.c_str(), 0);
  const int number = RunUnprivileged([&] {
    const ReadOutcome read = ReadWholeFile(path);
    return read.status == ReadOutcome::Status::Failed ? read.failure.number : 0;
  });
  EXPECT_EQ(number, EACCES);
}

// Every line end of a plain file is read as CR LF: CR LF itself, a lone LF
// and a lone CR, alone and mixed, at the start and at the end.
TEST(ReadPlainBriefing, EveryLineEndReadsAsCrLf) {
  struct Case {
    const char* what;
    std::string bytes;
    std::string text;
  };
  const Case cases[] = {
      {"CR LF", "$S1\r\nHello\r\n", "$S1\r\nHello\r\n"},
      {"LF", "$S1\nHello\n", "$S1\r\nHello\r\n"},
      {"lone CR", "$S1\rHello pilot\r$P\rSecond page\r", "$S1\r\nHello pilot\r\n$P\r\nSecond page\r\n"},
      {"mixed", "$S1\nHello\r\nWorld\n\r\rx", "$S1\r\nHello\r\nWorld\r\n\r\n\r\nx"},
      {"CR at the end", "$S1\r\nx\r", "$S1\r\nx\r\n"},
      {"LF at the end", "$S1\r\nx\n", "$S1\r\nx\r\n"},
      {"CR at the start", "\r$S1", "\r\n$S1"},
      {"LF at the start, and two in a row", "\n$S1\n\nx\n", "\r\n$S1\r\n\r\nx\r\n"},
      {"LF CR: two line ends", "a\n\rb", "a\r\n\r\nb"},
      {"CR CR LF: two line ends", "a\r\r\nb", "a\r\n\r\nb"},
      {"none", "$S1 x", "$S1 x"},
      {"empty", "", ""},
  };
  TempDir dir;
  for (const Case& c : cases) {
    WriteFile(dir / "plain.txt", c.bytes);
    const ReadOutcome read = ReadPlainBriefing(dir / "plain.txt");
    ASSERT_EQ(read.status, ReadOutcome::Status::Read) << c.what;
    EXPECT_EQ(read.text, c.text) << c.what;
  }
}

TEST(ReadEncodedBriefing, Decodes) {
  TempDir dir;
  WriteFile(dir / "b.txb", EncodeBriefing("$S1\r\nabc\r\n"));
  const ReadOutcome read = ReadEncodedBriefing(dir / "b.txb");
  ASSERT_EQ(read.status, ReadOutcome::Status::Read);
  EXPECT_EQ(read.text, "$S1\r\nabc\r\n");
}

TEST(WriteFileSafely, CreatesAndReplaces) {
  TempDir dir;
  const std::string path = dir / "out.txb";
  ASSERT_FALSE(WriteFileSafely(path, "first"));
  EXPECT_EQ(ReadFile(path), "first");
  ASSERT_FALSE(WriteFileSafely(path, std::string("se\0cond", 7)));
  EXPECT_EQ(ReadFile(path), std::string("se\0cond", 7));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1)
      << "no temporary file is left behind";
}

TEST(WriteFileSafely, KeepsPermissionsAndFollowsLinks) {
  TempDir dir;
  const std::string target = dir / "real.txb";
  WriteFile(target, "old");
  ::chmod(target.c_str(), 0640);
  std::filesystem::create_symlink(target, dir / "link.txb");
  ASSERT_FALSE(WriteFileSafely(dir / "link.txb", "new"));
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.txb"));
  EXPECT_EQ(ReadFile(target), "new");
  struct stat info {};
  ASSERT_EQ(::stat(target.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
}

// A pipe stands for any target that is not a plain file (/dev/stdout, a
// device): it is written into, not replaced by a plain file.
TEST(WriteFileSafely, WritesIntoPipesRatherThanReplacingThem) {
  TempDir dir;
  const std::string pipe = dir / "pipe";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  ASSERT_FALSE(WriteFileSafely(pipe, "bytes"));
  char got[16] = {};
  EXPECT_EQ(::read(reader, got, sizeof got), 5);
  EXPECT_STREQ(got, "bytes");
  ::close(reader);
  struct stat info {};
  ASSERT_EQ(::stat(pipe.c_str(), &info), 0);
  EXPECT_TRUE(S_ISFIFO(info.st_mode)) << "the pipe is still a pipe";
}

TEST(WriteFileSafely, ALinkToAMissingFileMakesTheFileWhereItPoints) {
  TempDir dir;
  std::filesystem::create_symlink(dir / "target.txb", dir / "link.txb");
  ASSERT_FALSE(WriteFileSafely(dir / "link.txb", "new"));
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.txb"));
  EXPECT_EQ(ReadFile(dir / "target.txb"), "new");
}

TEST(WriteFileSafely, AFailedWriteLeavesTheOldFileAsItWas) {
  TempDir dir;
  quillon::testing::OpenToEveryone(dir.path());
  const std::string folder = dir / "readonly";
  std::filesystem::create_directory(folder);
  const std::string path = folder + "/brief.txb";
  const std::string old = EncodeBriefing("$S1\r\nold text\r\n");
  WriteFile(path, old);
  // The file is read-only too: a writable file in a read-only folder is
  // written in place (tests/core/writer_test.cpp).
  ::chmod(path.c_str(), 0444);
  ::chmod(folder.c_str(), 0555);
  const int number = RunUnprivileged([&] {
    const auto failure = WriteFileSafely(path, "replacement");
    return failure ? failure->number : 0;
  });
  EXPECT_EQ(number, EACCES);
  EXPECT_EQ(ReadFile(path), old);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);
}

TEST(WriteFileSafely, RefusesFoldersAndMissingFolders) {
  TempDir dir;
  const auto folder = WriteFileSafely(dir.path().string(), "x");
  ASSERT_TRUE(folder);
  EXPECT_EQ(folder->number, EISDIR);
  const auto missing = WriteFileSafely(dir / "no/such/brief.txb", "x");
  ASSERT_TRUE(missing);
  EXPECT_EQ(missing->number, ENOENT);
}

TEST(WriteEncodedBriefing, WritesTheEncodedBytesAndNothingElse) {
  TempDir dir;
  ASSERT_FALSE(WriteEncodedBriefing(dir / "e.txb", "abc"));
  EXPECT_EQ(ReadFile(dir / "e.txb"), "\xB1\x71\x31");
}

}  // namespace
}  // namespace quillon::core
