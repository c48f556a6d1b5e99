// Small routines the windows share.
#pragma once

class QWidget;

namespace quillon::forms {

// Moves the top-level `window` so that its outer rectangle (frame and caption
// bar included, as far as the window system has told) is centred on its
// screen: left = (screen width - outer width) / 2, top likewise, rounded
// towards zero. A window larger than the screen gets a negative position;
// nothing keeps it on the screen. Its size does not change. The windows call
// it while they load, so each is centred when it is first seen.
void CenterForm(QWidget& window);

}  // namespace quillon::forms
