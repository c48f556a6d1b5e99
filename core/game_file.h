// Opening the user's game files without trusting them. A name in the game's
// folder may be a pipe, a device, a folder or a huge file: only regular files
// are read, the open never waits for a writer (a pipe is opened non-blocking
// and then refused), and each kind of file has a size limit.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/byte_source.h"
#include "core/data_result.h"

namespace quillon::core {

// The whole of the regular file at `path`, when it holds at most `limit`
// bytes (TooLarge otherwise, also when it grows past the limit while read).
DataResult<std::string> ReadGameFile(const std::string& path, std::size_t limit);

// A regular file open for reading at any offset; closed with the object.
class GameFile final : public ByteSource {
 public:
  // Missing when nothing is there, NotAFile for anything but a regular file,
  // Unreadable (with the system's number) when the system refuses it.
  static DataResult<GameFile> Open(const std::string& path);

  GameFile(GameFile&& other) noexcept;
  GameFile& operator=(GameFile&& other) noexcept;
  GameFile(const GameFile&) = delete;
  GameFile& operator=(const GameFile&) = delete;
  ~GameFile() override;

  std::uint64_t Size() const override { return size_; }
  bool ReadAt(std::uint64_t offset, std::size_t count, char* out) const override;

  // What tells this file from another one put in its place since.
  struct Identity {
    dev_t device = 0;
    ino_t inode = 0;
    std::uint64_t size = 0;
    std::int64_t modifiedNs = 0;
    friend bool operator==(const Identity&, const Identity&) = default;
  };
  const Identity& identity() const { return identity_; }
  // The identity of the file `info` describes.
  static Identity IdentityOf(const struct stat& info);

 private:
  friend DataResult<std::string> ReadGameFile(const std::string& path, std::size_t limit);
  GameFile(int fd, Identity identity) : fd_(fd), size_(identity.size), identity_(identity) {}

  int fd_ = -1;
  std::uint64_t size_ = 0;
  Identity identity_;
};

}  // namespace quillon::core
