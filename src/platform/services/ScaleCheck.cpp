/*
 * Checks the scale against two limits and returns the refusal message, or nullopt when the limit
 * is kept. UnusableScale looks at the screens' ratios and reports the first unfit one;
 * WindowBeyondBudget tests one size at one ratio. ScaleSettings supplies the opening words of both
 * messages.
 */
#include "platform/services/ScaleCheck.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStringList>
#include <cmath>

#include "platform/services/WindowBound.h"
#include "platform/services/Utf8String.h"

namespace {

constexpr double kSmallestRatio = 0.5;

// The settings that made the scale, as the user wrote them.
QString ScaleSettings() {
  QStringList named;
  // A variable set to nothing is still named, as "QT_FONT_DPI=".
  for (const char* name : {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_FONT_DPI"})
    if (qEnvironmentVariableIsSet(name))
      named << QStringLiteral("%1=%2").arg(QLatin1String(name), qEnvironmentVariable(name));
  return named.isEmpty() ? QStringLiteral("the desktop's scale (Xft.dpi or the screen's density)")
                         : named.join(QStringLiteral(" with "));
}

}  // namespace

std::optional<std::string> UnusableScale() {
  // The screens come from the running QGuiApplication; with an empty list nothing is refused.
  for (const QScreen* screen : QGuiApplication::screens()) {
    const double ratio = screen->devicePixelRatio();
    // Infinity would pass the comparison alone, hence the separate test for a finite number.
    if (std::isfinite(ratio) && ratio >= kSmallestRatio) continue;
    return Utf8String(QStringLiteral("%1 would make the window's scale %2; it must be a number of at least %3")
                          .arg(ScaleSettings(), QString::number(ratio, 'g', 4), QString::number(kSmallestRatio)));
  }
  return std::nullopt;
}

std::optional<std::string> WindowBeyondBudget(QSize stored, double devicePixelRatio) {
  if (FitsTheBudget(stored, devicePixelRatio)) return std::nullopt;
  const auto devicePixels = [devicePixelRatio](int side) {
    // Rounded up to whole pixels: a side of 801 at 1.25 is 1001.25 and is told as 1002.
    return QString::number(std::ceil(side * devicePixelRatio), 'f', 0);
  };
  return Utf8String(QStringLiteral("%1 would make the window %2 × %3 pixels; at most a scale of %4 fits")
                        .arg(ScaleSettings(), devicePixels(stored.width()), devicePixels(stored.height()),
                             QString::number(LargestFittingRatio(stored), 'f', 1)));
}
