// What the program tells an X11 window manager about its windows, and what
// it asks of it, beyond what Qt does. Qt marks a dialog that has a caption
// but no buttons with function hints only and leaves its decorations to the
// window manager, and learns a window's frame only once the window is mapped;
// a window centred before then is centred without its frame. On any other
// platform (the offscreen one of the tests, Wayland) these do nothing.
#pragma once

#include <optional>

#include <QMargins>

class QWidget;

namespace quillon::forms {

// The Motif window manager hints: what the user may do with a window
// through its frame, and what the frame shows.
struct MotifHints {
  // MWM_FUNC_* bits.
  enum Function : unsigned { Resize = 1u << 1, Move = 1u << 2, Minimize = 1u << 3, Maximize = 1u << 4, Close = 1u << 5 };
  // MWM_DECOR_* bits.
  enum Decoration : unsigned {
    Border = 1u << 1,
    ResizeHandle = 1u << 2,
    Title = 1u << 3,
    Menu = 1u << 4,
    MinimizeButton = 1u << 5,
    MaximizeButton = 1u << 6,
  };
  unsigned functions = 0;
  unsigned decorations = 0;

  friend bool operator==(const MotifHints&, const MotifHints&) = default;
};

// Replaces the hints Qt gave the top-level `window`, whose native window
// exists; Qt writes its own again only when the window's flags change.
void SetMotifHints(QWidget& window, MotifHints hints);

// The frame the window manager will put around the top-level `window`, asked
// before the window is first mapped (_NET_REQUEST_FRAME_EXTENTS); nothing
// when no window manager that answers such a request runs, or when it does
// not answer within a moment.
std::optional<QMargins> FrameBeforeMapping(QWidget& window);

}  // namespace quillon::forms
