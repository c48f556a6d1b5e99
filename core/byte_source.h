// Bytes of the user's game data as the readers see them: a view that never
// reads outside its bytes, and a source with random access that a whole
// archive need not be loaded into memory for.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace quillon::core {

// Fixed-size numbers at offsets of a byte string. A read that does not fit
// gives 0 and marks the view short, so a reader can take a whole header and
// check once; Fits asks first where a length decides what comes next.
class ByteView {
 public:
  explicit ByteView(std::string_view bytes) : bytes_(bytes) {}

  std::size_t size() const { return bytes_.size(); }
  bool Fits(std::size_t offset, std::size_t count) const {
    return offset <= bytes_.size() && count <= bytes_.size() - offset;
  }
  bool Short() const { return short_; }

  std::uint8_t U8(std::size_t offset) const { return Fits(offset, 1) ? At(offset) : Miss<std::uint8_t>(); }
  std::uint16_t U16LE(std::size_t offset) const {
    return Fits(offset, 2) ? static_cast<std::uint16_t>(At(offset) | At(offset + 1) << 8) : Miss<std::uint16_t>();
  }
  std::uint16_t U16BE(std::size_t offset) const {
    return Fits(offset, 2) ? static_cast<std::uint16_t>(At(offset) << 8 | At(offset + 1)) : Miss<std::uint16_t>();
  }
  std::int16_t S16LE(std::size_t offset) const { return static_cast<std::int16_t>(U16LE(offset)); }
  std::int16_t S16BE(std::size_t offset) const { return static_cast<std::int16_t>(U16BE(offset)); }
  std::uint32_t U32LE(std::size_t offset) const {
    return static_cast<std::uint32_t>(U16LE(offset)) | static_cast<std::uint32_t>(U16LE(offset + 2)) << 16;
  }
  std::uint32_t U32BE(std::size_t offset) const {
    return static_cast<std::uint32_t>(U16BE(offset)) << 16 | static_cast<std::uint32_t>(U16BE(offset + 2));
  }
  // `count` bytes from `offset`, or an empty view (and the view marked short).
  std::string_view Bytes(std::size_t offset, std::size_t count) const {
    return Fits(offset, count) ? bytes_.substr(offset, count) : Miss<std::string_view>();
  }

 private:
  std::uint8_t At(std::size_t offset) const { return static_cast<std::uint8_t>(bytes_[offset]); }
  template <typename T>
  T Miss() const {
    short_ = true;
    return T{};
  }

  std::string_view bytes_;
  mutable bool short_ = false;
};

// Random access to bytes that may live in a file.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  virtual std::uint64_t Size() const = 0;
  // Exactly `count` bytes from `offset` into `out`; false when the source
  // cannot give them all.
  virtual bool ReadAt(std::uint64_t offset, std::size_t count, char* out) const = 0;
};

class MemorySource final : public ByteSource {
 public:
  explicit MemorySource(std::string_view bytes) : bytes_(bytes) {}
  std::uint64_t Size() const override { return bytes_.size(); }
  bool ReadAt(std::uint64_t offset, std::size_t count, char* out) const override {
    if (offset > bytes_.size() || count > bytes_.size() - offset) return false;
    bytes_.copy(out, count, static_cast<std::size_t>(offset));
    return true;
  }

 private:
  std::string_view bytes_;
};

}  // namespace quillon::core
