#include "core/files.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <system_error>

#include "core/codec.h"
#include "core/descriptor.h"
#include "core/text.h"

namespace quillon::core {

ReadOutcome ReadWholeFile(const std::string& path, std::size_t limit, std::chrono::milliseconds deadline) {
  ReadOutcome outcome;
  const auto fail = [&](int number) {
    outcome.failure = SystemFailure(number);
    return outcome;
  };
  // Opening a FIFO for reading waits until something opens it for writing,
  // for ever if nothing does; without blocking the open returns at once, and
  // a FIFO without a writer then reads as empty. The reads do not block
  // either: a pipe, a terminal or a device is waited on with poll until the
  // deadline, so that one whose writer holds it open without writing ends
  // the read rather than the program.
  Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  if (fd.get() < 0) return fail(errno);
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) return fail(errno);
  const auto until = std::chrono::steady_clock::now() + deadline;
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
      if (errno != EAGAIN && errno != EWOULDBLOCK) return fail(errno);
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
      struct pollfd ready {fd.get(), POLLIN, 0};
      if (left.count() <= 0 || ::poll(&ready, 1, static_cast<int>(std::min<std::int64_t>(left.count(), INT_MAX))) == 0) {
        return fail(ETIMEDOUT);
      }
      continue;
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

bool FileExists(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0;
}

}  // namespace quillon::core
