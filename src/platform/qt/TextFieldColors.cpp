#include "platform/qt/TextFieldColors.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>

#include "platform/qt/ColorMapping.h"

void ApplyTextFieldColors(QWidget* widget, TColor textColor, TColor background) {
  if (!widget) return;
  const QPalette inherited = widget->parentWidget() ? widget->parentWidget()->palette() : QApplication::palette();
  QPalette own;
  if (textColor != clWindowText) own.setColor(QPalette::Text, ToQColor(textColor, inherited));
  if (background != clWindow) own.setColor(QPalette::Base, ToQColor(background, inherited));
  // Selected text as everywhere else: the mapped pair, which differs from
  // the theme's only where the theme's pair does not read.
  const QColor highlight = ToQColor(clHighlight, inherited), highlightText = ToQColor(clHighlightText, inherited);
  if (highlight != inherited.color(QPalette::Highlight)) own.setColor(QPalette::Highlight, highlight);
  if (highlightText != inherited.color(QPalette::HighlightedText)) own.setColor(QPalette::HighlightedText, highlightText);
  widget->setPalette(own);
}
