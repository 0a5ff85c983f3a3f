#include "platform/peers/TabControlHost.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

TabControlHost::TabControlHost() {
  // Labels measure differently once other fonts are installed.
  connect(qApp, &QGuiApplication::fontDatabaseChanged, this, [this] {
    if (stripEvents) stripEvents->LabelsRemeasure();
  });
}

void TabControlHost::changeEvent(QEvent* event) {
  // Any change of the widget's font, set on it or passed down to it.
  if (event->type() == QEvent::FontChange && stripEvents) stripEvents->LabelsRemeasure();
  WinControlHost::changeEvent(event);
}

void TabControlHost::paintEvent(QPaintEvent* event) {
  if (!stripEvents) return;
  Guarded([&] {
    QPainter painter(this);
    stripEvents->Paint(painter, event->region());
  });
}

void TabControlHost::mousePressEvent(QMouseEvent* event) {
  if (!stripEvents || event->button() != Qt::LeftButton) {
    WinControlHost::mousePressEvent(event);
    return;
  }
  const QPoint at = event->position().toPoint();
  // Qt has already given the strip the focus, as for any press on it.
  Guarded([&] { stripEvents->LeftPress(at.x(), at.y()); });
}

void TabControlHost::keyPressEvent(QKeyEvent* event) {
  if (!hasFocus()) {
    event->ignore();
    return;
  }
  WinControlHost::keyPressEvent(event);
}

void TabControlHost::keyReleaseEvent(QKeyEvent* event) {
  if (!hasFocus()) {
    event->ignore();
    return;
  }
  WinControlHost::keyReleaseEvent(event);
}

void TabControlHost::focusInEvent(QFocusEvent* event) {
  WinControlHost::focusInEvent(event);
  update();
}

void TabControlHost::focusOutEvent(QFocusEvent* event) {
  WinControlHost::focusOutEvent(event);
  update();
}
