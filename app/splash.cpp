#include "app/splash.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <string>

#include "app/artwork/artwork.h"
#include "words/program.h"

namespace quillon::app {

namespace {

constexpr int Timer1Interval = 3000;  // milliseconds

// The notice lines: what the program is, and on what terms it is offered.
constexpr std::string_view NoticeFirstLine = "Quillon: a briefing editor for Descent 1 and 2";
constexpr std::string_view NoticeSecondLine = "Free software, made for Descent modders";

QString ToQString(std::string_view text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// A click is the left button let go over the control it was pressed on.
bool IsClick(const QMouseEvent& event, const QWidget& control) {
  return event.button() == Qt::LeftButton && control.rect().contains(event.position().toPoint());
}

}  // namespace

frm_splash::frm_splash(QWidget& mainWindow, QWidget* parent)
    : forms::FormWindow(services::Window::frm_splash, parent),
      mainWindow_(mainWindow),
      picture_(SplashPicture()),
      Timer1_(new QTimer(this)) {
  Get<QLabel>("lbl_ver")->setText(ToQString("Version " + std::string(words::VersionText)));
  Get<QLabel>("label1")->setText(ToQString(NoticeFirstLine));
  Get<QLabel>("label2")->setText(ToQString(NoticeSecondLine));
  for (const char* label : {"lbl_ver", "label1", "label2"}) Get<QLabel>(label)->installEventFilter(this);

  Timer1_->setObjectName("Timer1");
  Timer1_->setInterval(Timer1Interval);
  // A coarse timer may elapse up to five per cent early.
  Timer1_->setTimerType(Qt::PreciseTimer);
  connect(Timer1_, &QTimer::timeout, this, &frm_splash::HandOver);
  Timer1_->start();
}

void frm_splash::paintEvent(QPaintEvent* event) {
  {
    QPainter painter(this);
    painter.drawImage(0, 0, picture_);
  }
  // The outline and the labels are child widgets and paint over the picture.
  FormWindow::paintEvent(event);
}

void frm_splash::mousePressEvent(QMouseEvent* event) {
  // Taken, so that the release that completes the click comes here too.
  if (event->button() == Qt::LeftButton)
    event->accept();
  else
    FormWindow::mousePressEvent(event);
}

void frm_splash::mouseReleaseEvent(QMouseEvent* event) {
  if (IsClick(*event, *this))
    HandOver();
  else
    FormWindow::mouseReleaseEvent(event);
}

bool frm_splash::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonRelease) {
    auto* label = qobject_cast<QLabel*>(watched);
    if (label != nullptr && IsClick(*static_cast<QMouseEvent*>(event), *label)) {
      HandOver();
      return true;
    }
  }
  return FormWindow::eventFilter(watched, event);
}

void frm_splash::HandOver() {
  if (handedOver_) return;
  handedOver_ = true;
  Timer1_->stop();
  // The main window first: closing the program's only visible window would
  // end the program.
  mainWindow_.show();
  close();
}

}  // namespace quillon::app
