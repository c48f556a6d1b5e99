// What the program asks of an X11 window manager beyond what Qt does. Qt
// learns a window's frame only once the window is mapped; a window centred
// before then would be centred without its frame. On any other platform (the
// offscreen one of the tests, Wayland) this does nothing.
#pragma once

#include <optional>

#include <QMargins>

class QWidget;

namespace quillon::support {

// The frame the window manager will put around the top-level `window`, asked
// before the window is first mapped (_NET_REQUEST_FRAME_EXTENTS); nothing
// when no window manager that answers such a request runs, or when it does
// not answer within a moment.
std::optional<QMargins> FrameBeforeMapping(QWidget& window);

}  // namespace quillon::support
