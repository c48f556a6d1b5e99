// What a reader of the user's game data gives back: the thing it read, or why
// it could not. The readers take any bytes, so every refusal is an ordinary
// result; the window layer words it for the user.
#pragma once

#include <optional>
#include <utility>

namespace quillon::core {

enum class DataFault {
  None,
  Missing,         // no such file in the folder or in any archive
  NotAFile,        // a folder, a pipe, a device: only regular files are read
  Unreadable,      // the system refused to open or read it (systemError says why)
  Changed,         // an archive is no longer the file that was indexed
  TooLarge,        // over the size limit of its kind
  Truncated,       // the bytes end inside a header, a table or the pixels
  WrongSignature,  // not the format's identifying bytes
  OutOfBounds,     // a stored offset or length reaches outside the file or its block
  BadDimensions,   // a width, height or character range that is empty or over its limit
  Inconsistent,    // header fields that contradict each other
  Unsupported,     // a variant of the format the game does not read
  MissingPart,     // a part the game needs is absent (a picture's palette or body)
};

template <typename T>
struct DataResult {
  std::optional<T> value;
  DataFault fault = DataFault::None;  // None exactly when value holds something
  int systemError = 0;                // the system's error number, with Unreadable

  DataResult() = default;
  DataResult(T read) : value(std::move(read)) {}  // NOLINT: a read value converts
  DataResult(DataFault why, int error = 0) : fault(why), systemError(error) {}

  explicit operator bool() const { return value.has_value(); }
  // The same refusal, for a result of another kind.
  template <typename U>
  DataResult<U> Refusal() const {
    return DataResult<U>(fault, systemError);
  }
};

}  // namespace quillon::core
