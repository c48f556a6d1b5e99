// How a fuzzer reports a broken property: what broke and the text it broke
// on, printed with its control and 8-bit characters escaped, then abort(), so
// that libFuzzer keeps the input as a crash file.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace quillon::fuzz {

inline std::string Escaped(std::string_view text, std::size_t limit = 4000) {
  std::string shown;
  for (const char c : text.substr(0, limit)) {
    const auto b = static_cast<unsigned char>(c);
    if (c == '\r') {
      shown += "\\r";
    } else if (c == '\n') {
      shown += "\\n";
    } else if (b < 0x20 || b >= 0x7F || c == '\\') {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", b);
      shown += hex;
    } else {
      shown += c;
    }
  }
  if (text.size() > limit) shown += "...";
  return shown;
}

// `detail` is escaped unless it is a log of steps, which escapes its own texts.
[[noreturn]] inline void Fault(std::string_view what, std::string_view detail = {}, bool escape = true) {
  std::fprintf(stderr, "\n==== FAULT: %.*s\n", static_cast<int>(what.size()), what.data());
  if (escape && !detail.empty()) std::fprintf(stderr, "     on: \"%s\"\n", Escaped(detail).c_str());
  if (!escape) std::fprintf(stderr, "     after:\n%.*s\n", static_cast<int>(detail.size()), detail.data());
  std::abort();
}

}  // namespace quillon::fuzz
