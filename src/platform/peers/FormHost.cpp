#include "platform/peers/FormHost.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QResizeEvent>
#include <QShowEvent>

#include "platform/services/ColorMapping.h"
#include "platform/services/WindowBound.h"
#include "platform/services/X11Placement.h"

void FormHost::Bound() {
  QScreen* now = screen();
  const QSize stored = formEvents ? formEvents->StoredBounds().size() : QSize();
  boundRatio_ = devicePixelRatioF();
  setMaximumSize(WindowBound(boundRatio_, now ? now->geometry().size() : QSize(), stored));
  if (now == watched_) return;
  // The same screen may change its density, and with it the ratio; the
  // ratio is read once Qt has taken the change in.
  disconnect(densityWatch_);
  watched_ = now;
  if (now)
    densityWatch_ = connect(
        now, &QScreen::logicalDotsPerInchChanged, this, [this] { Bound(); }, Qt::QueuedConnection);
}

void FormHost::Place() {
  if (!formEvents) return;
  const QRect stored = formEvents->StoredBounds();
  if (QGuiApplication::platformName() != QLatin1String("xcb")) {
    move(stored.topLeft());
    return;
  }
  const QRect outer(stored.topLeft(), ToDevicePixels(stored.size(), devicePixelRatioF()));
  const QPoint device = InsideTheArea(outer, AvailableDeviceArea(*this));
  if (!PlacedInDevicePixels(*this)) {
    move(device);
    return;
  }
  MoveInDevicePixels(*this, device);
  devicePlace_ = device;
}

bool FormHost::event(QEvent* event) {
  // Another screen may have another device pixel ratio.
  if (event->type() == QEvent::ScreenChangeInternal) Bound();
  return WinControlHost::event(event);
}

void FormHost::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (devicePixelRatioF() != boundRatio_) Bound();
  // Without a window manager nothing holds a resize request from another
  // program to the maximum size. A maximised or full-screen window is the
  // window manager's to size: it honours the maximum when it maximises,
  // and answering it with another size would start a tug of war.
  if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) return;
  // Qt's own resize, which takes hold at once: the X server's answer would
  // come after a paint at the size asked for.
  if (width() > maximumWidth() || height() > maximumHeight()) resize(size().boundedTo(maximumSize()));
}

void FormHost::closeEvent(QCloseEvent* event) {
  QWidget::closeEvent(event);
  if (formEvents) Guarded([&] { formEvents->Closed(); });
}

void FormHost::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  Bound();  // the window now has its screen and so its ratio
  // Made but not yet mapped: the X server takes the exact place now. Qt
  // may still move the window as it maps it (a place given before the
  // window existed is kept as the frame's once Qt knows the frame, at Qt's
  // rounding): the place again, once the window is mapped.
  if (!event->spontaneous() && devicePlace_ && PlacedInDevicePixels(*this)) {
    const QPoint place = *devicePlace_;
    devicePlace_.reset();
    ConfigurePlace(*this, place);
    QMetaObject::invokeMethod(
        this,
        [this, place] {
          if (PlacedInDevicePixels(*this)) ConfigurePlace(*this, place);
        },
        Qt::QueuedConnection);
  }
  if (formEvents && !event->spontaneous()) Guarded([&] { formEvents->Shown(); });
}

void FormHost::paintEvent(QPaintEvent*) {
  // Mapped at paint time, so the window follows palette changes.
  if (formEvents) QPainter(this).fillRect(rect(), ToQColor(formEvents->Color(), palette()));
}

void FormHost::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  // The window manager reports its frame late; keep the outer size.
  if (formEvents) Guarded([&] { formEvents->Moved(); });
}
