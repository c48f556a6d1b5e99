#include "forms/utility.h"

#include <optional>
#include <utility>

#include <QElapsedTimer>
#include <QMargins>
#include <QSize>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include "forms/window_manager.h"

namespace quillon::forms {
namespace {

const QScreen* ScreenOf(const QWidget& window) {
  const QScreen* screen = window.screen();
  return screen != nullptr ? screen : QGuiApplication::primaryScreen();
}

// Where the frame stands when the outer rectangle of that size is centred.
QPoint CentredFrame(const QRect& area, const QSize& outer) {
  return {area.left() + (area.width() - outer.width()) / 2, area.top() + (area.height() - outer.height()) / 2};
}

// Moves `window` so that its client area stands at `client`. move() places
// the frame that Qt knows of, which may be none yet.
void MoveClientTo(QWidget& window, const QPoint& client) {
  window.move(client - (window.geometry().topLeft() - window.pos()));
}

// Keeps a window where CenterForm or PlaceForm put it, and at the size it
// was placed for, until it is first shown, and then places it once more if
// the window manager framed it otherwise than it was placed for.
//
// Asking the window manager for the frame leaves an answer on the way to Qt
// that reports the window where it stood, and as large as it was, when it
// asked; the window is put back, before it is mapped, when it is shown.
//
// A window manager that cannot tell the frame before the window is mapped
// gives one only then, and Qt learns it from the window manager's notes on
// the window, which come with no event of their own: the window is looked at
// for a while after it is shown, and moved once, so that a window the user
// moves stays where the user put it.
class CentringGuard : public QObject {
 public:
  CentringGuard(QWidget& window, const QPoint& client, bool frameKnown, FramePlace place)
      : QObject(&window),
        window_(window),
        client_(client),
        size_(window.size()),
        frameKnown_(frameKnown),
        place_(std::move(place)) {
    window.installEventFilter(this);
    connect(&look_, &QTimer::timeout, this, &CentringGuard::Look);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != &window_ || event->type() != QEvent::Show) return false;
    window_.removeEventFilter(this);
    if (window_.size() != size_) window_.resize(size_);
    if (window_.geometry().topLeft() != client_) MoveClientTo(window_, client_);
    if (frameKnown_) {
      deleteLater();
    } else {
      shown_.start();
      look_.start(LookEvery);
    }
    return false;
  }

 private:
  static constexpr int LookEvery = 10;  // milliseconds
  // Without a window manager no frame ever comes.
  static constexpr int LookFor = 2000;  // milliseconds

  void Look() {
    const QRect outer = window_.frameGeometry();
    if (outer == window_.geometry() && !shown_.hasExpired(LookFor)) return;
    look_.stop();
    deleteLater();
    if (outer == window_.geometry()) return;
    const QPoint placed = place_(outer.size());
    if (outer.topLeft() != placed) window_.move(placed);
  }

  QWidget& window_;
  const QPoint client_;
  const QSize size_;
  const bool frameKnown_;
  const FramePlace place_;
  QTimer look_;
  QElapsedTimer shown_;
};

}  // namespace

QMargins ExpectedFrame(QWidget& window) {
  if (window.isWindow()) window.winId();
  QMargins frame(window.geometry().left() - window.frameGeometry().left(),
                 window.geometry().top() - window.frameGeometry().top(),
                 window.frameGeometry().right() - window.geometry().right(),
                 window.frameGeometry().bottom() - window.geometry().bottom());
  if (frame.isNull() && window.isWindow() && !window.isVisible()) {
    if (const std::optional<QMargins> told = FrameBeforeMapping(window)) frame = *told;
  }
  return frame;
}

QSize LargestClientSize(QWidget& window) {
  const QScreen* screen = ScreenOf(window);
  if (screen == nullptr) return {QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
  return screen->availableGeometry().size().shrunkBy(ExpectedFrame(window)).expandedTo(QSize(0, 0));
}

void CenterForm(QWidget& window) {
  const QScreen* screen = ScreenOf(window);
  if (screen == nullptr) return;
  const QRect area = screen->geometry();
  PlaceForm(window, [area](const QSize& outer) { return CentredFrame(area, outer); });
}

QPoint PlaceForm(QWidget& window, const FramePlace& place) {
  if (window.isWindow()) window.winId();
  const QRect inner = window.geometry();
  QRect outer = window.frameGeometry();
  // Qt knows a window's frame once the window is mapped; the window manager
  // can tell it before.
  if (outer == inner && window.isWindow() && !window.isVisible()) {
    if (const std::optional<QMargins> frame = FrameBeforeMapping(window)) outer = inner.marginsAdded(*frame);
  }
  // The client area where the placed frame leaves it.
  const QPoint frameAt = place(outer.size());
  const QPoint client = frameAt + (inner.topLeft() - outer.topLeft());
  MoveClientTo(window, client);
  if (window.isWindow() && !window.isVisible()) {
    // A window placed again before it is shown (for another size) keeps
    // only the latest placing.
    const QObjectList children = window.children();
    for (QObject* child : children) delete dynamic_cast<CentringGuard*>(child);
    const bool frameless = window.windowFlags().testFlag(Qt::FramelessWindowHint);
    new CentringGuard(window, client, outer != inner || frameless, place);
  }
  return frameAt;
}

}  // namespace quillon::forms
