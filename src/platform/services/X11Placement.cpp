/*
 * Moves, resizes and measures a window in whole device pixels by talking to the X server over Qt's
 * own connection. Requests to change a window are sent without waiting for an answer, while
 * property reads wait for their replies. Where there is no connection or no usable property, the
 * measuring functions fall back on Qt's logical figures times the ratio. Functions that may meet a
 * window not yet created test for that first, because asking for its id would create it.
 */
#include "platform/services/X11Placement.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Null without an application object or when Qt runs on a platform other than X11.
xcb_connection_t* Connection() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->connection() : nullptr;
}

void Configure(const QWidget& window, uint16_t mask, int first, int second) {
  xcb_connection_t* connection = Connection();
  if (!connection) return;
  // The server takes the values in the order of the mask's bits, lowest first: x before y, width
  // before height. A negative position keeps its bits through the cast.
  const uint32_t values[] = {static_cast<uint32_t>(first), static_cast<uint32_t>(second)};
  xcb_configure_window(connection, static_cast<xcb_window_t>(window.winId()), mask, values);
  // Without the flush the request could wait in xcb's buffer until something else is sent.
  xcb_flush(connection);
}

int Scaled(int logical, double ratio) { return static_cast<int>(std::lround(logical * ratio)); }

// Up to count 32-bit values of a CARDINAL property; none when it is not set.
std::vector<uint32_t> CardinalProperty(xcb_connection_t* connection, xcb_window_t window, const char* name,
                                       uint32_t count) {
  std::vector<uint32_t> values;
  // The name is looked up without being created, so an unknown one gives no atom and the result
  // stays empty.
  xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
      connection, xcb_intern_atom(connection, 1, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
  if (atom && atom->atom != XCB_ATOM_NONE) {
    xcb_get_property_reply_t* property = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, atom->atom, XCB_ATOM_CARDINAL, 0, count), nullptr);
    // An unset property has format 0. One of another type comes back without data, so it also
    // gives no values. The length is in bytes, hence the division by 4.
    if (property && property->format == 32) {
      const auto* data = static_cast<const uint32_t*>(xcb_get_property_value(property));
      values.assign(data, data + xcb_get_property_value_length(property) / 4);
    }
    std::free(property);
  }
  std::free(atom);
  return values;
}

}  // namespace

bool PlacedInDevicePixels(const QWidget& window) {
  return QGuiApplication::platformName() == QLatin1String("xcb") && window.devicePixelRatioF() != 1.0;
}

void MoveInDevicePixels(QWidget& window, QPoint device) {
  const double ratio = window.devicePixelRatioF();
  // Qt's idea of the place, near enough for what it derives from it.
  window.move(static_cast<int>(std::lround(device.x() / ratio)), static_cast<int>(std::lround(device.y() / ratio)));
  // This has to follow Qt's move, which would otherwise overwrite the exact place. At ratio 2 a
  // device x of 101 becomes 51 for Qt, which means 102; this request then puts the window at 101.
  if (window.testAttribute(Qt::WA_WState_Created)) ConfigurePlace(window, device);
}

void ConfigurePlace(QWidget& window, QPoint device) {
  Configure(window, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, device.x(), device.y());
}

void ResizeInDevicePixels(QWidget& window, QSize device) {
  if (!window.testAttribute(Qt::WA_WState_Created)) {
    const double ratio = window.devicePixelRatioF();
    window.resize(static_cast<int>(std::lround(device.width() / ratio)),
                  static_cast<int>(std::lround(device.height() / ratio)));
    return;
  }
  // The X server refuses a width or height of 0, so each side is at least 1. Qt is not told here;
  // it learns the new size from the server's event.
  Configure(window, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, std::max(1, device.width()),
            std::max(1, device.height()));
}

QSize ToDevicePixels(QSize logical, double ratio) {
  return QSize(Scaled(logical.width(), ratio), Scaled(logical.height(), ratio));
}

QMargins DeviceFrameExtents(const QWidget& window) {
  const double ratio = window.devicePixelRatioF();
  const QMargins qt(Scaled(window.geometry().left() - window.frameGeometry().left(), ratio),
                    Scaled(window.geometry().top() - window.frameGeometry().top(), ratio),
                    Scaled(window.frameGeometry().right() - window.geometry().right(), ratio),
                    Scaled(window.frameGeometry().bottom() - window.geometry().bottom(), ratio));
  xcb_connection_t* connection = Connection();
  if (!connection || !window.testAttribute(Qt::WA_WState_Created)) return qt;
  // The property lists left, right, top, bottom but QMargins takes left, top, right, bottom, so
  // the middle two change places below.
  const std::vector<uint32_t> extents =
      CardinalProperty(connection, static_cast<xcb_window_t>(window.winId()), "_NET_FRAME_EXTENTS", 4);
  if (extents.size() < 4) return qt;
  // left, right, top, bottom
  return QMargins(static_cast<int>(extents[0]), static_cast<int>(extents[2]), static_cast<int>(extents[1]),
                  static_cast<int>(extents[3]));
}

QPoint InsideTheArea(QRect outer, QRect available) {
  // The far edge is applied first and the near edge last, so the near edge wins when the length is
  // too great. In an area from 0 to 1000, a length of 300 starting at 900 moves to 700, and a
  // length of 1200 starts at 0. The 64-bit sums cannot overflow.
  const auto inside = [](qint64 start, qint64 length, qint64 first, qint64 areaLength) {
    return static_cast<int>(std::max(first, std::min(start, first + areaLength - length)));
  };
  if (available.isEmpty()) return outer.topLeft();
  return {inside(outer.x(), outer.width(), available.x(), available.width()),
          inside(outer.y(), outer.height(), available.y(), available.height())};
}

QRect AvailableDeviceArea(const QWidget& window) {
  const QScreen* screen = window.screen();
  if (!screen) return {};
  const double ratio = window.devicePixelRatioF();
  const QRect logical = screen->availableGeometry();
  const QRect scaled(Scaled(logical.x(), ratio), Scaled(logical.y(), ratio), Scaled(logical.width(), ratio),
                     Scaled(logical.height(), ratio));
  // On one screen at a scale, the X server's own figures: a logical size
  // times the ratio can miss the device size by a pixel. At 1 Qt's are exact.
  xcb_connection_t* connection = Connection();
  // With several screens the root window spans them all, so its size would not be this screen's.
  // As an example of the missed pixel, a logical width of 911 at 1.5 gives 1367 for a device width
  // of 1366.
  if (ratio == 1.0 || !connection || QGuiApplication::screens().size() != 1) return scaled;
  const xcb_screen_t* root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
  if (!root) return scaled;
  QRect area(0, 0, root->width_in_pixels, root->height_in_pixels);
  // The window manager's work area, when it names one (without panels it is
  // the whole screen).
  const std::vector<uint32_t> work = CardinalProperty(connection, root->root, "_NET_WORKAREA", 4);
  // The property holds x, y, width and height for each desktop, and only the first desktop's are
  // read. Intersecting keeps the result within the root window.
  if (work.size() == 4)
    area &= QRect(static_cast<int>(work[0]), static_cast<int>(work[1]), static_cast<int>(work[2]),
                  static_cast<int>(work[3]));
  return area.isEmpty() ? scaled : area;
}
