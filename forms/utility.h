// Small routines the windows share.
#pragma once

#include <functional>

class QMargins;
class QPoint;
class QSize;
class QWidget;

namespace quillon::forms {

// Moves the top-level `window` so that its outer rectangle (frame and caption
// bar included) is centred on its screen: left = (screen width - outer
// width) / 2, top likewise, rounded towards zero. A window larger than the
// screen gets a negative position; nothing keeps it on the screen. Its size
// does not change. The windows call it while they load, so each is centred
// when it is first seen: the frame is the one the window manager says it
// will draw, and when it cannot say so before the window is shown, the
// window is centred again as soon as its frame is known. Without a window
// manager the window has no frame, and its client area is centred. Called
// again before the window is shown (its size changed), the latest call wins.
void CenterForm(QWidget& window);

// Where a top-level window's frame goes, given the frame's size.
using FramePlace = std::function<QPoint(const QSize& frame)>;

// Moves the top-level `window` so that its outer rectangle stands where
// `place` puts an outer rectangle of its size, with the frame the window
// manager says it will draw; as CenterForm does, a frame known only once the
// window is shown has the window placed again then, so that its caption bar
// is where `place` meant it to be. Gives where the frame was put.
QPoint PlaceForm(QWidget& window, const FramePlace& place);

// The frame the window manager puts around the top-level `window`: the one
// Qt knows, or before the window is first shown the one the window manager
// says it will put (none when it cannot say).
QMargins ExpectedFrame(QWidget& window);

// The largest client size at which the top-level `window`, with the frame the
// window manager puts around it (as CenterForm learns it), fits in the
// available area of its screen (the screen without the desktop's panels).
QSize LargestClientSize(QWidget& window);

}  // namespace quillon::forms
