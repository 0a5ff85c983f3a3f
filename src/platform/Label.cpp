/*
 * Keeps a LabelHost widget's text, colour and size in step with the label. A change of caption,
 * font or auto-size ends in AdjustSize, which sends the current bounds through SetBounds; there an
 * auto-sized label gets its measured width and height.
 */
#include "platform/Label.h"

#include <QWidget>

#include "platform/WinControl.h"
#include "platform/peers/ControlWidgets.h"
#include "platform/peers/LabelHost.h"
#include "platform/services/TextMetrics.h"

TLabel::TLabel(TComponent* owner) : TControl(owner, TControlWidget{new LabelHost}) {
  static_cast<LabelHost*>(WidgetOf(*this))->SetTextColor(Font().Color);
  AdjustSize();
}

TLabel::~TLabel() = default;

void TLabel::SetCaption(const std::string& caption) {
  if (caption == caption_) return;
  caption_ = caption;
  if (auto* host = static_cast<LabelHost*>(WidgetOf(*this))) host->setText(QString::fromStdString(caption_));
  AdjustSize();
  Invalidate();
}

TWinControl* TLabel::FocusControl() const {
  auto* host = static_cast<LabelHost*>(WidgetOf(*this));
  return host ? ControlOf(host->buddy()) : nullptr;
}

void TLabel::SetFocusControl(TWinControl* control) {
  if (auto* host = static_cast<LabelHost*>(WidgetOf(*this))) host->setBuddy(control ? WidgetOf(*control) : nullptr);
}

void TLabel::SetAutoSize(bool autoSize) {
  if (autoSize == autoSize_) return;
  autoSize_ = autoSize;
  AdjustSize();
}

void TLabel::SetBounds(int left, int top, int width, int height) {
  // During loading the given size passes through unmeasured, and Loaded runs AdjustSize again.
  // Left and top are kept as given in either case.
  if (autoSize_ && WidgetOf(*this) && !Loading()) {
    const QWidget& widget = *WidgetOf(*this);
    const TTextBox box = MeasureLine(widget.font(), QString::fromStdString(caption_), widget.layoutDirection());
    width = box.width;
    height = box.height;
  }
  TControl::SetBounds(left, top, width, height);
}

// Passing the present bounds back is no idle call: SetBounds replaces the size with the measured
// one when auto-size is on.
void TLabel::AdjustSize() { SetBounds(Left(), Top(), Width(), Height()); }

void TLabel::FontChanged() {
  if (auto* host = static_cast<LabelHost*>(WidgetOf(*this))) host->SetTextColor(Font().Color);
  TControl::FontChanged();
  AdjustSize();
}

void TLabel::Loaded() { AdjustSize(); }
