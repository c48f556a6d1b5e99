// frm_splash: the first window of the program. It shows the program's
// picture, its version and two notice lines while the main window loads
// behind it, then hands over to the main window: when its timer elapses,
// three seconds after it loaded, or at the first click on it, whichever
// comes first. The handover happens once; later ticks and clicks do nothing.
#pragma once

#include <QImage>

#include "forms/form.h"

class QTimer;

namespace quillon::app {

class frm_splash : public forms::FormWindow {
  Q_OBJECT

 public:
  // `mainWindow` is shown, not modal, at the handover and must outlive the
  // splash. The splash is not deleted when it closes: its owner decides.
  explicit frm_splash(QWidget& mainWindow, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  // Clicks on label1, label2 and lbl_ver.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void HandOver();

  QWidget& mainWindow_;
  QImage picture_;
  QTimer* Timer1_;
  bool handedOver_ = false;
};

}  // namespace quillon::app
