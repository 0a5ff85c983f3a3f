#include "platform/qt/WindowBound.h"

#include <QWidget>
#include <algorithm>
#include <cmath>

QSize WindowBound(qreal devicePixelRatio, QSize screen, QSize stored) {
  const double ratio = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
  const double aspect = screen.width() > 0 && screen.height() > 0 ? double(screen.width()) / screen.height() : 1.0;
  // In device pixels first: Qt sizes the picture by rounding the logical
  // size times the ratio, which never passes a whole device size.
  const double devicePixels = double(kWindowPictureBudget / 4);
  const double deviceWidth = std::max(1.0, std::floor(std::sqrt(devicePixels * aspect)));
  const double deviceHeight = std::max(1.0, std::floor(devicePixels / deviceWidth));
  const auto logical = [ratio](double device) {
    return static_cast<int>(std::clamp(std::floor(device / ratio), 1.0, double(QWIDGETSIZE_MAX)));
  };
  return QSize(logical(deviceWidth), logical(deviceHeight)).expandedTo(stored);
}
