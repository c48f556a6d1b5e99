/*
 * Converts the program's text between bytes and Qt characters, one at a time. Only the 32 bytes
 * from 0x80 need the table; elsewhere byte and character have the same value. Decoding keeps the
 * length, while encoding can shorten the text.
 */
#include "services/qt/codepage.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace quillon::services {
namespace {

// Bytes 0x80 to 0x9F; every other byte stands for the character of its own
// value. The unassigned bytes keep their own value as well.
constexpr std::array<char16_t, 32> HighControls{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

}  // namespace

QChar CodePageChar(unsigned char byte) {
  if (byte >= 0x80 && byte < 0xA0) return QChar(HighControls[byte - 0x80u]);
  return QChar(static_cast<char16_t>(byte));
}

std::optional<char> CodePageByte(QChar c) {
  const char16_t unit = c.unicode();
  // The characters U+0080 to U+009F must go through the table too: U+0081 is found there, but
  // U+0085 has no byte, since 0x85 stands for U+2026.
  if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF)) return static_cast<char>(unit);
  const auto* hit = std::find(HighControls.begin(), HighControls.end(), unit);
  if (hit == HighControls.end()) return std::nullopt;
  // The place in the table gives the byte: U+0192 is at index 3, hence 0x83.
  return static_cast<char>(0x80 + (hit - HighControls.begin()));
}

bool IsCodePageChar(QChar c) { return CodePageByte(c).has_value(); }

QString FromCodePage(std::string_view bytes) {
  QString text;
  text.reserve(static_cast<qsizetype>(bytes.size()));
  for (const char byte : bytes) text.append(CodePageChar(static_cast<unsigned char>(byte)));
  return text;
}

std::string ToCodePage(QStringView text) {
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(text.size()));
  for (const QChar c : text) {
    // Tests whether there is a byte, not its value, so a zero byte is kept.
    if (const auto byte = CodePageByte(c)) bytes.push_back(*byte);
  }
  return bytes;
}

}  // namespace quillon::services
