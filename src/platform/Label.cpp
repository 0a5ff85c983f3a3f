#include "platform/Label.h"

#include <QWidget>

#include "platform/WinControl.h"
#include "platform/peers/ControlWidgets.h"
#include "platform/peers/LabelHost.h"
#include "platform/services/TextMetrics.h"

TLabel::TLabel(TComponent* owner) : TControl(owner, new LabelHost) {
  static_cast<LabelHost*>(Widget())->SetTextColor(Font().Color);
  AdjustSize();
}

TLabel::~TLabel() = default;

void TLabel::SetCaption(const std::string& caption) {
  if (caption == caption_) return;
  caption_ = caption;
  if (auto* host = static_cast<LabelHost*>(Widget())) host->setText(QString::fromStdString(caption_));
  AdjustSize();
  Invalidate();
}

TWinControl* TLabel::FocusControl() const {
  auto* host = static_cast<LabelHost*>(Widget());
  return host ? ControlOf(host->buddy()) : nullptr;
}

void TLabel::SetFocusControl(TWinControl* control) {
  if (auto* host = static_cast<LabelHost*>(Widget())) host->setBuddy(control ? control->Widget() : nullptr);
}

void TLabel::SetAutoSize(bool autoSize) {
  if (autoSize == autoSize_) return;
  autoSize_ = autoSize;
  AdjustSize();
}

void TLabel::SetBounds(int left, int top, int width, int height) {
  if (autoSize_ && Widget() && !Loading()) {
    const TTextBox box = MeasureLine(Widget()->font(), QString::fromStdString(caption_));
    width = box.width;
    height = box.height;
  }
  TControl::SetBounds(left, top, width, height);
}

void TLabel::AdjustSize() { SetBounds(Left(), Top(), Width(), Height()); }

void TLabel::FontChanged() {
  if (auto* host = static_cast<LabelHost*>(Widget())) host->SetTextColor(Font().Color);
  TControl::FontChanged();
  AdjustSize();
}

void TLabel::Loaded() { AdjustSize(); }
