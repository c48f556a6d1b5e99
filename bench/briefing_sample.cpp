#include "bench/briefing_sample.h"

#include <array>
#include <cstdint>
#include <random>
#include <string_view>

namespace quillon::bench {
namespace {

constexpr std::array<std::string_view, 40> Words = {
    "the", "mine", "reactor", "core", "Material", "Defender", "must", "destroy", "robots",
    "have", "taken", "control", "of", "this", "facility", "on", "Io", "and", "all", "workers",
    "are", "missing.", "Find", "the", "blue", "key", "before", "you", "enter", "level,",
    "PTMC", "will", "pay", "a", "bonus", "for", "every", "hostage", "rescued.", "Beware",
};

constexpr std::array<std::string_view, 8> CodeLines = {
    "$C1", "$C2", "$F", "$T 45", "$R12", "$Bbrief03", "$NDoor13", "$A",
};

// The standard fixes every output of mt19937, unlike its distributions, so
// the sample is the same everywhere.
class Draw {
 public:
  std::size_t Below(std::size_t bound) { return static_cast<std::size_t>(engine_() % bound); }

 private:
  std::mt19937 engine_{19950301};
};

std::string ProseLine(Draw& draw) {
  const std::size_t length = 30 + draw.Below(51);
  std::string line;
  while (line.size() < length) {
    if (!line.empty()) line += ' ';
    line += Words[draw.Below(Words.size())];
  }
  line.resize(length);
  return line;
}

}  // namespace

std::string SampleBriefingText(std::size_t size) {
  Draw draw;
  std::string text;
  int scene = 0;
  std::size_t linesInPage = 0;
  while (text.size() < size) {
    std::string line;
    if (text.empty() || draw.Below(120) == 0) {
      line = "$S" + std::to_string(++scene);
      linesInPage = 0;
    } else if (linesInPage >= 8 + draw.Below(8)) {
      line = "$P";
      linesInPage = 0;
    } else if (draw.Below(10) == 0) {
      line = CodeLines[draw.Below(CodeLines.size())];
    } else {
      line = ProseLine(draw);
      ++linesInPage;
    }
    text += line;
    text += "\r\n";
  }
  // The last line is cut short to the exact size and keeps its line break.
  text.resize(size - 2);
  text += "\r\n";
  return text;
}

}  // namespace quillon::bench
