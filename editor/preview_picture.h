// The picture of the preview window: a page's screen as the game shows it,
// enlarged by a whole number so that every game pixel stays square and
// sharp, with the events' marks drawn over it.
#pragma once

#include <QImage>
#include <QWidget>

#include "core/page_picture.h"

namespace quillon::editor {

class PreviewPicture : public QWidget {
  Q_OBJECT

 public:
  explicit PreviewPicture(QWidget* parent = nullptr);

  // The picture and its marks; kept until the next call.
  void SetPicture(const core::PagePicture& picture);
  // Game pixels to a screen pixel's side, from 1.
  void SetScale(int scale);
  int Scale() const { return scale_; }
  void SetMarksShown(bool shown);
  // The event whose marks stand out; -1 for none.
  void SetSelectedEvent(int event);
  int SelectedEvent() const { return selected_; }

  // The colour of the game pixel at (x, y) as shown, for tests and tools.
  QRgb PixelAt(int x, int y) const { return image_.pixel(x, y); }
  const QImage& Image() const { return image_; }

  QSize sizeHint() const override;

 signals:
  // A click on the mark of event `event`.
  void markClicked(int event);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  QRect Scaled(const core::BriefingBox& area) const;
  void Enlarge();

  QImage image_;     // one pixel a game pixel
  QImage enlarged_;  // as painted
  std::vector<core::PictureMark> marks_;
  int scale_ = 2;
  bool marksShown_ = true;
  int selected_ = -1;
};

}  // namespace quillon::editor
