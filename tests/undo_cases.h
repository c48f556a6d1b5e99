// What the undo tests of the headless editor and of the main window share:
// the briefing they edit and what the user sees after each step.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

namespace quillon::editor {

// Descent 2 (the "$Z" line), three scenes; page 2 of scene 1 has a marker line
// with a comment, so the page box shows it and Edit Code can remove it.
inline constexpr std::string_view UndoBriefing =
    "$S1\r\n$D1 descent.pcx 0 3 8 8 300 190\r\n$Zdescent.pcx\r\n$C1\r\nOne\r\n"
    "$P note\r\nTwo\r\n$P\r\nThree\r\n$S2\r\nScene two\r\n$P\r\nMore\r\n$S3\r\nThird\r\n";

// What the user sees, and what the document holds.
struct Seen {
  std::string text;
  int scene = -1;
  int page = 0;
  int caret = 0;
  std::string box;
  friend bool operator==(const Seen&, const Seen&) = default;
};

inline std::ostream& operator<<(std::ostream& out, const Seen& seen) {
  return out << "scene " << seen.scene << ", page " << seen.page << ", caret " << seen.caret << ", box \""
             << seen.box << "\", text \"" << seen.text << "\"";
}

}  // namespace quillon::editor
