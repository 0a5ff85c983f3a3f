#include "platform/TabControl.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPen>
#include <algorithm>

#include "platform/services/Bevel.h"
#include "platform/services/ColorMapping.h"
#include "platform/peers/TabControlHost.h"
#include "platform/services/TextMetrics.h"
#include "platform/peers/ControlWidgets.h"

namespace {

constexpr int kMargin = 2;  // between the strip's edge and its tabs
constexpr int kPadX = 6;    // beside a tab's label
constexpr int kPadY = 4;    // above and below it
constexpr int kFrame = 2;   // the page area's frame, as its inset
constexpr int kAccent = 3;  // the bar that marks the selected tab

QRect ToQRect(const TRect& r) { return {r.Left, r.Top, r.Width(), r.Height()}; }

}  // namespace

// The strip's side of its peer's paint, press and font events.
class TabControlReceiver final : public TabStripEvents {
 public:
  explicit TabControlReceiver(TTabControl& strip) : strip_(strip) {}

  void LeftPress(int x, int y) override {
    const int index = strip_.IndexOfTabAt(x, y);
    if (index >= 0) strip_.SelectByUser(index);
  }
  void LabelsRemeasure() override { strip_.Rearrange(); }

  void Paint(QPainter& painter, const QRegion& shown) override {
    const TTabControl& strip = strip_;
    const QWidget& widget = *WidgetOf(strip);
    // Colours are looked up now, so a palette change recolours the strip.
    const QPalette& colours = widget.palette();
    const auto colour = [&colours](TColor c) { return ToQColor(c, colours); };
    const QColor light = colour(clBtnHighlight), shadow = colour(clBtnShadow);

    painter.fillRect(widget.rect(), colour(strip.Color()));
    const int pageTop = strip.PageTop();
    PaintBevel(painter, QRect(0, pageTop, widget.width(), widget.height() - pageTop), light, shadow);

    const QFont& labelFont = widget.font();
    const int labelAscent = QFontMetrics(labelFont).ascent();
    const TTabArrangement& arrangement = strip.Arrangement();
    painter.setClipRect(QRect(kMargin, 0, widget.width() - 2 * kMargin, pageTop));
    for (std::size_t i = 0; i < arrangement.tabs.size(); ++i) {
      const QRect box = ToQRect(arrangement.tabs[i]);
      if (!shown.intersects(box)) continue;  // nothing of it would show
      const bool selected = static_cast<int>(i) == strip.TabIndex();
      // The selected tab takes the colours of a page (window text on window)
      // and a bar of the selection colour: readable in any palette, and plain
      // to see with or without the focus. Its label keeps the strip's face,
      // so that the tabs stay put when the selection moves and the strip
      // loads and shapes in one face only.
      if (selected) {
        painter.fillRect(box, colour(clWindow));
        painter.fillRect(box.left() + 1, box.top() + 1, box.width() - 2, kAccent, colour(clHighlight));
      }
      PaintBevel(painter, box, light, shadow);

      const QString label = QString::fromStdString(strip.Tabs()[i]);
      const TTextBox text = MeasureLine(labelFont, label, painter.layoutDirection());
      const int textLeft = box.left() + (box.width() - text.width) / 2;
      const int textTop = box.top() + (box.height() - text.height) / 2;
      painter.setFont(labelFont);
      painter.setPen(colour(!widget.isEnabled() ? clGrayText : selected ? clWindowText : clBtnText));
      // Drawn from the layout its width was measured from, as the grid's
      // texts are: shaping a label costs more than drawing it.
      DrawLine(painter, QPoint(textLeft + text.originX, textTop + text.baseline - labelAscent), labelFont, label);

      if (selected && widget.hasFocus()) {
        painter.setPen(QPen(colour(clWindowText), 1, Qt::DotLine));
        painter.drawRect(box.adjusted(3, kAccent + 1, -4, -3));
      }
    }
  }

 private:
  TTabControl& strip_;
};

TTabControl::TTabControl(TComponent* owner) : TWinControl(owner, TControlWidget{new TabControlHost}) {
  static_cast<TabControlHost*>(WidgetOf(*this))->stripEvents = std::make_unique<TabControlReceiver>(*this);
}

std::string TTabControl::TabAccessibleName(int index) const {
  if (index < 0 || index >= static_cast<int>(tabs_.size())) return {};
  const auto at = static_cast<std::size_t>(index);
  if (at < tabAccessibleNames_.size() && !tabAccessibleNames_[at].empty()) return tabAccessibleNames_[at];
  return tabs_[at];
}

void TTabControl::SetTabs(std::vector<std::string> tabs) {
  tabs_ = std::move(tabs);
  tabAccessibleNames_.clear();  // they named the tabs that were
  Rearrange();
  Invalidate();
  if (tabIndex_ >= static_cast<int>(tabs_.size())) {
    tabIndex_ = -1;
    TabIndexChanged.Raise();
  }
}

void TTabControl::AddTab(std::string label) {
  tabs_.push_back(std::move(label));
  Rearrange();
  Invalidate();
}

void TTabControl::SetMultiLine(bool multiLine) {
  if (multiLine == multiLine_) return;
  multiLine_ = multiLine;
  Rearrange();
  Invalidate();
}

void TTabControl::SetTabIndex(int index) {
  if (index < -1 || index >= static_cast<int>(tabs_.size())) return;
  if (index == tabIndex_) return;
  Select(index);
}

void TTabControl::SelectByUser(int index) {
  if (index < 0 || index >= static_cast<int>(tabs_.size()) || index == tabIndex_) return;
  Select(index);
  Change();
}

void TTabControl::Select(int index) {
  const int before = tabIndex_;
  std::optional<std::vector<TRect>> placed;
  if (arrangement_) placed = arrangement_->tabs.tabs;
  tabIndex_ = index;
  Rearrange();  // a single row scrolls to bring the selected tab into view
  QWidget* widget = WidgetOf(*this);
  // Where no tab moved, only the two whose selection changed are drawn anew:
  // all a tab draws lies within its box.
  if (widget && widget->isVisible() && placed && *placed == Arrangement().tabs) {
    for (const int changed : {before, index})
      if (changed >= 0 && changed < static_cast<int>(placed->size()))
        widget->update(ToQRect((*placed)[static_cast<std::size_t>(changed)]));
  } else {
    Invalidate();
  }
  TabIndexChanged.Raise();
}

void TTabControl::Change() {
  if (OnChange) OnChange(this);
}

void TTabControl::KeyDown(TKey& key, TShift shift) {
  TWinControl::KeyDown(key, shift);
  int step = 0;
  switch (key) {
    case VK_LEFT:
    case VK_UP: step = -1; break;
    case VK_RIGHT:
    case VK_DOWN: step = 1; break;
    default: return;
  }
  key = 0;
  // No wrapping: the first and the last tab are ends.
  const int target = tabIndex_ + step;
  if (target >= 0 && target < static_cast<int>(tabs_.size()))
    SelectByUser(target);
  else
    MoveRefused.Raise();
}

const TTabArrangement& TTabControl::Arrangement() const {
  static const TTabArrangement kNone;
  const QWidget* widget = WidgetOf(*this);
  if (!widget) return kNone;
  if (!arrangement_ || arrangement_->width != widget->width()) {
    const QFont font = widget->font();
    std::vector<int> widths;
    widths.reserve(tabs_.size());
    for (const std::string& label : tabs_) {
      const QString text = QString::fromStdString(label);
      // In the direction the strip paints in, so that the label's layout
      // serves both.
      widths.push_back(MeasureLine(font, text, widget->layoutDirection()).width + 2 * kPadX);
    }
    arrangement_ = Arranged{
        widget->width(), ArrangeTabs(widths, kMargin, widget->width() - kMargin, kMargin, CellHeight(font) + 2 * kPadY,
                                     multiLine_ ? TTabWrap::MultiLine : TTabWrap::OneLine, tabIndex_)};
  }
  return arrangement_->tabs;
}

int TTabControl::PageTop() const { return Arrangement().bottom; }

TRect TTabControl::TabRect(int index) const {
  const TTabArrangement& arrangement = Arrangement();
  if (index < 0 || index >= static_cast<int>(arrangement.tabs.size())) return {};
  return arrangement.tabs[static_cast<std::size_t>(index)];
}

int TTabControl::IndexOfTabAt(int x, int y) const {
  // Tabs scrolled past the ends of a single row cannot be hit.
  if (!WidgetOf(*this) || x < kMargin || x >= WidgetOf(*this)->width() - kMargin) return -1;
  const TTabArrangement& arrangement = Arrangement();
  for (std::size_t i = 0; i < arrangement.tabs.size(); ++i)
    if (arrangement.tabs[i].Contains(x, y)) return static_cast<int>(i);
  return -1;
}

int TTabControl::RowCount() const { return Arrangement().rows; }

TRect TTabControl::DisplayRect() const {
  if (!WidgetOf(*this)) return {};
  return {kFrame, PageTop() + kFrame, WidgetOf(*this)->width() - kFrame, WidgetOf(*this)->height() - kFrame};
}
