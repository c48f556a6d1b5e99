// PCX pictures as the game loads them for briefing backgrounds: 8 bits per
// pixel in one plane, run-length encoded, with the 256-colour palette (a byte
// 12, then 768 bytes of 8-bit RGB) at the very end of the file.
#pragma once

#include <cstddef>
#include <string_view>

#include "core/data_result.h"
#include "core/indexed_image.h"

namespace quillon::core {

// The game refuses a PCX file over 1 MiB.
inline constexpr std::size_t MaxPcxFileSize = 1 << 20;

// Refusals: TooLarge, Truncated (shorter than the header, or the pixels end
// early), WrongSignature (first byte not 10), Unsupported (not run-length
// encoded 8 bits in one plane), BadDimensions (empty, or over 3840x2400),
// Inconsistent (bytes per line fewer than the width), MissingPart (no
// 256-colour palette at the end).
DataResult<IndexedImage> ReadPcx(std::string_view bytes);

// What the game shows when a picture fails to load: 640x480 of index 0 with
// a 2-pixel border of index 1, in a palette that is black but for index 1,
// which is white.
IndexedImage PcxStandIn();

}  // namespace quillon::core
