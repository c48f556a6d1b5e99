#include "core/game_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace quillon::core {
namespace {

DataFault FaultOfOpen(int error) {
  return error == ENOENT || error == ENOTDIR ? DataFault::Missing : DataFault::Unreadable;
}

}  // namespace

DataResult<GameFile> GameFile::Open(const std::string& path) {
  // O_NONBLOCK: opening a pipe must not wait for its writer; the type check
  // below then refuses it. Reads of regular files do not mind the flag.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    const int error = errno;
    return DataResult<GameFile>(FaultOfOpen(error), error);
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    const int error = errno;
    ::close(fd);
    return DataResult<GameFile>(DataFault::Unreadable, error);
  }
  if (!S_ISREG(info.st_mode)) {
    ::close(fd);
    return DataResult<GameFile>(DataFault::NotAFile);
  }
  return GameFile(fd, IdentityOf(info));
}

GameFile::Identity GameFile::IdentityOf(const struct stat& info) {
  return {info.st_dev, info.st_ino, static_cast<std::uint64_t>(info.st_size),
          static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec};
}

GameFile::GameFile(GameFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), size_(other.size_), identity_(other.identity_) {}

GameFile& GameFile::operator=(GameFile&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
    size_ = other.size_;
    identity_ = other.identity_;
  }
  return *this;
}

GameFile::~GameFile() {
  if (fd_ >= 0) ::close(fd_);
}

bool GameFile::ReadAt(std::uint64_t offset, std::size_t count, char* out) const {
  if (offset > size_ || count > size_ - offset) return false;
  std::size_t got = 0;
  while (got < count) {
    const ssize_t n = ::pread(fd_, out + got, count - got, static_cast<off_t>(offset + got));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;  // an error, or the file shrank under us
    got += static_cast<std::size_t>(n);
  }
  return true;
}

DataResult<std::string> ReadGameFile(const std::string& path, std::size_t limit) {
  auto file = GameFile::Open(path);
  if (!file) return file.Refusal<std::string>();
  if (file.value->Size() > limit) return DataResult<std::string>(DataFault::TooLarge);
  // Read to the end rather than trusting the size: a file that grew since it
  // was opened is refused rather than cut short.
  std::string bytes(static_cast<std::size_t>(file.value->Size()) + 1, '\0');
  std::size_t got = 0;
  for (;;) {
    if (got == bytes.size()) {
      if (got > limit) return DataResult<std::string>(DataFault::TooLarge);
      bytes.resize(bytes.size() * 2);
    }
    const ssize_t n = ::pread(file.value->fd_, bytes.data() + got, bytes.size() - got, static_cast<off_t>(got));
    if (n < 0) {
      if (errno == EINTR) continue;
      return DataResult<std::string>(DataFault::Unreadable, errno);
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  if (got > limit) return DataResult<std::string>(DataFault::TooLarge);
  bytes.resize(got);
  return bytes;
}

}  // namespace quillon::core
