/*
 * Splits paths as text, without touching the disk, at the last slash or backslash, and names at
 * their first dot.
 */
#include "core/filenames.h"

#include <algorithm>

#include "core/codes.h"

namespace quillon::core {

std::string FileNamePart(std::string_view path) {
  const auto separator = path.find_last_of("/\\");
  return std::string(separator == std::string_view::npos ? path : path.substr(separator + 1));
}

std::string FolderPart(std::string_view path) {
  return std::string(path.substr(0, path.size() - FileNamePart(path).size()));
}

std::string FileExtension(std::string_view name) {
  // Without a dot this yields the name's first three characters, so WithEncodedExtension checks
  // for one itself.
  const auto dot = name.find('.');
  const auto start = dot == std::string_view::npos ? 0 : dot + 1;
  return std::string(name.substr(start, 3));
}

std::string WithEncodedExtension(std::string_view path) {
  const std::string name = FileNamePart(path);
  if (name.empty()) return std::string(path);
  const auto dot = name.find('.');
  if (dot != std::string::npos && EqualsNoCase(FileExtension(name), "txb")) return std::string(path);
  const auto capital = [](char c) { return c >= 'A' && c <= 'Z'; };
  const auto small = [](char c) { return c >= 'a' && c <= 'z'; };
  // The old extension counts too: "M1.TXT" becomes "M1.TXB", but "M1.txt" becomes "M1.txb", as
  // does a name without letters.
  const bool capitals =
      std::any_of(name.begin(), name.end(), capital) && std::none_of(name.begin(), name.end(), small);
  return FolderPart(path) + name.substr(0, dot) + (capitals ? ".TXB" : ".txb");
}

}  // namespace quillon::core
