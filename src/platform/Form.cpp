#include "platform/Form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPainter>
#include <QPointer>
#include <QResizeEvent>
#include <QScreen>
#include <QShowEvent>
#include <QWidget>
#include <functional>
#include <optional>

#include "platform/FieldCaptions.h"
#include "platform/Guard.h"
#include "platform/Layout.h"
#include "platform/qt/ColorMapping.h"
#include "platform/qt/WinControlHost.h"
#include "platform/qt/WindowBound.h"
#include "platform/qt/X11Placement.h"

class FormHost : public WinControlHost<QWidget> {
 public:
  FormHost() { setAttribute(Qt::WA_DeleteOnClose, false); }

  TForm* Form() const { return static_cast<TForm*>(control); }

  // The largest size the window's picture allows at its present device
  // pixel ratio (see WindowBound), given to the window manager as the
  // window's maximum size.
  void Bound() {
    QScreen* now = screen();
    const QSize stored = Form() ? QSize(Form()->Width(), Form()->Height()) : QSize();
    boundRatio_ = devicePixelRatioF();
    setMaximumSize(WindowBound(boundRatio_, now ? now->geometry().size() : QSize(), stored));
    if (now == watched_) return;
    // The same screen may change its density, and with it the ratio; the
    // ratio is read once Qt has taken the change in.
    disconnect(densityWatch_);
    watched_ = now;
    if (now) densityWatch_ = connect(now, &QScreen::logicalDotsPerInchChanged, this, [this] { Bound(); },
                                     Qt::QueuedConnection);
  }

  // The stored place: in device pixels under X11, whatever the scale, and
  // moved just enough to lie in the screen's available area where part of
  // the window (its stored outer size, frame included) would lie outside.
  // Elsewhere the platform's: under Wayland the compositor places windows.
  void Place() {
    TForm* form = Form();
    if (!form) return;
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
      move(form->Left(), form->Top());
      return;
    }
    const QRect outer(QPoint(form->Left(), form->Top()),
                      ToDevicePixels(QSize(form->Width(), form->Height()), devicePixelRatioF()));
    const QPoint device = InsideTheArea(outer, AvailableDeviceArea(*this));
    if (!PlacedInDevicePixels(*this)) {
      move(device);
      return;
    }
    MoveInDevicePixels(*this, device);
    devicePlace_ = device;
  }

 protected:
  bool event(QEvent* event) override {
    // Another screen may have another device pixel ratio.
    if (event->type() == QEvent::ScreenChangeInternal) Bound();
    return WinControlHost::event(event);
  }
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    if (devicePixelRatioF() != boundRatio_) Bound();
    // Without a window manager nothing holds a resize request from another
    // program to the maximum size. A maximised or full-screen window is the
    // window manager's to size: it honours the maximum when it maximises,
    // and answering it with another size would start a tug of war.
    if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) return;
    // Qt's own resize, which takes hold at once: the X server's answer would
    // come after a paint at the size asked for.
    if (width() > maximumWidth() || height() > maximumHeight()) resize(size().boundedTo(maximumSize()));
  }
  void closeEvent(QCloseEvent* event) override {
    QWidget::closeEvent(event);
    if (TForm* form = Form()) Guarded([&] { form->Closed(); });
  }
  void showEvent(QShowEvent* event) override {
    QWidget::showEvent(event);
    Bound();  // the window now has its screen and so its ratio
    // Made but not yet mapped: the X server takes the exact place now. Qt
    // may still move the window as it maps it (a place given before the
    // window existed is kept as the frame's once Qt knows the frame, at Qt's
    // rounding): the place again, once the window is mapped.
    if (!event->spontaneous() && devicePlace_ && PlacedInDevicePixels(*this)) {
      const QPoint place = *devicePlace_;
      devicePlace_.reset();
      ConfigurePlace(*this, place);
      QMetaObject::invokeMethod(
          this, [this, place] { if (PlacedInDevicePixels(*this)) ConfigurePlace(*this, place); },
          Qt::QueuedConnection);
    }
    if (TForm* form = Form(); form && !event->spontaneous()) Guarded([&] {
        form->FitFrame();
        if (!form->shownOnce_) form->FocusFirstControl();
        form->shownOnce_ = true;
      });
  }
  void paintEvent(QPaintEvent*) override {
    // Mapped at paint time, so the window follows palette changes.
    if (TForm* form = Form()) QPainter(this).fillRect(rect(), ToQColor(form->Color(), palette()));
  }
  void moveEvent(QMoveEvent* event) override {
    QWidget::moveEvent(event);
    // The window manager reports its frame late; keep the outer size.
    if (TForm* form = Form()) Guarded([&] { form->FitFrame(); });
  }

 private:
  qreal boundRatio_ = 0;
  std::optional<QPoint> devicePlace_;  // for the X server, until the first show
  QPointer<QScreen> watched_;
  QMetaObject::Connection densityWatch_;
};

TForm::TForm(TComponent* owner) : TWinControl(owner, new FormHost) {
  // A click on the window's background must not take the focus from the
  // control that has it.
  SetTabStop(false);
  Widget()->setFocusPolicy(Qt::NoFocus);
  static_cast<FormHost*>(Widget())->Bound();
}

TForm::~TForm() = default;

void TForm::SetCaption(const std::string& caption) {
  caption_ = caption;
  if (Widget()) Widget()->setWindowTitle(QString::fromStdString(caption));
}

void TForm::SetBounds(int left, int top, int width, int height) {
  TWinControl::SetBounds(left, top, width, height);
  if (QWidget* w = Widget()) {
    auto* host = static_cast<FormHost*>(w);
    host->Bound();
    host->Place();  // a window's position is that of its frame
    FitClientInsideFrame();
  }
}

int TForm::ClientWidth() const { return Widget() ? Widget()->width() : 0; }
int TForm::ClientHeight() const { return Widget() ? Widget()->height() : 0; }

void TForm::FitFrame() {
  QWidget* w = Widget();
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
  // Only a new frame changes the client size, never the user's resizing.
  if (frameWidth == frameWidth_ && frameHeight == frameHeight_) return;
  frameWidth_ = frameWidth;
  frameHeight_ = frameHeight;
  FitClientInsideFrame();
}

// The client takes the stored outer size less the frame.
void TForm::FitClientInsideFrame() {
  QWidget* w = Widget();
  if (!PlacedInDevicePixels(*w)) {
    w->resize(std::max(1, Width() - frameWidth_), std::max(1, Height() - frameHeight_));
    return;
  }
  const QSize outer = ToDevicePixels(QSize(Width(), Height()), w->devicePixelRatioF());
  ResizeInDevicePixels(*w, QSize(std::max(1, outer.width() - frameWidth_), std::max(1, outer.height() - frameHeight_)));
}

void TForm::FocusFirstControl() {
  if (QApplication* app = qApp; app && app->focusWidget() && Widget()->isAncestorOf(app->focusWidget())) return;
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
  if (Widget()) Widget()->show();
}

void TForm::Close() {
  if (Widget()) Widget()->close();
}

bool TForm::Showing() const { return Widget() && Widget()->isVisible(); }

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
  if (!OnCreate) return;
  try {
    OnCreate(this);
  } catch (...) {
    ReportException(std::current_exception());
  }
}

void TForm::Closed() { closed_.Raise(); }
