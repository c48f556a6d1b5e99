#include "cli/png_file.h"

#include <png.h>

#include <cstring>

namespace quillon::cli {

std::optional<std::string> PngBytes(int width, int height, const std::vector<std::uint8_t>& rgb) {
  if (width <= 0 || height <= 0 || rgb.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3) {
    return std::nullopt;
  }
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGB;
  // Compressed once, into room for the largest PNG libpng could make of the
  // picture (its own bound: about the raw pixels, a 320 x 200 page 192 KB);
  // measuring first would compress the picture twice.
  png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
  std::string bytes(size, '\0');
  if (png_image_write_to_memory(&image, bytes.data(), &size, 0, rgb.data(), 0, nullptr) == 0) return std::nullopt;
  bytes.resize(size);
  return bytes;
}

}  // namespace quillon::cli
