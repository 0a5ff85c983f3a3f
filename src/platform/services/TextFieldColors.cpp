#include "platform/services/TextFieldColors.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>

#include "platform/services/ColorMapping.h"
#include "platform/services/ReadableColors.h"

void ApplyTextFieldColors(QWidget* widget, TColor textColor, TColor background) {
  if (!widget) return;
  const QPalette inherited = widget->parentWidget() ? widget->parentWidget()->palette() : QApplication::palette();
  QPalette own;
  // Every group a person reads: the active window's and, while another
  // window is active, the inactive one's, which themes often dim below what
  // reads. Disabled fields keep the theme's look.
  for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
    const auto set = [&](QPalette::ColorRole role, const QColor& colour, bool chosen) {
      if (chosen || colour != inherited.color(group, role)) own.setColor(group, role, colour);
    };
    const QColor base = ToQColor(background, inherited, group);
    set(QPalette::Base, base, background != clWindow);
    set(QPalette::Text,
        textColor != clWindowText ? ToQColor(textColor, inherited, group) : FieldText(inherited, group, base),
        textColor != clWindowText);
    // Selected text as everywhere else: the mapped pair, which differs from
    // the theme's only where the theme's pair does not read.
    set(QPalette::Highlight, ToQColor(clHighlight, inherited, group), false);
    set(QPalette::HighlightedText, ToQColor(clHighlightText, inherited, group), false);
  }
  // A chosen colour holds in a disabled field too, as it always has.
  if (textColor != clWindowText)
    own.setColor(QPalette::Disabled, QPalette::Text, ToQColor(textColor, inherited, QPalette::Active));
  if (background != clWindow)
    own.setColor(QPalette::Disabled, QPalette::Base, ToQColor(background, inherited, QPalette::Active));
  widget->setPalette(own);
}

void ApplyTextFieldMenuColors(QWidget* menu) {
  if (!menu) return;
  const QPalette inherited = QApplication::palette(menu);
  QPalette own;
  for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
    const auto set = [&](QPalette::ColorRole role, const QColor& colour) {
      if (colour != inherited.color(group, role)) own.setColor(group, role, colour);
    };
    // Styles draw a menu's items in one of the text roles on the window or
    // the base colour; each is kept readable on both.
    const std::initializer_list<QColor> faces = {inherited.color(group, QPalette::Window),
                                                 inherited.color(group, QPalette::Base)};
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
      set(role, ReadableText(inherited.color(group, role), faces));
    set(QPalette::Highlight, ToQColor(clHighlight, inherited, group));
    set(QPalette::HighlightedText, ToQColor(clHighlightText, inherited, group));
  }
  menu->setPalette(own);
}
