// A briefing's text as the games read it, character by character, and its
// numbers as the games parse them: what the layout engine and the scene
// search both read the editor's text through.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace quillon::core {

inline constexpr int EndOfText = -1;

// One character as the game reads it, the scene text's index it stands at
// and the index after it.
struct GameChar {
  int c = EndOfText;
  std::size_t at = 0;
  std::size_t next = 0;
};

// The scene text as the game reads it from the file, the editor's text in
// the form it is saved in. Descent 2 deletes every byte 13 of the file
// before it decodes anything; Descent 1 keeps them and prints byte 13 as a
// character.
// - An encoded file (".txb", as Save writes it) holds each CR LF as one LF
//   byte, a lone CR as a CR after decoding (Descent 2 too prints it, as the
//   byte it deletes is the encoded one), the character 0x8F as byte 10, a
//   line break, and 0x93 as byte 13, which Descent 2 deletes.
// - A plain file (".tex") holds the bytes as they are: Descent 1 reads the CR
//   of each CR LF as a character before the line break, Descent 2 deletes
//   every CR.
class GameText {
 public:
  GameText(std::string_view text, bool descent2, bool plain = false)
      : text_(text), descent2_(descent2), plain_(plain) {}

  GameChar At(std::size_t pos) const {
    for (; pos < text_.size(); ++pos) {
      const auto b = static_cast<std::uint8_t>(text_[pos]);
      if (plain_) {
        if (b == '\r' && descent2_) continue;
        return {b, pos, pos + 1};
      }
      if (b == '\r') {
        if (pos + 1 < text_.size() && text_[pos + 1] == '\n') return {'\n', pos, pos + 2};
        return {b, pos, pos + 1};
      }
      if (b == 0x8F) return {'\n', pos, pos + 1};
      if (b == 0x93 && descent2_) continue;
      return {b, pos, pos + 1};
    }
    return {EndOfText, text_.size(), text_.size()};
  }

  std::size_t size() const { return text_.size(); }

 private:
  std::string_view text_;
  bool descent2_;
  bool plain_;
};

// A number as the game reads one: C's strtoul on a 64-bit system (leading
// white space, line breaks included, skipped; a sign; decimal digits; an
// overflow gives the largest value), kept in a 32-bit int. No digits read 0
// and leave the position where it was.
struct Number {
  std::int32_t value = 0;
  bool found = false;
  bool crossedLine = false;
  std::size_t end = 0;
};

Number ReadNumberAt(const GameText& text, std::size_t pos);

}  // namespace quillon::core
