/*
 * Turns a page of palette indexes into an RGB image, keeps an enlarged copy for painting, and
 * draws the marks over it. A new picture or scale rebuilds the copy through Enlarge, while a
 * change of marks or selection only asks for a repaint. Marks stay in game pixels, and painting
 * and clicking both convert them through Scaled, so a click is tested against what is drawn.
 */
#include "editor/preview_picture.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <array>

namespace quillon::editor {
namespace {

// How each kind of mark is drawn over the picture.
struct MarkLook {
  core::MarkKind kind;
  QColor color;
  Qt::PenStyle style;
};
const std::array<MarkLook, 6> MarkLooks{{
    {core::MarkKind::Box, QColor(255, 255, 255), Qt::DashLine},
    {core::MarkKind::Line, QColor(255, 160, 0), Qt::SolidLine},
    {core::MarkKind::Overprint, QColor(255, 0, 255), Qt::SolidLine},
    {core::MarkKind::Dropped, QColor(255, 40, 40), Qt::SolidLine},
    {core::MarkKind::Cursor, QColor(255, 255, 0), Qt::SolidLine},
    {core::MarkKind::Character, QColor(0, 220, 255), Qt::SolidLine},
}};

// Each MarkKind needs a row in MarkLooks, because the result of the search is dereferenced
// directly.
const MarkLook& LookOf(core::MarkKind kind) {
  return *std::find_if(MarkLooks.begin(), MarkLooks.end(), [kind](const MarkLook& look) { return look.kind == kind; });
}

}  // namespace

PreviewPicture::PreviewPicture(QWidget* parent) : QWidget(parent) {
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  // Qt then does not clear the background, so paintEvent has to cover the whole widget itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void PreviewPicture::SetPicture(const core::PagePicture& picture) {
  if (image_.width() != picture.width || image_.height() != picture.height) {
    image_ = QImage(picture.width, picture.height, QImage::Format_RGB32);
    updateGeometry();
  }
  // A pixel is one byte, so 256 entries cover each index it can hold; those past the palette stay
  // 0.
  std::array<QRgb, 256> colors{};
  for (std::size_t i = 0; i < picture.palette.size(); ++i) {
    const core::Rgb8Color c = core::DisplayColor(picture.palette[i]);
    colors[i] = qRgb(c.r, c.g, c.b);
  }
  const auto width = static_cast<std::size_t>(picture.width);
  for (int y = 0; y < picture.height; ++y) {
    auto* line = reinterpret_cast<QRgb*>(image_.scanLine(y));
    const std::uint8_t* row = picture.pixels.data() + static_cast<std::size_t>(y) * width;
    for (std::size_t x = 0; x < width; ++x) line[x] = colors[row[x]];
  }
  marks_ = picture.marks;
  Enlarge();
}

void PreviewPicture::SetScale(int scale) {
  scale_ = std::max(scale, 1);
  Enlarge();
  updateGeometry();
  resize(sizeHint());
}

// Each game pixel becomes a square of scale x scale, made once for every
// paint until the picture changes.
void PreviewPicture::Enlarge() {
  // The fast transformation copies the nearest pixel and blends nothing, which keeps the edges
  // sharp.
  enlarged_ = image_.isNull() ? QImage() : image_.scaled(image_.size() * scale_, Qt::IgnoreAspectRatio, Qt::FastTransformation);
  update();
}

void PreviewPicture::SetMarksShown(bool shown) {
  marksShown_ = shown;
  update();
}

void PreviewPicture::SetSelectedEvent(int event) {
  selected_ = event;
  update();
}

QSize PreviewPicture::sizeHint() const {
  const QSize game = image_.isNull() ? QSize(core::DesignWidth, core::DesignHeight) : image_.size();
  return game * scale_;
}

// A side of 0 counts as one game pixel, so that an empty area can still be seen and clicked: at
// scale 3, x 10 and w 0 give a left edge of 30 and a width of 3.
QRect PreviewPicture::Scaled(const core::BriefingBox& area) const {
  return {area.x * scale_, area.y * scale_, std::max(area.w, 1) * scale_, std::max(area.h, 1) * scale_};
}

void PreviewPicture::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::black);
  if (image_.isNull()) return;
  painter.drawImage(QPoint(0, 0), enlarged_);
  if (!marksShown_) return;
  for (const core::PictureMark& mark : marks_) {
    const MarkLook& look = LookOf(mark.kind);
    // Marks without an event are ruled out first, or an event of -1 would match a selection of -1.
    const bool selected = mark.event >= 0 && mark.event == selected_;
    QPen pen(look.color, selected ? 3 : 1, selected ? Qt::SolidLine : look.style);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // The outline goes round the marked pixels, not over them.
    painter.drawRect(Scaled(mark.area).adjusted(-1, -1, 0, 0));
  }
}

void PreviewPicture::mousePressEvent(QMouseEvent* event) {
  if (!marksShown_ || event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  const QPoint at = event->position().toPoint();
  // The smallest mark under the pointer, so that a line's mark wins over the box.
  int found = -1;
  long long smallest = -1;
  for (const core::PictureMark& mark : marks_) {
    // The extra pixel on each side takes in the outline, which is drawn outside the area.
    if (mark.event < 0 || !Scaled(mark.area).adjusted(-1, -1, 1, 1).contains(at)) continue;
    const long long size = static_cast<long long>(mark.area.w) * mark.area.h;
    // A 60 x 8 line (480) wins over a 200 x 100 box (20000) around it; of equal sizes the earlier
    // mark stays.
    if (found < 0 || size < smallest) {
      found = mark.event;
      smallest = size;
    }
  }
  if (found >= 0) emit markClicked(found);
}

}  // namespace quillon::editor
