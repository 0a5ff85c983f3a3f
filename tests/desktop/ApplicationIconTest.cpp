// Every window carries the program's own icon, embedded in the binary.
#include <gtest/gtest.h>

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QWidget>

namespace {

TEST(ApplicationIcon, EveryWindowShowsTheRenderedIconWithoutAnInstallation) {
  const QIcon icon = QWidget().windowIcon();  // what a new window gets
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

}  // namespace
