// Helpers for the widget tests.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>

#include <functional>

namespace quillon::testing {

// Answers the first window of type T that shows, from the event loop that
// runs it. Gives up after a few seconds, closing every dialog still open
// (also one that the answer itself opened), so that a box nobody answers
// fails the test instead of hanging it.
template <class T>
class WhenShown {
 public:
  explicit WhenShown(std::function<void(T&)> answer) : answer_(std::move(answer)) {
    QObject::connect(&poll_, &QTimer::timeout, [this] { Poll(); });
    poll_.start(10);
    waited_.start();
  }
  bool Answered() const { return answered_; }

 private:
  void Poll() {
    if (waited_.hasExpired(5000)) {
      poll_.stop();
      ADD_FAILURE() << "a dialog was left open";
      for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<QDialog*>(window); dialog != nullptr && dialog->isVisible()) dialog->reject();
      }
      return;
    }
    if (answered_) return;
    for (QWidget* window : QApplication::topLevelWidgets()) {
      if (auto* shown = qobject_cast<T*>(window); shown != nullptr && shown->isVisible()) {
        answered_ = true;
        answer_(*shown);
        return;
      }
    }
  }

  std::function<void(T&)> answer_;
  QTimer poll_;
  QElapsedTimer waited_;
  bool answered_ = false;
};

}  // namespace quillon::testing
