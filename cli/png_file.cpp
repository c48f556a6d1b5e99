/*
 * Turns an RGB buffer into PNG bytes in memory with libpng's simplified API, leaving the writing
 * of the file to the caller.
 */
#include "cli/png_file.h"

#include <png.h>

#include <cstring>

namespace quillon::cli {

std::optional<std::string> PngBytes(int width, int height, const std::vector<std::uint8_t>& rgb) {
  // The buffer must match exactly, since libpng reads it by these dimensions: 320 x 200 needs
  // 192000 bytes.
  if (width <= 0 || height <= 0 || rgb.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3) {
    return std::nullopt;
  }
  png_image image;
  // libpng expects the structure zeroed, with the version set, before use.
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGB;
  // The first call measures, the second writes.
  png_alloc_size_t size = 0;
  if (png_image_write_to_memory(&image, nullptr, &size, 0, rgb.data(), 0, nullptr) == 0) return std::nullopt;
  std::string bytes(size, '\0');
  if (png_image_write_to_memory(&image, bytes.data(), &size, 0, rgb.data(), 0, nullptr) == 0) return std::nullopt;
  // The second call sets size to the bytes really written.
  bytes.resize(size);
  return bytes;
}

}  // namespace quillon::cli
