// quillon-probe: the editor as quillon starts it, watched for measuring the
// start (bench/run startup); its arguments are quillon's. The shipped program
// carries no probe.
#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>

#include "app/startup.h"

namespace quillon::tools {
namespace {

// With QUILLON_STARTUP_PROBE=FILE, notes the moments at which the splash and
// then the main window are first painted, on the system's monotonic clock in
// nanoseconds (whoever started the program knows when it did), writes them to
// FILE and ends the program. The splash's timer would stand three seconds
// between the two, so the probe clicks the splash as soon as it is painted,
// and FILE says so.
class StartupProbe : public QObject {
 public:
  StartupProbe(std::string file, QWidget& splash, QWidget& main) : file_(std::move(file)), splash_(splash) {
    splash.installEventFilter(this);
    main.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      watched->removeEventFilter(this);
      // Once the paint, and the painting of the window's controls after it,
      // is done.
      const bool splash = watched == &splash_;
      QMetaObject::invokeMethod(
          this, [this, splash] { splash ? SplashShown() : MainShown(); }, Qt::QueuedConnection);
    }
    return false;
  }

 private:
  static long long Now() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
  }

  void SplashShown() {
    splashShown_ = Now();
    const QPointF at = QRectF(splash_.rect()).center();
    const QPointF global = splash_.mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&splash_, &press);
    QCoreApplication::sendEvent(&splash_, &release);
  }

  void MainShown() {
    std::ofstream(file_) << "splash_shown_ns " << splashShown_ << "\nmain_window_shown_ns " << Now()
                         << "\nhandover at once: the probe clicked the splash when it was painted\n";
    QCoreApplication::exit(0);
  }

  std::string file_;
  QWidget& splash_;
  long long splashShown_ = 0;
};

}  // namespace
}  // namespace quillon::tools

int main(int argc, char** argv) {
  const char* file = std::getenv("QUILLON_STARTUP_PROBE");
  if (file == nullptr || *file == '\0') return quillon::app::RunProgram(argc, argv);
  return quillon::app::RunProgram(argc, argv, [file](QWidget& splash, QWidget& main) {
    // Made with the main window as its parent, it lives as long as the window.
    auto* probe = new quillon::tools::StartupProbe(file, splash, main);
    probe->setParent(&main);
  });
}
