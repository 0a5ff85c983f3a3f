// The main window on a pinned day, pixel for pixel as it was drawn when the
// reference pictures were taken, in a light and a dark palette, as opened
// (the tab strip focused) and with the calendar focused. Reshaping the code
// must not move a pixel. A picture that differs is written beside the test
// binary, with a map of the differing pixels, for a look; after a deliberate
// change of the drawing, KALENDAR_UPDATE_REFERENCES=1 writes new references.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QTest>
#include <cstdlib>

#include "MainWindow.h"
#include "Palettes.h"

namespace {

struct Shot {
  const char* palette;  // by its name in ThemePalettes()
  bool calendarFocused;
  bool rightToLeft = false;  // every text laid out and drawn the other way
};

std::string NameOf(const Shot& shot) {
  return std::string(shot.palette) + (shot.calendarFocused ? "_calendar_focused" : "_as_opened") +
         (shot.rightToLeft ? "_right_to_left" : "");
}

void PrintTo(const Shot& shot, std::ostream* out) { *out << NameOf(shot); }

QPalette PaletteNamed(const std::string& name) {
  for (const ThemePalette& theme : ThemePalettes())
    if (theme.name == name) return theme.make();
  ADD_FAILURE() << "no palette " << name;
  return {};
}

class ReferenceScreenshot : public testing::TestWithParam<Shot> {
 protected:
  void SetUp() override { stock_ = QApplication::palette(); }
  void TearDown() override {
    QApplication::setPalette(stock_);
    QApplication::setLayoutDirection(Qt::LeftToRight);
  }

  QImage Screen() const {
    QApplication::processEvents();
    return QGuiApplication::primaryScreen()->grabWindow(window_.Window()->winId()).toImage().convertToFormat(
        QImage::Format_RGB32);
  }

  MainWindow window_;
  QPalette stock_;
};

TEST_P(ReferenceScreenshot, WindowIsDrawnAsInTheReference) {
  const Shot shot = GetParam();
  QApplication::setPalette(PaletteNamed(shot.palette));
  if (shot.rightToLeft) QApplication::setLayoutDirection(Qt::RightToLeft);
  ASSERT_TRUE(window_.ShowActive());
  if (shot.calendarFocused) window_.form->Calendar1->SetFocus();
  QTest::qWait(50);
  const QImage actual = Screen();

  const QString name = QString::fromStdString(NameOf(shot)) + QStringLiteral(".png");
  const QString referencePath = QStringLiteral(KALENDAR_REFERENCE_DIR "/") + name;
  if (std::getenv("KALENDAR_UPDATE_REFERENCES")) {
    ASSERT_TRUE(actual.save(referencePath));
    GTEST_SKIP() << "reference written: " << referencePath.toStdString();
  }
  const QImage reference = QImage(referencePath).convertToFormat(QImage::Format_RGB32);
  ASSERT_FALSE(reference.isNull()) << "no reference " << referencePath.toStdString();
  ASSERT_EQ(actual.size(), reference.size());

  QImage difference(actual.size(), QImage::Format_RGB32);
  difference.fill(Qt::white);
  int differing = 0;
  QRect where;
  for (int y = 0; y < actual.height(); ++y)
    for (int x = 0; x < actual.width(); ++x)
      if (actual.pixel(x, y) != reference.pixel(x, y)) {
        ++differing;
        where |= QRect(x, y, 1, 1);
        difference.setPixel(x, y, qRgb(255, 0, 0));
      }
  if (differing > 0) {
    const QString out = QDir::currentPath() + QStringLiteral("/actual_") + name;
    actual.save(out);
    difference.save(QDir::currentPath() + QStringLiteral("/difference_") + name);
    ADD_FAILURE() << differing << " pixels differ, within (" << where.x() << ", " << where.y() << ") "
                  << where.width() << " x " << where.height() << "; the window now: " << out.toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(Pictures, ReferenceScreenshot,
                         testing::Values(Shot{"stock_light", false}, Shot{"stock_light", true},
                                         Shot{"dark_neutral", false}, Shot{"dark_neutral", true},
                                         Shot{"stock_light", false, true}, Shot{"stock_light", true, true}),
                         [](const testing::TestParamInfo<Shot>& info) { return NameOf(info.param); });

}  // namespace
