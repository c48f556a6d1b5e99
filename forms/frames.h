// The three-dimensional frames of the windows.
//
// The windows are flat grey surfaces; their depth comes from rings of
// one-pixel lines in black and white drawn around controls and along the
// inside of a window's client area, on every repaint. Each ring is a set of
// exact one-pixel fills, so the pixels are the same on every platform and
// style: no pen widths, no antialiasing, no corner joins.
#pragma once

class QPainter;
class QWidget;

namespace quillon::forms {

// Frame styles: the first number of a window's frame list.
enum FrameStyle : int {
  Sunken = 0,  // every ring dark on the left and top
  Raised = 1,  // every ring light on the left and top
  Etched = 2,  // a groove: the inner half light on the left and top, the outer half dark
  Ridge = 3,   // a rib: the inner half dark on the left and top, the outer half light
};

// Draws `depth` rings around the rectangle x, y, w, h (its right and bottom
// edges x + w and y + h are the first column and row outside it). Ring i,
// counting outwards from 1, runs along x - i, y - i, x + w + i, y + h + i, so
// the column x + w and the row y + h stay untouched. Etched and ridge
// frames have at least two rings; of an odd depth the inner half takes the
// smaller share.
void DrawFrameRings(QPainter& painter, int x, int y, int w, int h, int style, int depth);

// Frames `control`, painting on the window that contains it: the painter
// draws in that window's client coordinates.
void DrawControlFrame(QPainter& painter, const QWidget& control, int style, int depth);

// Frames the inside edge of `window`'s client area: the outermost ring runs
// along its first and last pixel columns and rows.
void DrawClientFrame(QPainter& painter, const QWidget& window, int style, int depth);

}  // namespace quillon::forms
