// Every window carries the program's own icon, embedded in the binary. It
// comes right after the first frame, to the windows already shown as well
// as to those made later.
#include <gtest/gtest.h>

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace {

void ExpectRenderedIcon(const QIcon& icon) {
  ASSERT_FALSE(icon.isNull());
  for (const int size : {16, 32, 48, 64}) {
    SCOPED_TRACE(size);
    // The very pixels that installation puts into the theme.
    const QImage installed(QStringLiteral(KALENDAR_ICON_DIR "/hicolor/%1x%1/apps/kalendar.png").arg(size));
    ASSERT_FALSE(installed.isNull());
    const QImage shown = icon.pixmap(QSize(size, size)).toImage();
    ASSERT_EQ(shown.size(), QSize(size, size));
    EXPECT_EQ(shown.convertToFormat(QImage::Format_ARGB32_Premultiplied),
              installed.convertToFormat(QImage::Format_ARGB32_Premultiplied));
  }
}

TEST(ApplicationIcon, EveryWindowShowsTheRenderedIconWithoutAnInstallation) {
  QWidget first;
  first.resize(120, 80);
  first.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&first));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !first.windowIcon().isNull(); }, 5000));
  {
    SCOPED_TRACE("the window whose frame came first");
    ExpectRenderedIcon(first.windowIcon());
    ExpectRenderedIcon(first.windowHandle()->icon());  // what the window system is handed
  }
  SCOPED_TRACE("a window made afterwards");
  ExpectRenderedIcon(QWidget().windowIcon());
}

}  // namespace
