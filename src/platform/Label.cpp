#include "platform/Label.h"

#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

#include "platform/services/ColorMapping.h"
#include "platform/peers/WinControlHost.h"
#include "platform/Guard.h"
#include "platform/services/TextMetrics.h"

// A label of Qt's, so that assistive technology finds the caption and the
// control it names (its buddy); it paints itself as below.
class LabelHost : public QLabel {
 public:
  LabelHost() { setTextFormat(Qt::PlainText); }

  TLabel* label = nullptr;  // cut by the label when it goes first

 protected:
  void paintEvent(QPaintEvent*) override {
    if (label) Guarded([&] { Paint(*label); });
  }

 private:
  void Paint(const TLabel& owner) {
    QPainter painter(this);
    const QString caption = QString::fromStdString(owner.Caption());
    const TTextBox box = MeasureLine(font(), caption);
    // Mapped now, so the text follows a palette change.
    painter.setPen(ToQColor(isEnabled() ? owner.Font().Color : clGrayText, palette()));
    painter.drawText(box.originX, box.baseline, caption);
  }
};

TLabel::TLabel(TComponent* owner) : TControl(owner, new LabelHost) {
  static_cast<LabelHost*>(Widget())->label = this;
  AdjustSize();
}

TLabel::~TLabel() {
  if (auto* host = static_cast<LabelHost*>(Widget())) host->label = nullptr;
}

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
  TControl::FontChanged();
  AdjustSize();
}

void TLabel::Loaded() { AdjustSize(); }
