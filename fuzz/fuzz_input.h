// The fuzzer's bytes read as decisions: small numbers, choices from a table,
// and texts built from the pieces briefings are made of.
//
// An exhausted input reads as zeros, so every input is a complete run: the
// fuzzer can cut or extend it anywhere and still mean something.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace quillon::fuzz {

class FuzzInput {
 public:
  FuzzInput(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  bool Empty() const { return at_ == size_; }
  std::uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
  // Two bytes, the first the low one.
  int Word() {
    const int low = Byte();
    return low | Byte() << 8;
  }
  // 0 to n - 1; 0 when n is 0.
  int Below(int n) { return n <= 0 ? 0 : Byte() % n; }
  bool Flag() { return (Byte() & 1) != 0; }
  // Up to `n` raw bytes.
  std::string_view Take(std::size_t n) {
    const std::size_t length = n < size_ - at_ ? n : size_ - at_;
    const std::string_view taken(reinterpret_cast<const char*>(data_ + at_), length);
    at_ += length;
    return taken;
  }
  template <typename T, std::size_t N>
  const T& Pick(const std::array<T, N>& table) {
    return table[static_cast<std::size_t>(Below(static_cast<int>(N)))];
  }

  // Up to `pieces` pieces: markers and codes in both letter cases, digits,
  // blanks, every kind of line break, words, and now and then a raw byte.
  std::string Text(int pieces) {
    static constexpr std::array<std::string_view, 40> Pieces{
        "$S", "$s", "$P", "$p", "$P\r\n", "$S1", "$S2", "$S5 ", "$S12", "$S0", "$Z", "$z", "$D1 ",
        "$C", "$R", "$B", "$T", "$F", "$A", "$N", "$", "S", "P", "s", "1", "2", "5", "9", "0",
        " ", "\r\n", "\r\n", "\r", "\n", "x", "Hello ", "stars.pcx", "\x8F", "\x93", "\xFF"};
    std::string text;
    for (int n = Below(pieces + 1); n > 0; --n) {
      const std::uint8_t b = Byte();
      if (b < Pieces.size()) {
        text += Pieces[b];
      } else {
        text += static_cast<char>(b);
      }
    }
    return text;
  }

  // A text for a one-line field (a prompt, a name in a dialog): no line breaks.
  std::string Line(int pieces) {
    std::string text = Text(pieces);
    std::erase_if(text, [](char c) { return c == '\r' || c == '\n'; });
    return text;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

}  // namespace quillon::fuzz
