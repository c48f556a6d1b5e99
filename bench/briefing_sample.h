// A made-up briefing of the size of a large real one, the same on every run
// and every machine, for the benchmarks to work on: scenes and pages of prose
// lines 30 to 80 characters long with CR LF ends, and the "$" code lines a
// briefing carries (colours, tabs, robots, pictures, flashing cursors).
#pragma once

#include <cstddef>
#include <string>

namespace quillon::bench {

// 64 KiB, the size the benchmarks report against.
inline constexpr std::size_t SampleSize = 64 * 1024;

// The editor's text of the sample: `size` characters, ending with a line break.
std::string SampleBriefingText(std::size_t size = SampleSize);

}  // namespace quillon::bench
