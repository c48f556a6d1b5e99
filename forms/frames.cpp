#include "forms/frames.h"

#include <QColor>
#include <QPainter>
#include <QWidget>

namespace quillon::forms {

namespace {

const QColor Light(255, 255, 255);
const QColor Dark(0, 0, 0);

// One column or row of pixels, from `first` to `last` inclusive.
void FillColumn(QPainter& painter, int x, int first, int last, const QColor& colour) {
  if (last >= first) painter.fillRect(x, first, 1, last - first + 1, colour);
}

void FillRow(QPainter& painter, int y, int first, int last, const QColor& colour) {
  if (last >= first) painter.fillRect(first, y, last - first + 1, 1, colour);
}

struct Ring {
  int left, top, right, bottom;
};

// Styles 0 and 1: the bottom left corner belongs to the left and top colour.
void DrawSimpleRing(QPainter& painter, const Ring& r, const QColor& leftTop,
                    const QColor& rightBottom) {
  FillColumn(painter, r.left, r.top + 1, r.bottom, leftTop);
  FillRow(painter, r.top, r.left, r.right - 1, leftTop);
  FillColumn(painter, r.right, r.top, r.bottom - 1, rightBottom);
  FillRow(painter, r.bottom, r.left + 1, r.right, rightBottom);
}

// Styles 2 and 3: the bottom left corner belongs to the right and bottom colour.
void DrawTwoToneRing(QPainter& painter, const Ring& r, const QColor& leftTop,
                     const QColor& rightBottom) {
  FillColumn(painter, r.left, r.top + 1, r.bottom - 1, leftTop);
  FillRow(painter, r.top, r.left, r.right - 1, leftTop);
  FillColumn(painter, r.right, r.top, r.bottom - 1, rightBottom);
  FillRow(painter, r.bottom, r.left, r.right, rightBottom);
}

}  // namespace

void DrawFrameRings(QPainter& painter, int x, int y, int w, int h, int style, int depth) {
  const bool twoTone = style == Etched || style == Ridge;
  if (twoTone && depth < 2) depth = 2;
  const bool lightFirst = style == Raised || style == Ridge;
  const QColor& first = lightFirst ? Light : Dark;
  const QColor& second = lightFirst ? Dark : Light;

  const auto ring = [&](int i) { return Ring{x - i, y - i, x + w + i, y + h + i}; };
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  if (!twoTone) {
    for (int i = 1; i <= depth; ++i) DrawSimpleRing(painter, ring(i), first, second);
  } else {
    const int inner = depth / 2;
    for (int i = 1; i <= inner; ++i) DrawTwoToneRing(painter, ring(i), second, first);
    for (int i = inner + 1; i <= depth; ++i) DrawTwoToneRing(painter, ring(i), first, second);
  }
  painter.restore();
}

void DrawControlFrame(QPainter& painter, const QWidget& control, int style, int depth) {
  // Text boxes, lists and combo boxes draw their own border inside their
  // rectangle, so the rectangle of every kind of control is its geometry.
  const QWidget* window = control.window();
  const QPoint topLeft = window == &control ? QPoint() : control.mapTo(window, QPoint());
  DrawFrameRings(painter, topLeft.x(), topLeft.y(), control.width(), control.height(), style,
                 depth);
}

void DrawClientFrame(QPainter& painter, const QWidget& window, int style, int depth) {
  DrawFrameRings(painter, depth, depth, window.width() - 2 * depth - 1,
                 window.height() - 2 * depth - 1, style, depth);
}

}  // namespace quillon::forms
