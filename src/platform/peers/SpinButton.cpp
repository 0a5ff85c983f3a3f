#include "platform/peers/SpinButton.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <algorithm>

#include "platform/Guard.h"
#include "platform/Services.h"
#include "platform/services/Bevel.h"
#include "platform/peers/ModalWindow.h"

namespace {

// The waits of the running application, which a test may change.
TRepeatDelays Delays() {
  const TServices* services = RunningServices();
  return services ? services->RepeatDelays() : TRepeatDelays{};
}

// Pixel rows of a centred arrow, so it stays crisp at any size.
void PaintArrow(QPainter& painter, const QRect& area, SpinButton::Direction direction, const QColor& color) {
  const bool up = direction == SpinButton::Direction::Up;
  const int half = std::max(1, std::min((area.width() - 8) / 2, area.height() - 5));
  const int rows = half + 1;
  const int cx = area.left() + area.width() / 2;
  const int top = area.top() + (area.height() - rows) / 2;
  for (int i = 0; i < rows; ++i) {
    const int spread = up ? i : rows - 1 - i;
    painter.fillRect(cx - spread, top + i, 2 * spread + 1, 1, color);
  }
}

}  // namespace

SpinButton::SpinButton(Direction direction, StepAction step, QWidget* parent)
    : QWidget(parent), direction_(direction), step_(std::move(step)) {
  setObjectName(direction == Direction::Up ? QStringLiteral("up") : QStringLiteral("down"));
  setFocusPolicy(Qt::NoFocus);
  setCursor(Qt::ArrowCursor);  // not the text cursor of the edit below
  connect(&timer_, &QTimer::timeout, this, [this] { Guarded([&] { Tick(); }); });
}

void SpinButton::paintEvent(QPaintEvent*) {
  Guarded([&] {
    QPainter painter(this);
    const QPalette& pal = palette();
    const QRect r = rect();
    painter.fillRect(r, pal.color(QPalette::Button));
    // A raised bevel, inverted while the button is down.
    const bool down = Down();
    const QColor outerLight = pal.color(down ? QPalette::Shadow : QPalette::Light);
    const QColor outerDark = pal.color(down ? QPalette::Light : QPalette::Shadow);
    const QColor innerLight = pal.color(down ? QPalette::Dark : QPalette::Midlight);
    const QColor innerDark = pal.color(down ? QPalette::Midlight : QPalette::Dark);
    PaintBevel(painter, r, outerLight, outerDark);
    PaintBevel(painter, r.adjusted(1, 1, -1, -1), innerLight, innerDark);
    const QColor arrow = pal.color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText);
    PaintArrow(painter, down ? r.translated(1, 1) : r, direction_, arrow);
  });
}

void SpinButton::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  event->accept();
  Guarded([&] { Press(); });
}

void SpinButton::mouseMoveEvent(QMouseEvent* event) {
  event->accept();
  if (!pressed_) return;
  const bool over = rect().contains(event->position().toPoint());
  if (over == over_) return;
  over_ = over;
  update();
}

void SpinButton::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
  event->accept();
  if (!pressed_) return;
  // Released over the button before any repeat: that is the click.
  const bool click = rect().contains(event->position().toPoint()) && !repeated_;
  EndHold();
  if (click) Fire();
}

void SpinButton::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::EnabledChange && !isEnabled()) EndHold();
}

void SpinButton::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  EndHold();
}

// Before a modal box, whatever holds the mouse is told that it lost it: the
// hold ends there, or the repeat would step behind the box, and the release
// it waits for would never come (a blocked window is sent no mouse events).
bool SpinButton::event(QEvent* event) {
  if (event->type() == QEvent::UngrabMouse) EndHold();
  return QWidget::event(event);
}

void SpinButton::Press() {
  QPointer<SpinButton> self(this);
  // The field takes the focus, as a click into it would.
  if (QWidget* field = parentWidget(); field && (field->focusPolicy() & Qt::ClickFocus))
    field->setFocus(Qt::MouseFocusReason);
  if (!self || !isEnabled() || !isVisible()) return;
  pressed_ = true;
  over_ = true;
  repeated_ = false;
  grabMouse();
  timer_.start(Delays().initialMs);
  update();
}

void SpinButton::Tick() {
  // A modal window came up without taking the mouse (it was not held here):
  // the release will not reach a blocked window either.
  if (!pressed_ || BlockedByModal(this)) {
    EndHold();
    return;
  }
  timer_.setInterval(Delays().intervalMs);
  if (!over_) return;  // dragged off: wait, as the button shows itself up
  repeated_ = true;
  Fire();
}

void SpinButton::Click() { Fire(); }

void SpinButton::Fire() {
  QPointer<SpinButton> self(this);
  if (!step_() && self) EndHold();
}

void SpinButton::EndHold() {
  timer_.stop();
  const bool wasDown = Down();
  pressed_ = false;
  over_ = false;
  if (QWidget::mouseGrabber() == this) releaseMouse();
  if (wasDown) update();
}
