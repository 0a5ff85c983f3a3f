/*
 * Splits a fixed count of device pixels into two sides in the screen's proportions, then stretches
 * one side where the stored size needs it. Dividing by the ratio comes last and rounds down. The
 * fit check decides whether the stored size counts and also settles the largest ratio, so both go
 * by the same pixel count.
 */
#include "platform/services/WindowBound.h"

#include <QWidget>
#include <algorithm>
#include <cmath>

namespace {

constexpr double kDevicePixels = double(kWindowPictureBudget / 4);

double DevicePixels(int logical, double ratio) { return std::ceil(logical * ratio); }

}  // namespace

QSize WindowBound(qreal devicePixelRatio, QSize screen, QSize stored) {
  const double ratio = std::isfinite(devicePixelRatio) && devicePixelRatio > 0 ? devicePixelRatio : 1.0;
  const double aspect = screen.width() > 0 && screen.height() > 0 ? double(screen.width()) / screen.height() : 1.0;
  // In device pixels first: Qt sizes the picture by rounding the logical
  // size times the ratio, which never passes a whole device size.
  double deviceWidth = std::max(1.0, std::floor(std::sqrt(kDevicePixels * aspect)));
  // For a 16:9 screen the sides are 5461 and 3072; at ratio 2 the result is 2730 by 1536.
  double deviceHeight = std::max(1.0, std::floor(kDevicePixels / deviceWidth));
  if (FitsTheBudget(stored, ratio)) {
    const double storedWidth = DevicePixels(stored.width(), ratio), storedHeight = DevicePixels(stored.height(), ratio);
    // A stored size that fits can exceed only one of the two sides, and the side worked out anew
    // still covers the stored one.
    if (deviceHeight < storedHeight) {
      deviceHeight = storedHeight;
      deviceWidth = std::floor(kDevicePixels / deviceHeight);
    } else if (deviceWidth < storedWidth) {
      deviceWidth = storedWidth;
      deviceHeight = std::floor(kDevicePixels / deviceWidth);
    }
  }
  const auto logical = [ratio](double device) {
    return static_cast<int>(std::clamp(std::floor(device / ratio), 1.0, double(QWIDGETSIZE_MAX)));
  };
  return QSize(logical(deviceWidth), logical(deviceHeight));
}

bool FitsTheBudget(QSize size, double devicePixelRatio) {
  return DevicePixels(size.width(), devicePixelRatio) * DevicePixels(size.height(), devicePixelRatio) <= kDevicePixels;
}

double LargestFittingRatio(QSize size) {
  if (size.width() <= 0 || size.height() <= 0) return 0;
  // A first guess that ignores the rounding up of each side, hence the loop. For 1920 by 1080 it
  // is 28, giving 2.8.
  double tenths = std::floor(std::sqrt(kDevicePixels / (double(size.width()) * size.height())) * 10);
  while (tenths > 0 && !FitsTheBudget(size, tenths / 10)) --tenths;
  return tenths / 10;
}
