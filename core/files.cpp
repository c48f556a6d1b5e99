#include "core/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "core/codec.h"
#include "core/descriptor.h"

namespace quillon::core {

std::string FileFailure::Message() const {
  return "Error #" + std::to_string(number) + ", " + description;
}

ReadOutcome ReadWholeFile(const std::string& path, std::size_t limit) {
  ReadOutcome outcome;
  Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.get() < 0) {
    outcome.failure = SystemFailure(errno);
    return outcome;
  }
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) {
    outcome.failure = SystemFailure(errno);
    return outcome;
  }
  if (S_ISDIR(info.st_mode)) {
    outcome.failure = SystemFailure(EISDIR);
    return outcome;
  }
  if (static_cast<std::size_t>(info.st_size) > limit) {
    outcome.status = ReadOutcome::Status::TooLarge;
    return outcome;
  }
  // Read until the end of the file rather than trusting the size: a file that
  // grew since fstat is still refused rather than cut short.
  std::string bytes;
  bytes.resize(static_cast<std::size_t>(info.st_size) + 1);
  std::size_t got = 0;
  for (;;) {
    if (got == bytes.size()) bytes.resize(bytes.size() * 2);
    const ssize_t n = ::read(fd.get(), bytes.data() + got, bytes.size() - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      outcome.failure = SystemFailure(errno);
      return outcome;
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
    if (got > limit) {
      outcome.status = ReadOutcome::Status::TooLarge;
      return outcome;
    }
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
  char previous = '\0';
  for (char c : text) {
    if (c == '\n' && previous != '\r') result += '\r';
    result += c;
    previous = c;
  }
  return result;
}

bool FileExists(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0;
}

}  // namespace quillon::core
