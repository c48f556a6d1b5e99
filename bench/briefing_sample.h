// Made-up briefings of the size of large real ones, the same on every run
// and every machine, for the benchmarks to work on: scenes and pages of prose
// lines 30 to 80 characters long with CR LF ends, and the "$" code lines a
// briefing carries (colours, tabs, robots, pictures, flashing cursors).
#pragma once

#include <cstddef>
#include <random>
#include <string>
#include <string_view>

namespace quillon::bench {

// 64 KiB, the size the codec benchmarks report against.
inline constexpr std::size_t SampleSize = 64 * 1024;

// The editor's text of the sample: `size` characters, ending with a line break.
std::string SampleBriefingText(std::size_t size = SampleSize);

// How a briefing file ends its lines, and the marker Save writes at its end.
inline constexpr std::string_view LineBreak = "\r\n";
inline constexpr std::string_view EndMarker = "$S";

// The decoded text of a briefing file of `size` bytes that holds as many
// scenes as fit, levels 1, 2, 3, ..., each its "$S" line alone, then the end
// marker: the longest scene list a file can hold (8,262 entries in 65000
// bytes).
std::string SceneListFile(std::size_t size);

// The lines a made-up briefing is built of, drawn from one fixed sequence:
// the same lines in the same order on every machine.
class SampleLines {
 public:
  // 0 to bound - 1.
  std::size_t Below(std::size_t bound);
  // A line of prose of 30 to 80 characters, without its line break.
  std::string Prose();
  // A line of prose of exactly `length` characters.
  std::string Prose(std::size_t length);
  // One of the code lines a briefing carries.
  std::string_view Code();

 private:
  // The standard fixes every output of mt19937, unlike its distributions.
  std::mt19937 engine_{19950301};
};

// Lines collected into the text of a briefing file of an exact size, ending
// as Save writes a file: the last line's break, then the end marker.
class BriefingFile {
 public:
  explicit BriefingFile(std::size_t size) : limit_(size - EndMarker.size()) {}

  std::size_t Size() const { return text_.size(); }
  std::size_t Limit() const { return limit_; }

  // Adds `line` and its line break if they fit with room left for one more
  // line break; false when they do not.
  bool Add(std::string_view line);

  // Fills the file up to its size with a last line of prose (empty when only
  // its line break fits) and adds the end marker.
  std::string Finish(SampleLines& lines);

 private:
  std::size_t limit_;
  std::string text_;
};

}  // namespace quillon::bench
