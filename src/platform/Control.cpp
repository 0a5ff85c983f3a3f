/*
 * Keeps a control's place, visibility, font and colour in its own fields and passes each change on
 * to a Qt widget. The fields outlive the widget: once it is destroyed its pointer is null, so
 * setters still store values but skip Qt. SetParent applies the stored geometry and visibility
 * again, and may take over the parent's font.
 */
#include "platform/Control.h"

#include <QPalette>
#include <QWidget>

#include "platform/peers/ControlWidgets.h"
#include "platform/services/ColorMapping.h"
#include "platform/services/FontMapping.h"

QWidget* WidgetOf(const TControl& control) { return WidgetPart(control).widget; }

TControl::TControl(TComponent* owner, const TControlWidget& widget)
    : TComponent(owner), widget_(std::make_unique<TControlWidget>(widget)) {
  // Qt may destroy the widget first, as a child of another widget; the null pointer then keeps the
  // destructor from deleting it twice.
  QObject::connect(widget_->widget, &QObject::destroyed, [this] { widget_->widget = nullptr; });
  widget_->widget->setFont(ToQFont(font_));
}

TControl::~TControl() {
  // Owned controls go first: their widgets may be children of ours.
  DestroyComponents();
  if (parent_) parent_->RemoveControl(*this);
  // The widget's going clears widget_ through the connection made above,
  // while this control still stands; every other receiver of its destroyed
  // signal (Qt's cache of accessible interfaces among them) must hear it too.
  delete widget_->widget;
}

void TControlParent::NotifyParentFont(TControl& child, const TFont& font) { child.ParentFontChanged(font); }

// Clears only the child's link, so its destructor will not call RemoveControl on this parent.
void TControlParent::Orphan(TControl& child) { child.parent_ = nullptr; }

void TControl::SetParent(TControlParent* parent) {
  if (parent == parent_) return;
  if (parent_) parent_->RemoveControl(*this);
  parent_ = parent;
  if (parent_) parent_->InsertControl(*this);
  QWidget* widget = widget_->widget;
  if (!widget) return;
  // Qt hides a widget when its parent changes, hence the setVisible below. Without a parent it
  // stays hidden.
  widget->setParent(parent_ ? parent_->WidgetForChildren().widget : nullptr);
  widget->setGeometry(left_, top_, width_, height_);
  if (parent_ && parentFont_) ParentFontChanged(parent_->FontForChildren());
  if (parent_) widget->setVisible(visible_);
}

void TControl::SetBounds(int left, int top, int width, int height) {
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  if (widget_->widget) widget_->widget->setGeometry(left, top, width, height);
}

void TControl::SetVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  // Showing a widget that has no parent would open it as a window of its own; visible_ waits for
  // SetParent instead.
  if (widget_->widget && (parent_ || !visible)) widget_->widget->setVisible(visible);
}

void TControl::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  if (widget_->widget) widget_->widget->setEnabled(enabled);
}

void TControl::SetFont(const TFont& font) {
  // Cleared even when the font is equal, so that later changes of the parent's font no longer
  // reach this control.
  parentFont_ = false;
  if (font == font_) return;
  font_ = font;
  FontChanged();
}

void TControl::SetParentFont(bool parentFont) {
  if (parentFont == parentFont_) return;
  parentFont_ = parentFont;
  // Switching off keeps the current font; switching on without a parent takes effect in SetParent.
  if (parentFont_ && parent_) ParentFontChanged(parent_->FontForChildren());
}

void TControl::ParentFontChanged(const TFont& font) {
  if (!parentFont_ || font == font_) return;
  font_ = font;
  FontChanged();
}

void TControl::SetColor(TColor color) {
  if (color == color_) return;
  color_ = color;
  ColorChanged();
}

void TControl::Invalidate() {
  if (widget_->widget) widget_->widget->update();
}

void TControl::Repaint() {
  // Paints before returning, whereas update in Invalidate waits for the event loop and merges
  // requests.
  if (widget_->widget) widget_->widget->repaint();
}

void TControl::Click() {
  if (OnClick) OnClick(this);
}

void TControl::DblClick() {
  if (OnDblClick) OnDblClick(this);
}

void TControl::FontChanged() {
  if (!widget_->widget) return;
  widget_->widget->setFont(ToQFont(font_));
  // The default text colour follows the palette; only a chosen one is set.
  QPalette palette = widget_->widget->palette();
  if (font_.Color == clWindowText) {
    palette.setBrush(QPalette::WindowText, QPalette().brush(QPalette::WindowText));
    palette.setBrush(QPalette::Text, QPalette().brush(QPalette::Text));
    // With no role marked as set, the widget inherits its colours again, dropping any text colour
    // chosen earlier.
    palette.setResolveMask(0);
  } else {
    const QColor text = ToQColor(font_.Color, palette);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Text, text);
  }
  widget_->widget->setPalette(palette);
  widget_->widget->update();
}

void TControl::ColorChanged() {
  if (widget_->widget) widget_->widget->update();
}
