#include "core/text.h"

#include <algorithm>
#include <cstring>

#include "core/codes.h"

namespace quillon::core {
namespace {

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// How far FindMarker looks for a candidate itself before it calls memchr.
constexpr std::size_t NearCharacters = 16;

}  // namespace

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

std::int32_t FindMarker(std::string_view text, std::string_view marker, std::int32_t from) {
  if (marker.empty() || from < 1 || marker.size() > text.size()) return 0;
  // The last index at which the marker can start.
  const std::size_t last = text.size() - marker.size();
  const char* const data = text.data();
  const char first = LowerAscii(marker[0]);
  const bool firstHasCase = first >= 'a' && first <= 'z';
  for (std::size_t i = static_cast<std::size_t>(from) - 1; i <= last; ++i) {
    if (!firstHasCase) {
      // Every marker the program looks for starts with "$", which has no
      // case: memchr finds the candidates at the machine's speed. Markers
      // often stand close together (a page of empty pages is one every four
      // characters), where looking at the next few characters first costs
      // less than the call.
      const std::size_t near = std::min(last, i + NearCharacters);
      while (i <= near && data[i] != first) ++i;
      if (i > near) {
        if (i > last) return 0;
        const void* hit = std::memchr(data + i, first, last - i + 1);
        if (hit == nullptr) return 0;
        i = static_cast<std::size_t>(static_cast<const char*>(hit) - data);
      }
    } else if (LowerAscii(data[i]) != first) {
      continue;
    }
    // Compared here, not through EqualsNoCase: with markers this close
    // together the call would cost more than the comparison.
    std::size_t k = 1;
    while (k < marker.size() && LowerAscii(data[i + k]) == LowerAscii(marker[k])) ++k;
    if (k == marker.size()) return static_cast<std::int32_t>(i + 1);
  }
  return 0;
}

std::int32_t FindExact(std::string_view text, std::string_view needle, std::int32_t from) {
  if (from < 1 || static_cast<std::size_t>(from) > text.size() + 1) return 0;
  const auto hit = text.find(needle, static_cast<std::size_t>(from) - 1);
  return hit == std::string_view::npos ? 0 : static_cast<std::int32_t>(hit + 1);
}

std::string_view Slice(std::string_view text, std::int32_t start, std::int32_t end) {
  if (end <= start) return {};
  return text.substr(static_cast<std::size_t>(start) - 1, static_cast<std::size_t>(end - start));
}

void Splice(std::string& text, std::int32_t start, std::int32_t end, std::string_view replacement) {
  const auto first = static_cast<std::size_t>(start) - 1;
  const auto count = end > start ? static_cast<std::size_t>(end - start) : 0;
  text.replace(first, count, replacement);
}

int LineStartOffset(std::string_view text, int line) {
  std::size_t at = 0;
  for (int l = 1; l < line; ++l) {
    const std::size_t lineBreak = text.find(CRLF, at);
    if (lineBreak == std::string_view::npos) return static_cast<int>(text.size());
    at = lineBreak + CRLF.size();
  }
  return static_cast<int>(at);
}

}  // namespace quillon::core
