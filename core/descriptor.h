// What the reader and the writer share below their interface: a descriptor
// that is closed on every way out, and a failure built from the system's own
// number. Not for core's clients.
#pragma once

#include <unistd.h>

#include <system_error>

#include "core/files.h"

namespace quillon::core {

inline FileFailure SystemFailure(int number) {
  return FileFailure{number, std::system_category().message(number)};
}

// Closes the descriptor on every path out of a scope.
class Descriptor {
 public:
  explicit Descriptor(int fd = -1) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  // Takes `fd` in place of the one held, which is closed.
  void Reset(int fd) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
  }
  // Gives the descriptor up without closing it.
  int Release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
  }
  // Closes now and reports the result: a write can fail as late as this.
  int Close() {
    const int result = ::close(fd_);
    fd_ = -1;
    return result;
  }

 private:
  int fd_;
};

}  // namespace quillon::core
