// The year field's up and down buttons, driven by real mouse events.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "ApplicationTestAccess.h"
#include "ServicesTestAccess.h"
#include "platform/Application.h"
#include "platform/Exceptions.h"
#include "platform/SpinEdit.h"
#include "platform/Services.h"
#include "platform/peers/ControlWidgets.h"

namespace {

struct Report {
  std::string text;
  QWidget* grabber;  // who held the mouse when the box came up
};

class SpinEditButtonsTest : public testing::Test {
 protected:
  SpinEditButtonsTest() {
    // Long enough that a test's own click never repeats by accident.
    TServicesTestAccess().SetRepeatDelays(10000, 10000);
    TApplicationTestAccess().SetMessageBoxHook([this](const std::string&, const std::string& text) {
      reports.push_back({text, QWidget::mouseGrabber()});
      // A real box runs a nested loop: whatever still ticks ticks here.
      QTest::qWait(80);
    });
    spin.OnChange = [this](TObject*) {
      changes.push_back(spin.Text());
      grabbers.push_back(QWidget::mouseGrabber());
      if (refuse && refuse(spin.Value())) throw EConvertError("Invalid argument to date encode");
    };
    WidgetOf(spin)->show();
    WidgetOf(spin)->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(WidgetOf(spin)));
    Start("");
  }
  ~SpinEditButtonsTest() override {
    TApplicationTestAccess().SetMessageBoxHook(nullptr);
    TServicesTestAccess().SetRepeatDelays(400, 100);
  }

  QWidget* Up() { return WidgetOf(spin)->findChild<QWidget*>("up"); }
  QWidget* Down() { return WidgetOf(spin)->findChild<QWidget*>("down"); }
  static QPoint Centre(QWidget* w) { return w->rect().center(); }
  // Starts from a given text with nothing recorded.
  void Start(const std::string& text) {
    spin.SetText(text);
    changes.clear();
    grabbers.clear();
  }
  // Lets the repeat run until it has made count changes, or gives up.
  void WaitForChanges(std::size_t count) {
    QElapsedTimer clock;
    clock.start();
    while (changes.size() < count && clock.elapsed() < 3000) QTest::qWait(5);
  }

  std::function<bool(int)> refuse;  // the handler fails for these values
  std::vector<std::string> changes;
  std::vector<QWidget*> grabbers;
  std::vector<Report> reports;
  TSpinEdit spin{nullptr};
};

TEST_F(SpinEditButtonsTest, TheButtonsSitAtTheRightEndUpAboveDown) {
  ASSERT_NE(Up(), nullptr);
  ASSERT_NE(Down(), nullptr);
  const QRect up = Up()->geometry(), down = Down()->geometry();
  EXPECT_EQ(up.right(), 120);
  EXPECT_EQ(up.top(), 0);
  EXPECT_EQ(up.height(), 11);
  EXPECT_EQ(down.top(), 11);
  EXPECT_EQ(down.height(), 11);
  EXPECT_EQ(down.left(), up.left());
  EXPECT_EQ(down.width(), up.width());
  EXPECT_GE(up.width(), 11);
  EXPECT_LE(up.width(), 20);
  // They follow a new size.
  spin.SetBounds(0, 0, 150, 30);
  EXPECT_EQ(Up()->geometry().right(), 149);
  EXPECT_EQ(Down()->geometry().bottom(), 29);
  EXPECT_EQ(Up()->height(), 15);
}

TEST_F(SpinEditButtonsTest, AClickStepsOnceOnRelease) {
  QTest::mousePress(Up(), Qt::LeftButton, {}, Centre(Up()));
  EXPECT_TRUE(changes.empty());
  EXPECT_EQ(QWidget::mouseGrabber(), Up());
  QTest::mouseRelease(Up(), Qt::LeftButton, {}, Centre(Up()));
  EXPECT_EQ(changes, std::vector<std::string>{"1"});
  EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
  // The click took the focus into the field.
  EXPECT_TRUE(spin.Focused());

  QTest::mouseClick(Down(), Qt::LeftButton, {}, Centre(Down()));
  QTest::mouseClick(Down(), Qt::LeftButton, {}, Centre(Down()));
  EXPECT_EQ(changes, (std::vector<std::string>{"1", "0", "-1"}));
  // Other buttons of the mouse do nothing.
  QTest::mouseClick(Up(), Qt::RightButton, {}, Centre(Up()));
  EXPECT_EQ(changes.size(), 3u);
}

TEST_F(SpinEditButtonsTest, ReleasingOffTheButtonCancelsTheClick) {
  QTest::mousePress(Up(), Qt::LeftButton, {}, Centre(Up()));
  QTest::mouseMove(Up(), Centre(Up()) + QPoint(-40, 0));
  QTest::mouseRelease(Up(), Qt::LeftButton, {}, Centre(Up()) + QPoint(-40, 0));
  EXPECT_TRUE(changes.empty());
  EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
}

TEST_F(SpinEditButtonsTest, AHeldButtonRepeatsAndItsReleaseAddsNoStep) {
  TServicesTestAccess().SetRepeatDelays(30, 10);
  Start("2020");
  QTest::mousePress(Down(), Qt::LeftButton, {}, Centre(Down()));
  WaitForChanges(4);
  // Slowed down, so that nothing but the release could step from here on.
  TServicesTestAccess().SetRepeatDelays(30, 10000);
  QTest::qWait(40);
  const std::size_t beforeRelease = changes.size();
  ASSERT_GE(beforeRelease, 4u);
  QTest::mouseRelease(Down(), Qt::LeftButton, {}, Centre(Down()));
  TServicesTestAccess().SetRepeatDelays(30, 10);
  QTest::qWait(60);
  EXPECT_EQ(changes.size(), beforeRelease);
  for (std::size_t i = 0; i < changes.size(); ++i) EXPECT_EQ(changes[i], std::to_string(2019 - int(i)));
  // While it repeated, the button held the mouse.
  for (QWidget* grabber : grabbers) EXPECT_EQ(grabber, Down());
  EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
}

TEST_F(SpinEditButtonsTest, ARepeatPausesWhileThePointerIsOffTheButton) {
  TServicesTestAccess().SetRepeatDelays(30, 10);
  QTest::mousePress(Up(), Qt::LeftButton, {}, Centre(Up()));
  QTest::mouseMove(Up(), QPoint(-30, 5));
  QTest::qWait(100);
  EXPECT_TRUE(changes.empty());
  QTest::mouseMove(Up(), Centre(Up()));
  WaitForChanges(2);
  QTest::mouseRelease(Up(), Qt::LeftButton, {}, Centre(Up()));
  EXPECT_GE(changes.size(), 2u);
}

TEST_F(SpinEditButtonsTest, AFailingStepEndsTheRepeatWithOneReport) {
  TServicesTestAccess().SetRepeatDelays(30, 10);
  refuse = [](int value) { return value == 4; };
  QTest::mousePress(Up(), Qt::LeftButton, {}, Centre(Up()));
  WaitForChanges(4);
  QTest::qWait(100);  // time for several more repeats, were any left
  EXPECT_EQ(changes, (std::vector<std::string>{"1", "2", "3", "4"}));
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].text, "Invalid argument to date encode.");
  EXPECT_EQ(reports[0].grabber, nullptr);
  EXPECT_EQ(grabbers.back(), Up());  // it still held the mouse during the step
  // Letting go afterwards is no click.
  QTest::mouseRelease(Up(), Qt::LeftButton, {}, Centre(Up()));
  EXPECT_EQ(changes.size(), 4u);
  // The button is not stuck: the next click steps again.
  QTest::mouseClick(Up(), Qt::LeftButton, {}, Centre(Up()));
  EXPECT_EQ(changes.back(), "5");
  EXPECT_EQ(reports.size(), 1u);
}

// A box raised while a button is held, by a typed key rather than by a step:
// the hold ends before the box, so nothing steps behind it, nor after it
// (the release is lost to the blocked window), and only one box comes.
TEST_F(SpinEditButtonsTest, ABoxWhileAButtonIsHeldEndsTheHold) {
  TServicesTestAccess().SetRepeatDelays(30, 10);
  refuse = [](int value) { return value >= 10; };
  QTest::mousePress(Up(), Qt::LeftButton, {}, Centre(Up()));
  WaitForChanges(2);
  QTest::keyClick(WidgetOf(spin), Qt::Key_0);  // "20": refused
  const std::size_t afterKey = changes.size();
  EXPECT_EQ(changes.back(), "20");
  QTest::qWait(100);  // time for several more repeats, were any left
  EXPECT_EQ(changes.size(), afterKey);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].grabber, nullptr);
  QTest::mouseRelease(Up(), Qt::LeftButton, {}, Centre(Up()));
  EXPECT_EQ(changes.size(), afterKey);
}

// Any modal window stops a repeat, even one that did not take the mouse.
TEST_F(SpinEditButtonsTest, AModalWindowStopsTheRepeat) {
  TServicesTestAccess().SetRepeatDelays(30, 10);
  QTest::mousePress(Up(), Qt::LeftButton, {}, Centre(Up()));
  WaitForChanges(2);
  std::size_t duringBox = 0;
  QDialog box;
  QTimer::singleShot(100, &box, [&] {
    duringBox = changes.size();
    box.accept();
  });
  const std::size_t before = changes.size();
  box.exec();
  QTest::qWait(60);
  EXPECT_LE(duringBox, before + 1);  // at most the repeat already under way
  EXPECT_EQ(changes.size(), duringBox);
  QTest::mouseRelease(Up(), Qt::LeftButton, {}, Centre(Up()));
  EXPECT_EQ(changes.size(), duringBox);
}

TEST_F(SpinEditButtonsTest, AFailingClickIsReportedOnceWithTheMouseFree) {
  Start("9999");
  refuse = [](int value) { return value > 9999; };
  QTest::mouseClick(Up(), Qt::LeftButton, {}, Centre(Up()));
  EXPECT_EQ(spin.Text(), "10000");
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].grabber, nullptr);
}

TEST_F(SpinEditButtonsTest, TheFieldMayGoAwayWhileItsFailureIsShown) {
  TServicesTestAccess().SetRepeatDelays(30, 10);
  auto* doomed = new TSpinEdit(nullptr);
  WidgetOf(*doomed)->show();
  int reported = 0;
  doomed->OnChange = [](TObject*) { throw EConvertError("Invalid argument to date encode"); };
  TApplicationTestAccess().SetMessageBoxHook([&](const std::string&, const std::string&) {
    ++reported;
    delete doomed;  // the nested loop of the box may close the window
    QTest::qWait(50);
  });
  QWidget* up = WidgetOf(*doomed)->findChild<QWidget*>("up");
  QTest::mousePress(up, Qt::LeftButton, {}, up->rect().center());
  QElapsedTimer clock;
  clock.start();
  while (reported == 0 && clock.elapsed() < 3000) QTest::qWait(5);
  QTest::qWait(50);
  EXPECT_EQ(reported, 1);
  EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
  QTest::mouseRelease(WidgetOf(spin), Qt::LeftButton, {}, QPoint(5, 5));  // the test's mouse lets go
}

TEST_F(SpinEditButtonsTest, APressedButtonIsDrawnDown) {
  spin.SetText("2024");
  const QImage raised = WidgetOf(spin)->grab().toImage();
  QTest::mousePress(Down(), Qt::LeftButton, {}, Centre(Down()));
  const QImage pressed = WidgetOf(spin)->grab().toImage();
  QTest::mouseRelease(Down(), Qt::LeftButton, {}, QPoint(-20, 5));
  raised.save(QStringLiteral("/tmp/spinedit.png"));
  pressed.save(QStringLiteral("/tmp/spinedit-pressed.png"));
  EXPECT_NE(raised.copy(Down()->geometry()), pressed.copy(Down()->geometry()));
  EXPECT_EQ(raised.copy(Up()->geometry()), pressed.copy(Up()->geometry()));
  EXPECT_EQ(WidgetOf(spin)->grab().toImage(), raised);
}

}  // namespace
