#pragma once
// Whole palettes as desktop themes hand them to Qt programs: the stock light
// one and others whose pairs of text and background are known to be weak.

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

struct ThemePalette {
  std::string name;
  std::function<QPalette()> make;  // made once the application exists
};

inline QPalette MakePalette(QColor window, QColor windowText, QColor base, QColor text, QColor button,
                            QColor buttonText, QColor highlight, QColor highlightedText) {
  QPalette p(windowText, button, button.lighter(130), button.darker(160), button.darker(120), text,
             QColor(255, 80, 80), base, window);
  p.setColor(QPalette::ButtonText, buttonText);
  p.setColor(QPalette::Highlight, highlight);
  p.setColor(QPalette::HighlightedText, highlightedText);
  p.setColor(QPalette::AlternateBase, base.lighter(110));
  p.setColor(QPalette::PlaceholderText, QColor(128, 128, 128));
  for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    p.setColor(QPalette::Disabled, role, QColor(128, 128, 128));
  return p;
}

inline std::vector<ThemePalette> ThemePalettes() {
  return {
      // What Qt programs get where the desktop's theme supplies nothing; its
      // selection (white on a mid blue) reads at 3.7:1.
      {"stock_light", [] { return QApplication::style()->standardPalette(); }},
      // A neutral dark theme; white on its blue selection reads at 4.0:1.
      {"dark_neutral", [] {
         return MakePalette(QColor(53, 53, 53), Qt::white, QColor(35, 35, 35), Qt::white, QColor(53, 53, 53), Qt::white,
                            QColor(42, 130, 218), Qt::white);
       }},
      // A cool dark theme with a bright accent: its selection reads at 2.4:1.
      {"dark_bright_accent", [] {
         return MakePalette(QColor(42, 46, 50), QColor(252, 252, 252), QColor(27, 30, 32), QColor(252, 252, 252),
                            QColor(49, 54, 59), QColor(252, 252, 252), QColor(61, 174, 233), QColor(252, 252, 252));
       }},
      // A light theme with dark button faces: button text is light, but the
      // tab strip is drawn on the window colour.
      {"light_dark_buttons", [] {
         return MakePalette(QColor(240, 240, 240), QColor(20, 20, 20), Qt::white, QColor(20, 20, 20),
                            QColor(60, 60, 60), QColor(245, 245, 245), QColor(0, 90, 160), Qt::white);
       }},
      // A light theme that dims every text of an inactive window to a grey
      // that reads at 2.9:1 on its base, as some desktop styles do.
      {"dimming_light", [] {
         QPalette p = MakePalette(QColor(246, 245, 244), QColor(46, 52, 54), Qt::white, QColor(46, 52, 54),
                                  QColor(246, 245, 244), QColor(46, 52, 54), QColor(21, 83, 158), Qt::white);
         for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
           p.setColor(QPalette::Inactive, role, QColor(146, 149, 149));
         p.setColor(QPalette::Inactive, QPalette::Base, QColor(252, 252, 252));
         return p;
       }},
  };
}

// Test names and failure messages show the theme by name.
inline void PrintTo(const ThemePalette& theme, std::ostream* out) { *out << theme.name; }
