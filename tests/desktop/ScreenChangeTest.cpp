// The main window moved between two screens of different density (the
// offscreen platform's two screens, given by the test's registration): its
// bound follows the screen it is on.
#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <QTest>
#include <cmath>

#include "MainWindow.h"
#include "platform/services/WindowBound.h"

namespace {

// The picture of a client area of this size on the window's present screen.
double PictureBytes(const QWidget& window, QSize size) {
  const double ratio = window.devicePixelRatioF();
  return std::ceil(size.width() * ratio) * std::ceil(size.height() * ratio) * 4;
}

TEST(ScreenChange, TheWindowsBoundFollowsTheDensityOfItsScreen) {
  QScreen* ordinary = QGuiApplication::screenAt(QPoint(0, 0));
  QScreen* dense = QGuiApplication::screenAt(QPoint(1024, 0));
  ASSERT_TRUE(ordinary && dense);
  ASSERT_EQ(ordinary->devicePixelRatio(), 1.0);
  ASSERT_EQ(dense->devicePixelRatio(), 2.0);
  MainWindow window;
  ASSERT_TRUE(window.ShowActive());
  QWidget* w = window.Window();
  // The stored place is on the ordinary screen; then to the dense one and back.
  for (QScreen* screen : {ordinary, dense, ordinary}) {
    w->move(screen->geometry().topLeft() + QPoint(40, 40));
    QApplication::processEvents();
    ASSERT_EQ(w->screen(), screen);
    const std::string on = screen->name().toStdString();
    // What the window manager is told at once (it maximises by it), and
    // what a resize then gets.
    const QSize told = w->maximumSize();
    w->resize(100000, 100000);
    for (const QSize size : {told, w->size()}) {
      EXPECT_LE(PictureBytes(*w, size), double(kWindowPictureBudget)) << on;
      EXPECT_GT(PictureBytes(*w, size), 0.99 * double(kWindowPictureBudget)) << on;
    }
    w->resize(328, 360);
  }
}

}  // namespace
