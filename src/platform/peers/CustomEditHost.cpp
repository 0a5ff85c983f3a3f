#include "platform/peers/CustomEditHost.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTimer>
#include <algorithm>

#include "platform/services/DevicePixels.h"
#include "platform/services/DisplayChanges.h"
#include "platform/services/ReadableStyle.h"
#include "platform/services/TextFieldColors.h"
#include "platform/services/TextMetrics.h"

CustomEditHost::CustomEditHost() {
  connect(this, &QLineEdit::textChanged, this, [this] {
    if (editEvents) editEvents->Edited();
  });
  // The same font may draw otherwise once the fonts or screens change.
  DropOnDisplayChanges(*this, [this] { kept_.clear(); });
}

// The line edit asks for its whole widget to be repainted when its text
// changes, and with it every child widget over it: the year field's spin
// buttons, in the margin beside its text, were drawn again for each step.
// Its requests are held off while the text is replaced, and only the part
// within the margins is asked for instead: whatever setText changes (the
// text, the selection, the cursor) is drawn there. Without margins that is
// the line edit's own request; updates held off from outside stay so.
void CustomEditHost::ReplaceText(const QString& text) {
  if (textMargins().isNull() || testAttribute(Qt::WA_UpdatesDisabled)) {
    setText(text);
    return;
  }
  const QString before = this->text();
  const int cursor = cursorPosition();
  const bool selected = hasSelectedText();
  // Nothing that setText calls out to throws: the field's handlers run
  // guarded, after the write.
  setAttribute(Qt::WA_UpdatesDisabled, true);
  setText(text);
  setAttribute(Qt::WA_UpdatesDisabled, false);
  // Unchanged, nothing is drawn again, as setText itself draws nothing
  // then; with the focus, a composition it cancelled may have gone.
  if (!hasFocus() && this->text() == before && cursorPosition() == cursor && hasSelectedText() == selected) return;
  update(rect().marginsRemoved(textMargins()));
}

bool CustomEditHost::Look::operator==(const Look& other) const {
  return size == other.size && inside == other.inside && state == other.state && palette == other.palette &&
         lineWidth == other.lineWidth && features == other.features && alignment == other.alignment &&
         direction == other.direction && style == other.style && text == other.text && font == other.font;
}

// A field's paint is its style's panel and its text; the text costs most,
// shaped to be measured for its height and drawn glyph by glyph, and the
// weekday field shows one of seven words. While nothing else can show (no
// cursor, selection or scrolled text), the rectangle the line edit draws
// its text in is copied from the picture kept of that look instead, over
// the panel drawn as always.
void CustomEditHost::paintEvent(QPaintEvent* event) {
  QStyleOptionFrame panel;
  initStyleOption(&panel);
  const Look look = LookOf(panel);
  const bool steady = Steady();
  Kept* kept = steady ? FindKept(look) : nullptr;
  if (kept && !kept->picture.isNull() && scrolledHome_ && DrawKept(*kept, panel)) return;
  QLineEdit::paintEvent(event);
  // Measured, and kept, only once a look shows again: most texts a field
  // shows (as it is typed into) it shows once.
  scrolledHome_ = kept && FitsFromStart(look);
  if (!steady) return;
  if (!kept) {
    if (kept_.size() >= kMostKept) kept_.erase(kept_.begin());
    kept_.push_back({look, {}, false});
  } else if (!kept->tried && scrolledHome_) {
    Keep(*kept, panel);
  }
}

CustomEditHost::Look CustomEditHost::LookOf(const QStyleOptionFrame& panel) const {
  Look look;
  look.text = text();
  look.font = font();
  look.size = size();
  look.inside = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this).marginsRemoved(textMargins());
  look.state = static_cast<int>(panel.state);
  look.palette = panel.palette.cacheKey();
  look.lineWidth = panel.lineWidth;
  look.features = static_cast<int>(panel.features);
  look.alignment = static_cast<int>(alignment());
  look.direction = panel.direction;
  look.style = style();
  return look;
}

bool CustomEditHost::FitsFromStart(const Look& look) const {
  if (look.text.isEmpty() || look.direction != Qt::LeftToRight || look.text.isRightToLeft()) return false;
  const Qt::Alignment horizontal = Qt::Alignment(look.alignment) & Qt::AlignHorizontal_Mask & ~Qt::AlignAbsolute;
  if (horizontal != Qt::AlignLeft) return false;
  // The line edit's test is its layout's width, rounded, and a pixel, within
  // its rectangle less a margin of two on each side; two pixels more to
  // spare, as this width is laid out apart.
  constexpr int kMargins = 2 * 2, kSpare = 2;
  return TextAdvance(look.font, look.text) + 1 + kSpare <= look.inside.width() - kMargins;
}

bool CustomEditHost::Steady() const {
  return !hasFocus() && !hasSelectedText() && !dragging_ && echoMode() == QLineEdit::Normal && inputMask().isEmpty() &&
         !isClearButtonEnabled() && actions().isEmpty() && !graphicsEffect() && SteadyFieldPanels(style());
}

CustomEditHost::Kept* CustomEditHost::FindKept(const Look& look) {
  for (Kept& kept : kept_)
    if (kept.look == look) return &kept;
  return nullptr;
}

bool CustomEditHost::DrawKept(const Kept& kept, const QStyleOptionFrame& panel) {
  QPainter painter(this);
  const std::optional<DevicePlace> place = PlaceOnDevice(painter, kept.look.inside);
  if (!place || place->ratio != kept.picture.devicePixelRatio() || place->image->format() != kept.picture.format())
    return false;
  style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
  painter.drawImage(kept.look.inside.topLeft(), kept.picture);
  ++keptDraws_;
  return true;
}

void CustomEditHost::Keep(Kept& kept, const QStyleOptionFrame& panel) {
  const Look& look = kept.look;
  QPainter painter(this);
  const std::optional<DevicePlace> place = PlaceOnDevice(painter, look.inside);
  if (!place || !WhollyShown(painter, look.inside, place->pixels)) return;
  painter.end();
  kept.tried = true;
  // The text is drawn over the panel: only where the panel alone decides
  // every pixel of the rectangle does the picture not hold what lay
  // beneath it. Drawn over black and over white, the two must agree.
  const qreal ratio = place->ratio;
  const QRectF inside(look.inside.x() * ratio, look.inside.y() * ratio, look.inside.width() * ratio,
                      look.inside.height() * ratio);
  const QRect pixels = inside.toRect();
  if (QRectF(pixels) == inside) {
    QImage over[2];
    for (int i = 0; i < 2; ++i) {
      over[i] = QImage(pixels.right() + 1, pixels.bottom() + 1, place->image->format());
      over[i].setDevicePixelRatio(ratio);
      over[i].fill(i == 0 ? Qt::black : Qt::white);
      QPainter into(&over[i]);
      style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &into, this);
    }
    if (over[0].copy(pixels) == over[1].copy(pixels)) {
      kept.picture = place->image->copy(place->pixels);
      kept.picture.setDevicePixelRatio(ratio);
    }
  }
}

// Before any key handler: a field derived from this one answers keys of its
// own, and Qt turns only the menu key into a request for the menu.
bool CustomEditHost::event(QEvent* event) {
  // A drag over the field shows the cursor where the text would drop.
  if (event->type() == QEvent::DragEnter) dragging_ = true;
  if (event->type() == QEvent::DragLeave || event->type() == QEvent::Drop) dragging_ = false;
  if (event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<const QKeyEvent*>(event);
    if (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier) {
      const QPoint at = cursorRect().center();
      QContextMenuEvent request(QContextMenuEvent::Keyboard, at, mapToGlobal(at), key->modifiers());
      QCoreApplication::sendEvent(this, &request);
      event->accept();
      return true;
    }
  }
  return WinControlHost::event(event);
}

namespace {

// Makes a menu's first item that can be chosen its current one, after the
// window activation that opening a popup brings: assistive technology is
// told of the activation first, so the item is what a screen reader speaks
// last. A platform that activates nothing gets the item a moment later.
class StartOnFirstItem : public QObject {
 public:
  static void Attach(QMenu* menu) {
    auto* start = new StartOnFirstItem(menu);
    QCoreApplication::instance()->installEventFilter(start);
    QTimer::singleShot(kLatest, start, &StartOnFirstItem::Select);
  }

  // Seen before the activation reaches anyone else; queued, the item
  // follows whatever they make of it.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::WindowActivate)
      QMetaObject::invokeMethod(this, &StartOnFirstItem::Select, Qt::QueuedConnection);
    return false;
  }

 private:
  static constexpr int kLatest = 300;  // ms

  explicit StartOnFirstItem(QMenu* menu) : QObject(menu), menu_(menu) {}

  // By the menu's own key for its next item, so that the menu keeps the
  // item as it keeps one the user chose: closed again, it hands the focus
  // back to the field as it does then, and a reader follows.
  void Select() {
    if (done_) return;
    done_ = true;
    QCoreApplication::instance()->removeEventFilter(this);
    deleteLater();
    if (menu_->activeAction() || !menu_->isVisible()) return;  // the user was quicker
    QKeyEvent next(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QCoreApplication::sendEvent(menu_, &next);
  }

  QMenu* menu_;
  bool done_ = false;
};

}  // namespace

// Qt's own menu, opened as Qt opens it; only the first item is made current
// when the keyboard asked, as desktop menus opened by a key do.
void CustomEditHost::contextMenuEvent(QContextMenuEvent* event) {
  QMenu* menu = createStandardContextMenu();
  if (!menu) return;
  ApplyTextFieldMenuColors(menu);
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(event->globalPos());
  if (event->reason() == QContextMenuEvent::Keyboard) StartOnFirstItem::Attach(menu);
}

void CustomEditHost::changeEvent(QEvent* event) {
  WinControlHost::changeEvent(event);
  // Pictures of the old look would only take room; a new style may even
  // stand where the old one did.
  if (event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange ||
      event->type() == QEvent::PaletteChange)
    kept_.clear();
  if (event->type() != QEvent::PaletteChange || applying_ || !editEvents) return;
  // Setting the palette raises a change of its own.
  applying_ = true;
  Guarded([&] { editEvents->PaletteChanged(); });
  applying_ = false;
}
