#include "core/text.h"

#include <cstring>

#include "core/codes.h"

namespace quillon::core {
namespace {

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

std::int32_t FindMarker(std::string_view text, std::string_view marker, std::int32_t from) {
  if (marker.empty() || from < 1) return 0;
  const std::size_t size = text.size();
  std::size_t i = static_cast<std::size_t>(from) - 1;
  const char first = LowerAscii(marker[0]);
  const char firstUpper = first >= 'a' && first <= 'z' ? static_cast<char>(first - 'a' + 'A') : first;
  while (i + marker.size() <= size) {
    // Every marker the program looks for starts with "$", which has no case:
    // memchr finds the candidates at the machine's speed.
    if (first == firstUpper) {
      const void* hit = std::memchr(text.data() + i, first, size - i);
      if (hit == nullptr) return 0;
      i = static_cast<std::size_t>(static_cast<const char*>(hit) - text.data());
      if (i + marker.size() > size) return 0;
    } else if (LowerAscii(text[i]) != first) {
      ++i;
      continue;
    }
    if (StartsWithNoCase(text.substr(i), marker)) return static_cast<std::int32_t>(i + 1);
    ++i;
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

}  // namespace quillon::core
