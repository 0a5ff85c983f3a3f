#include "platform/Form.h"

#include <QApplication>
#include <QRect>
#include <QWidget>
#include <algorithm>
#include <functional>

#include "platform/FieldCaptions.h"
#include "platform/Guard.h"
#include "platform/Layout.h"
#include "platform/peers/FormHost.h"
#include "platform/services/X11Placement.h"
#include "platform/peers/ControlWidgets.h"

// The form's side of its window's events.
class FormReceiver final : public FormEvents {
 public:
  explicit FormReceiver(TForm& form) : form_(form) {}

  QRect StoredBounds() const override { return {form_.Left(), form_.Top(), form_.Width(), form_.Height()}; }
  TColor Color() const override { return form_.Color(); }
  void Closed() override { form_.Closed(); }
  void Shown() override {
    form_.FitFrame();
    if (!form_.shownOnce_) form_.FocusFirstControl();
    form_.shownOnce_ = true;
  }
  void Moved() override { form_.FitFrame(); }

 private:
  TForm& form_;
};

TForm::TForm(TComponent* owner) : TWinControl(owner, TControlWidget{new FormHost}) {
  // A click on the window's background must not take the focus from the
  // control that has it.
  SetTabStop(false);
  WidgetOf(*this)->setFocusPolicy(Qt::NoFocus);
  auto* host = static_cast<FormHost*>(WidgetOf(*this));
  host->formEvents = std::make_unique<FormReceiver>(*this);
  host->Bound();
}

TForm::~TForm() = default;

void TForm::SetCaption(const std::string& caption) {
  caption_ = caption;
  if (WidgetOf(*this)) WidgetOf(*this)->setWindowTitle(QString::fromStdString(caption));
}

void TForm::SetBounds(int left, int top, int width, int height) {
  TWinControl::SetBounds(left, top, width, height);
  if (QWidget* w = WidgetOf(*this)) {
    auto* host = static_cast<FormHost*>(w);
    host->Bound();
    host->Place();  // a window's position is that of its frame
    FitClientInsideFrame();
  }
}

int TForm::ClientWidth() const { return WidgetOf(*this) ? WidgetOf(*this)->width() : 0; }
int TForm::ClientHeight() const { return WidgetOf(*this) ? WidgetOf(*this)->height() : 0; }

void TForm::FitFrame() {
  QWidget* w = WidgetOf(*this);
  if (!w || !w->isVisible() || (w->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) return;
  int frameWidth = w->frameGeometry().width() - w->width();
  int frameHeight = w->frameGeometry().height() - w->height();
  if (PlacedInDevicePixels(*w)) {
    // Qt's frame in device-independent pixels is rounded; the window
    // manager's own figures are exact.
    const QMargins frame = DeviceFrameExtents(*w);
    frameWidth = frame.left() + frame.right();
    frameHeight = frame.top() + frame.bottom();
  }
  // Just after the window manager has taken the window its frame may be a
  // pixel wide, which gives Qt's figures negative margins: no frame is
  // known yet, and the manager's report of the real one follows.
  if (frameWidth < 0 || frameHeight < 0) return;
  // Only a new frame changes the client size, never the user's resizing.
  if (frameWidth == frameWidth_ && frameHeight == frameHeight_) return;
  frameWidth_ = frameWidth;
  frameHeight_ = frameHeight;
  FitClientInsideFrame();
}

// The client takes the stored outer size less the frame.
void TForm::FitClientInsideFrame() {
  QWidget* w = WidgetOf(*this);
  if (!PlacedInDevicePixels(*w)) {
    w->resize(std::max(1, Width() - frameWidth_), std::max(1, Height() - frameHeight_));
    return;
  }
  const QSize outer = ToDevicePixels(QSize(Width(), Height()), w->devicePixelRatioF());
  ResizeInDevicePixels(*w, QSize(std::max(1, outer.width() - frameWidth_), std::max(1, outer.height() - frameHeight_)));
}

void TForm::FocusFirstControl() {
  if (QApplication* app = qApp; app && app->focusWidget() && WidgetOf(*this)->isAncestorOf(app->focusWidget())) return;
  std::function<bool(const TWinControl*)> focusFirst = [&](const TWinControl* parent) {
    for (TWinControl* child : parent->TabList()) {
      if (child->TabStop() && child->CanFocus()) {
        child->SetFocus();
        return true;
      }
      if (focusFirst(child)) return true;
    }
    return false;
  };
  focusFirst(this);
}

void TForm::Show() {
  if (WidgetOf(*this)) WidgetOf(*this)->show();
}

void TForm::Close() {
  if (WidgetOf(*this)) WidgetOf(*this)->close();
}

bool TForm::Showing() const { return WidgetOf(*this) && WidgetOf(*this)->isVisible(); }

void TForm::RegisterMethod(std::string name, TNotifyEvent method) { methods_[std::move(name)] = std::move(method); }

TNotifyEvent TForm::MethodAddress(std::string_view name) const {
  const auto it = methods_.find(name);
  if (it == methods_.end()) throw EReadError("Layout: no handler " + std::string(name));
  return it->second;
}

void TForm::CreateFromLayout(std::string_view layout, std::string_view className, const TClassRegistry& classes,
                             THandlerNesting& nesting) {
  TLayoutReader(classes, nesting).Read(layout, className, {*this, "TForm", *this, fields_});
  LabelFieldsByPlace(*this);
  UpdateTabOrder();
  DoCreate();
}

void TForm::DoCreate() {
  if (OnCreate) Guarded([&] { OnCreate(this); });
}

void TForm::Closed() { closed_.Raise(); }
