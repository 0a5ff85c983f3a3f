#pragma once
// Platform-internal: the desktop's widget style, with the focus frame of
// text fields drawn so that it stands out at 3:1 from the field and the
// face around it whatever the palette (the stock style draws it in a dimmed
// selection colour that all but vanishes on a dark field).

#include <QProxyStyle>

class ReadableStyle : public QProxyStyle {
 public:
  // Over a new instance of the style named key.
  explicit ReadableStyle(const QString& key) : QProxyStyle(key) {}

  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;

 private:
  mutable bool drawingPanel_ = false;  // while a text field's panel is drawn to be kept
};

// Whether style draws a text field's panel from its option alone, the same
// pixels every time: the stock style under ours does (another may animate
// it, or follow the mouse).
bool SteadyFieldPanels(const QStyle* style);
