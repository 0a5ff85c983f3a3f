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

#include "platform/Guard.h"
#include "platform/Layout.h"
#include "platform/qt/ColorMapping.h"
#include "platform/qt/WinControlHost.h"
#include "platform/qt/WindowBound.h"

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
    if (width() > maximumWidth() || height() > maximumHeight()) resize(size().boundedTo(maximumSize()));
  }
  void closeEvent(QCloseEvent* event) override {
    QWidget::closeEvent(event);
    if (TForm* form = Form()) Guarded([&] { form->Closed(); });
  }
  void showEvent(QShowEvent* event) override {
    QWidget::showEvent(event);
    Bound();  // the window now has its screen and so its ratio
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
    static_cast<FormHost*>(w)->Bound();  // the stored size always fits
    w->move(left, top);  // a window's position is that of its frame
    w->resize(std::max(1, width - frameWidth_), std::max(1, height - frameHeight_));
  }
}

int TForm::ClientWidth() const { return Widget() ? Widget()->width() : 0; }
int TForm::ClientHeight() const { return Widget() ? Widget()->height() : 0; }

void TForm::FitFrame() {
  QWidget* w = Widget();
  if (!w || !w->isVisible() || (w->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) return;
  const int frameWidth = w->frameGeometry().width() - w->width();
  const int frameHeight = w->frameGeometry().height() - w->height();
  // Only a new frame changes the client size, never the user's resizing.
  if (frameWidth == frameWidth_ && frameHeight == frameHeight_) return;
  frameWidth_ = frameWidth;
  frameHeight_ = frameHeight;
  w->resize(std::max(1, Width() - frameWidth_), std::max(1, Height() - frameHeight_));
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
