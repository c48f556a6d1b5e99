// What the main window remembers between runs: its size and the type size
// of its page box, in the user's settings (QSettings, under the names the
// program gives itself when it starts).
#pragma once

#include <QSize>

namespace quillon::editor::settings {

// The size the window had when it last closed; an invalid size when none is
// remembered.
QSize WindowSize();
void SetWindowSize(const QSize& size);

// The page box's type size in pixels; `fallback` when none is remembered.
int PageTypePixels(int fallback);
void SetPageTypePixels(int pixels);

}  // namespace quillon::editor::settings
