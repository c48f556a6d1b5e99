// A picture as the bytes of a PNG file, by libpng, for the preview command.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quillon::cli {

// `rgb` holds width x height 8-bit RGB triplets, row by row. Nothing when
// libpng refuses.
std::optional<std::string> PngBytes(int width, int height, const std::vector<std::uint8_t>& rgb);

}  // namespace quillon::cli
