// The forms the codec comes in: the byte-at-a-time form, which runs on every
// processor, and the block-wise forms for vector instructions. DecodeBriefing
// and EncodeBriefing use the fastest one this processor can run; the tests
// check every one against the byte-at-a-time form and the benchmarks time
// them side by side. Internal to core/ and its tests and benchmarks.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace quillon::core::codec {

struct CodecForm {
  std::string_view name;  // "avx2", "sse2" or "plain"
  std::string (*decode)(std::string_view bytes);
  std::string (*encode)(std::string_view text);
};

// The forms this processor can run, the fastest first, the plain form last.
std::span<const CodecForm> AvailableCodecForms();

}  // namespace quillon::core::codec
