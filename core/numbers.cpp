/*
 * Turns the start of a text into a double, narrows it to 16 bits where a level is wanted, and
 * writes numbers back as text. ReadLeadingNumber drops the ignored characters and hands the rest
 * to the radix or the decimal reader. LevelOfLabel passes its result to ToInteger16, which rounds
 * before it checks the range.
 */
#include "core/numbers.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace quillon::core {
namespace {

bool IsIgnoredInNumber(char c) { return c == ' ' || c == '\t' || c == '\n'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int DigitValue(char c) {
  if (IsDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  // Larger than both radixes in use, so the reader stops at any character that is no digit.
  return 99;
}

double ReadRadixNumber(std::string_view digits, int radix) {
  double value = 0;
  for (char c : digits) {
    const int d = DigitValue(c);
    if (d >= radix) break;
    // Summed as a double, so nothing wraps to a negative: "&HFFFF" is 65535, which ToInteger16
    // then refuses.
    value = value * radix + d;
  }
  return value;
}

// A decimal number: sign, digits, point, digits, and an exponent written with
// E or D. Returns 0 when no digit starts the mantissa.
double ReadDecimalNumber(std::string_view s) {
  std::string number;
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) number += s[i++];
  bool anyDigit = false;
  while (i < s.size() && IsDigit(s[i])) number += s[i++], anyDigit = true;
  if (i < s.size() && s[i] == '.') {
    number += s[i++];
    while (i < s.size() && IsDigit(s[i])) number += s[i++], anyDigit = true;
  }
  if (!anyDigit) return 0;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
    std::size_t j = i + 1;
    std::string exponent = "e";
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) exponent += s[j++];
    // The exponent counts only if it has a digit; "5e+x" reads as 5. As blanks are already gone,
    // "5 e2" reads as 500.
    if (j < s.size() && IsDigit(s[j])) {
      while (j < s.size() && IsDigit(s[j])) exponent += s[j++];
      number += exponent;
    }
  }
  // std::from_chars does not accept a leading plus sign.
  if (number[0] == '+') number.erase(0, 1);
  double value = 0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  // std::from_chars leaves `value` unchanged here, so the result is chosen from the text: "1e400"
  // gives infinity, "1e-400" gives 0.
  if (error == std::errc::result_out_of_range) {
    const bool negative = number[0] == '-';
    const bool tiny = number.find("e-") != std::string::npos;
    if (tiny) return negative ? -0.0 : 0.0;
    return negative ? -std::numeric_limits<double>::infinity()
                    : std::numeric_limits<double>::infinity();
  }
  return value;
}

}  // namespace

double ReadLeadingNumber(std::string_view text) {
  std::string s;
  s.reserve(text.size());
  for (char c : text) {
    if (!IsIgnoredInNumber(c)) s += c;
  }
  if (s.size() >= 2 && s[0] == '&') {
    if (s[1] == 'h' || s[1] == 'H') return ReadRadixNumber(std::string_view(s).substr(2), 16);
    if (s[1] == 'o' || s[1] == 'O') return ReadRadixNumber(std::string_view(s).substr(2), 8);
  }
  return ReadDecimalNumber(s);
}

double RoundHalfEven(double value) {
  // std::nearbyint rounds in the current mode, which is to-nearest-even unless
  // somebody changed it; this does not depend on that.
  const double floor = std::floor(value);
  const double diff = value - floor;
  if (diff < 0.5) return floor;
  if (diff > 0.5) return floor + 1;
  // On an exact half the even neighbour wins: 3.5 has floor 3 and goes to 4, -2.5 has floor -3 and
  // goes to -2.
  return std::fmod(floor, 2.0) == 0 ? floor : floor + 1;
}

std::optional<std::int16_t> ToInteger16(double value) {
  if (!std::isfinite(value)) return std::nullopt;
  const double rounded = RoundHalfEven(value);
  // Tests the rounded value, so 32767.4 passes as 32767 but 32767.5 becomes 32768 and fails. The
  // cast below would be undefined outside this range.
  if (rounded < std::numeric_limits<std::int16_t>::min() ||
      rounded > std::numeric_limits<std::int16_t>::max()) {
    return std::nullopt;
  }
  return static_cast<std::int16_t>(rounded);
}

std::optional<std::int16_t> LevelOfLabel(std::string_view label) {
  return ToInteger16(ReadLeadingNumber(label));
}

std::string SignedNumberText(double value) {
  char digits[64];
  const double magnitude = std::fabs(value);
  const auto [end, error] =
      std::to_chars(digits, digits + sizeof digits, magnitude, std::chars_format::general, 15);
  // The sign is written apart from the magnitude, so negative zero comes out as " 0".
  std::string text = value < 0 ? "-" : " ";
  text.append(digits, error == std::errc() ? end : digits);
  return text;
}

}  // namespace quillon::core
