// The state that the windows hand to each other. Dialogs return nothing
// directly: the caller shows one, waits until it is gone, and reads these.
#pragma once

#include <cstdint>
#include <string>

namespace quillon::services {

// The Descent 2 background pair while it is made or edited.
struct BackgroundPair {
  // 0-based position in the page text where the pair is put back.
  std::int32_t Position = 0;
  std::string MarginLine;   // the whole "$D1" line with its CR LF, or empty
  std::string PictureLine;  // the whole "$Z" line with its CR LF, or empty

  void Clear() {
    Position = 0;
    MarginLine.clear();
    PictureLine.clear();
  }
  bool Empty() const { return MarginLine.empty() && PictureLine.empty(); }
};

struct SharedState {
  // The game of the open briefing: 1 = Descent 1, 2 = Descent 2.
  std::int16_t EditMode = 2;
  // Every dialog's answer to the window that opened it.
  std::string CodeResult;
  // Between operations both lines are empty and the position is 0.
  BackgroundPair BackgroundCode;
};

}  // namespace quillon::services
