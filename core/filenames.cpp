#include "core/filenames.h"

namespace quillon::core {

std::string FileNamePart(std::string_view path) {
  const auto separator = path.find_last_of("/\\");
  return std::string(separator == std::string_view::npos ? path : path.substr(separator + 1));
}

std::string FileExtension(std::string_view name) {
  const auto dot = name.find('.');
  const auto start = dot == std::string_view::npos ? 0 : dot + 1;
  return std::string(name.substr(start, 3));
}

}  // namespace quillon::core
