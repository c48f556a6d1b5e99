// Helpers for the widget tests.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QElapsedTimer>
#include <QSpontaneKeyEvent>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <string_view>

#include "services/memory/memory_services.h"

namespace quillon::testing {

// What a dialog reported through its message boxes: nothing (`error` null),
// or the one box titled "Error", with its OK button, saying `error`.
inline void ExpectErrorBox(const services::MemoryMessageBoxes& messages, const char* error) {
  if (error == nullptr) {
    EXPECT_TRUE(messages.Log().empty());
    return;
  }
  ASSERT_EQ(messages.Log().size(), 1u);
  EXPECT_EQ(messages.Log()[0].text, error);
  EXPECT_EQ(messages.Log()[0].title, "Error");
  EXPECT_EQ(messages.Log()[0].buttons, services::Buttons::Ok);
}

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

// A close asked for by the user (the title bar's close button, Alt+F4), as
// the window system delivers it.
inline void UserClose(QWidget& window) {
  QCloseEvent request;
  QSpontaneKeyEvent::setSpontaneous(&request);
  QCoreApplication::sendEvent(window.windowHandle(), &request);
  QCoreApplication::processEvents();
}

// The user's click on the button called `name` in `window`.
inline void Click(const QWidget& window, std::string_view name) {
  auto* button = window.findChild<QAbstractButton*>(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
  ASSERT_NE(button, nullptr) << "no button " << name;
  QTest::mouseClick(button, Qt::LeftButton);
}

// Shows `window` and waits until it is the active window, as a dialog is
// when it opens.
inline void ShowActive(QWidget& window) {
  window.show();
  window.activateWindow();
  EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
}

}  // namespace quillon::testing
