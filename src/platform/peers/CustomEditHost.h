#pragma once
// Platform-internal: the line edit behind a text field. It passes the user's
// changes of the text to the field, and remaps the field's colours when the
// inherited palette changes (a dark desktop theme). Shift+F10 opens its
// context menu, as the menu key does; opened from the keyboard, the menu
// starts on its first item, which assistive technology then announces.

#include <QFont>
#include <QImage>
#include <QLineEdit>
#include <QMargins>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStyleOptionFrame>
#include <memory>
#include <vector>

#include "platform/peers/WinControlHost.h"

// What a text field's peer hands back to the field beside keys and focus.
class EditEvents {
 public:
  virtual ~EditEvents() = default;

  // The user changed the text (typing, pasting, an assistive tool); also
  // called for a write from code, which the field tells apart itself.
  virtual void Edited() = 0;
  // The palette the widget inherits changed: the field's colours are to be
  // mapped again.
  virtual void PaletteChanged() = 0;
};

class CustomEditHost : public WinControlHost<QLineEdit> {
 public:
  CustomEditHost();

  // Set by the field as it is made, cut with the key and focus events.
  std::unique_ptr<EditEvents> editEvents;
  void CutEvents() override {
    editEvents.reset();
    WinControlHost::CutEvents();
  }

  // setText, repainting the widget less its text margins: whatever lies in
  // them (the year field's buttons) does not depend on the text.
  void ReplaceText(const QString& text);

 protected:
  bool event(QEvent* event) override;
  void changeEvent(QEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  // Everything that decides what the line edit draws over its text's
  // rectangle while it shows a text that fits, with no cursor or selection.
  struct Look {
    QString text;
    QFont font;
    QSize size;
    QRect inside;  // the text's rectangle: the clip the line edit draws its text in
    int state = 0;
    qint64 palette = 0;  // its cache key
    int lineWidth = 0;
    int features = 0;
    int alignment = 0;
    Qt::LayoutDirection direction = Qt::LeftToRight;
    const QStyle* style = nullptr;
    bool operator==(const Look& other) const;
  };
  // A look shown before, and the picture of the text's rectangle as the
  // line edit drew it.
  struct Kept {
    Look look;
    QImage picture;      // null until kept, or where it cannot be (the panel lets through what lies beneath)
    bool tried = false;  // whether keeping it was tried
  };
  static constexpr std::size_t kMostKept = 8;  // looks remembered: a week's names, and one more

  // The look now, from the style option the paint draws the panel with.
  Look LookOf(const QStyleOptionFrame& panel) const;
  // Whether the look's text fits the field and starts at its left edge,
  // where the line edit then scrolls.
  bool FitsFromStart(const Look& look) const;
  // Whether nothing but the look decides the paint: false while the field
  // has the focus, a selection or a drag over it, masks its text, or is
  // drawn by a style that may animate it.
  bool Steady() const;
  Kept* FindKept(const Look& look);
  // The kept picture over the style's panel, as the line edit would draw;
  // false where the painter cannot take it unchanged.
  bool DrawKept(const Kept& kept, const QStyleOptionFrame& panel);
  // Keeps what the paint just drew over the text's rectangle.
  void Keep(Kept& kept, const QStyleOptionFrame& panel);

  friend class CustomEditHostTestAccess;

  bool applying_ = false;
  bool dragging_ = false;
  int keptDraws_ = 0;  // paints drawn from a kept picture
  // Qt's line edit keeps its horizontal scroll from its last paint, and
  // maps clicks by it: a kept picture stands in for its paint only while
  // that scroll is at the start.
  bool scrolledHome_ = true;
  std::vector<Kept> kept_;  // oldest first
};
