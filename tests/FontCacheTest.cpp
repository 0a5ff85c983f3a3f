// What the program knows about fonts lives in the application's services and
// is dropped when the fonts or the screens change, so a change under a
// running program is seen.
#include <gtest/gtest.h>

#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QScreen>
#include <functional>

#include "platform/Application.h"
#include "platform/Services.h"
#include "platform/services/FontCache.h"
#include "platform/services/FontMapping.h"

namespace {

// An installed font under a family name nobody has: the name table's
// "Liberation" becomes "Kalendaria", in its one-byte and UTF-16 entries.
QByteArray RenamedFont() {
  QFile file(QStringLiteral("/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf"));
  if (!file.open(QIODevice::ReadOnly)) return {};
  QByteArray data = file.readAll();
  data.replace(QByteArray("Liberation"), QByteArray("Kalendaria"));
  const QString from = QStringLiteral("Liberation"), to = QStringLiteral("Kalendaria");
  QByteArray from16, to16;
  for (int i = 0; i < from.size(); ++i) {
    from16.append('\0').append(static_cast<char>(from.at(i).unicode()));
    to16.append('\0').append(static_cast<char>(to.at(i).unicode()));
  }
  return data.replace(from16, to16);
}

TEST(FontCache, AFaceInstalledOrRemovedWhileRunningIsSeen) {
  const TFont font{"Kalendaria Sans", -11, TFontStyle::None, clWindowText};
  const QStringList withFallback{QStringLiteral("Kalendaria Sans"), QStringLiteral("Sans Serif")};
  EXPECT_EQ(ToQFont(font).families(), withFallback);  // asked, and the answer kept

  const int id = QFontDatabase::addApplicationFontFromData(RenamedFont());
  ASSERT_NE(id, -1);
  ASSERT_EQ(QFontDatabase::applicationFontFamilies(id), QStringList{QStringLiteral("Kalendaria Sans")});
  EXPECT_EQ(ToQFont(font).families(), QStringList{QStringLiteral("Kalendaria Sans")});

  QFontDatabase::removeApplicationFont(id);
  EXPECT_EQ(ToQFont(font).families(), withFallback);
}

// A measurement stays until the screens change: the offscreen platform
// cannot plug screens in, so the changes are announced as Qt would.
TEST(FontCache, AScreenChangeDropsWhatWasMeasured) {
  QScreen* screen = QGuiApplication::primaryScreen();
  ASSERT_TRUE(screen);
  const std::pair<const char*, std::function<void()>> changes[] = {
      {"screen added", [&] { emit qGuiApp->screenAdded(screen); }},
      {"screen removed", [&] { emit qGuiApp->screenRemoved(screen); }},
      {"primary screen", [&] { emit qGuiApp->primaryScreenChanged(screen); }},
      {"density", [&] { emit screen->logicalDotsPerInchChanged(120.0); }},
  };
  const QFont font(QStringLiteral("Liberation Sans"));
  for (const auto& [name, change] : changes) {
    FontCache cache;
    const auto measured = [&](int width) {
      return cache.LineBox(font, QStringLiteral("Пн"), [=] { return TTextBox{width}; }).width;
    };
    EXPECT_EQ(measured(10), 10) << name;
    EXPECT_EQ(measured(20), 10) << name;  // kept
    change();
    EXPECT_EQ(measured(30), 30) << name;
  }
}

// The application's own cache is the one the readers use.
TEST(FontCache, TheApplicationsCacheIsTheRunningOne) {
  EXPECT_EQ(RunningFontCache(), &FontsOf(Application->Services()));
}

}  // namespace
