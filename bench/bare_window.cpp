// The yardsticks of the editor's start: a bare Qt Widgets program that shows
// one empty window, or with --label one window holding a line of text (the
// least a program that shows text pays: the system's fonts are set up on
// first use), or with --text-box one window holding a text box with a line
// of text in it (the least an editor shows). With QUILLON_STARTUP_PROBE=FILE it reports as the editor's
// probe does: the moment its window is first painted, on the system's
// monotonic clock in nanoseconds, written to FILE, and then it ends. Without
// it, the window stays until it is closed.
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QWidget>

namespace {

class FirstPaint : public QObject {
 public:
  explicit FirstPaint(std::string file) : file_(std::move(file)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      watched->removeEventFilter(this);
      QMetaObject::invokeMethod(this, [this] { Shown(); }, Qt::QueuedConnection);
    }
    return false;
  }

 private:
  void Shown() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    std::ofstream(file_) << "window_shown_ns " << std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()
                         << '\n';
    QCoreApplication::exit(0);
  }

  std::string file_;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  const std::string_view kind = argc > 1 ? argv[1] : "";
  std::unique_ptr<QWidget> window;
  if (kind == "--label") {
    window = std::make_unique<QLabel>(QStringLiteral("Quillon, Descent Briefing Editor"));
  } else if (kind == "--text-box") {
    window = std::make_unique<QPlainTextEdit>(QStringLiteral("Quillon, Descent Briefing Editor"));
  } else {
    window = std::make_unique<QWidget>();
  }
  const char* file = std::getenv("QUILLON_STARTUP_PROBE");
  FirstPaint probe(file != nullptr ? file : "");
  if (file != nullptr && *file != '\0') window->installEventFilter(&probe);
  window->show();
  return application.exec();
}
