/*
 * Builds repeatable briefing text of an exact byte size. Lines come from one seeded generator, so
 * changing the order or number of draws changes the text being timed. BriefingFile takes lines
 * until Add refuses one, then Finish pads and closes it; SampleBriefingText instead overshoots and
 * cuts back.
 */
#include "bench/briefing_sample.h"

#include <array>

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

}  // namespace

std::string SceneListFile(std::size_t size) {
  SampleLines lines;
  BriefingFile file(size);
  for (int level = 1; file.Add("$S" + std::to_string(level)); ++level) {
  }
  return file.Finish(lines);
}

bool BriefingFile::Add(std::string_view line) {
  // Reserves two breaks, this line's and the last line's, so after a successful Add the
  // subtraction in Finish cannot wrap.
  if (text_.size() + line.size() + 2 * LineBreak.size() > limit_) return false;
  text_ += line;
  text_ += LineBreak;
  return true;
}

std::string BriefingFile::Finish(SampleLines& lines) {
  // For 65000 bytes of scenes, 64989 are already filled, leaving 64998 - 64989 - 2 = 7 characters
  // of prose.
  text_ += lines.Prose(limit_ - text_.size() - LineBreak.size());
  text_ += LineBreak;
  text_ += EndMarker;
  // Moves the text out, so call Finish once, last.
  return std::move(text_);
}

std::size_t SampleLines::Below(std::size_t bound) { return static_cast<std::size_t>(engine_() % bound); }

std::string SampleLines::Prose() { return Prose(30 + Below(51)); }

std::string SampleLines::Prose(std::size_t length) {
  std::string line;
  while (line.size() < length) {
    if (!line.empty()) line += ' ';
    line += Words[Below(Words.size())];
  }
  // May cut the last word short.
  line.resize(length);
  return line;
}

std::string_view SampleLines::Code() { return CodeLines[Below(CodeLines.size())]; }

// `size` must be at least 2, or the final cut wraps.
std::string SampleBriefingText(std::size_t size) {
  SampleLines draw;
  std::string text;
  int scene = 0;
  std::size_t linesInPage = 0;
  while (text.size() < size) {
    std::string line;
    if (text.empty() || draw.Below(120) == 0) {
      line = "$S" + std::to_string(++scene);
      // The threshold is redrawn for each line tested, so a page ends after 8 to 15 prose lines;
      // code lines do not count.
      linesInPage = 0;
    } else if (linesInPage >= 8 + draw.Below(8)) {
      line = "$P";
      linesInPage = 0;
    } else if (draw.Below(10) == 0) {
      line = draw.Code();
    } else {
      line = draw.Prose();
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
