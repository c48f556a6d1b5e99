// IFF pictures (".bbm") as Descent 1 shows them with "$B": a big-endian FORM
// of type PBM (one byte a pixel) or ILBM (bit planes), with a BMHD header, a
// CMAP palette of 8-bit RGB and the BODY, plain or packed with ByteRun1.
#pragma once

#include <cstddef>
#include <string_view>

#include "core/data_result.h"
#include "core/indexed_image.h"

namespace quillon::core {

// The games' IFF pictures are screen-sized; a 1600x1200 picture unpacked
// still fits.
inline constexpr std::size_t MaxBbmFileSize = 4 << 20;

// The picture, with up to 256 CMAP entries shifted to 6 bits (a picture
// without CMAP has an all-black palette). Masking (0, 1 or 2) and the
// transparent colour only matter to drawing; a mask plane in an ILBM body is
// skipped. Refusals: TooLarge, Truncated (shorter than a header, the body
// ends early), WrongSignature (no FORM), OutOfBounds (the FORM or a chunk
// longer than what holds it), Unsupported (ANIM or another FORM type, a
// masking above 2, a compression other than 0 or 1, a PBM without 8 planes,
// an ILBM with none or more than 8), BadDimensions (empty, or over
// 3840x2400), MissingPart (no BMHD or no BODY).
DataResult<IndexedImage> ReadBbm(std::string_view bytes);

}  // namespace quillon::core
