#include "platform/Form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPainter>
#include <QPointer>
#include <QResizeEvent>
#include <QScreen>
#include <QShowEvent>
#include <QWidget>
#include <set>

#include "platform/accessibility/Accessibility.h"
#include "platform/Application.h"
#include "platform/ClassRegistry.h"
#include "platform/qt/ColorMapping.h"
#include "platform/qt/WinControlHost.h"
#include "platform/Layout.h"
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

void TForm::CreateFromLayout(std::string_view layout, std::string_view className, const TClassRegistry& classes) {
  const TLayoutObject root = ParseLayout(layout);
  if (root.className != className)
    ThrowLayoutError(root.line, "the layout is of " + root.className + ", not of " + std::string(className));
  SetName(root.name);

  const auto writeProperties = [&](TComponent& component, const TLayoutObject& object, std::string_view cls) {
    for (const TLayoutProperty& property : object.properties) {
      const TPropertyWriter* writer = classes.FindProperty(cls, property.name);
      if (!writer) ThrowLayoutError(property.value.line, object.className + " has no property " + property.name);
      (*writer)(component, property.value, *this);
    }
  };

  std::set<std::string, std::less<>> names{root.name};
  std::set<std::string, std::less<>> bound;
  const std::function<void(const TLayoutObject&, TWinControl&)> readChild = [&](const TLayoutObject& object,
                                                                                 TWinControl& parent) {
    const TClassInfo* info = classes.Find(object.className);
    if (!info || !info->create) ThrowLayoutError(object.line, "class " + object.className + " not found");
    if (!names.insert(object.name).second) ThrowLayoutError(object.line, "a second object named " + object.name);
    TComponent* component = info->create(this);
    component->SetName(object.name);
    if (const auto field = fields_.find(object.name); field != fields_.end()) {
      if (!field->second(component)) ThrowLayoutError(object.line, object.name + " is not a " + object.className);
      bound.insert(object.name);
    }
    auto* control = dynamic_cast<TControl*>(component);
    if (control) control->SetParent(&parent);
    writeProperties(*component, object, object.className);
    if (object.children.empty()) return;
    auto* container = dynamic_cast<TWinControl*>(component);
    if (!container) ThrowLayoutError(object.line, object.name + " cannot hold controls");
    for (const TLayoutObject& child : object.children) readChild(child, *container);
  };

  writeProperties(*this, root, "TForm");
  {
    // Whatever the layout makes while this is set is made loading.
    struct LoadingScope {
      bool& flag;
      ~LoadingScope() { flag = false; }
    } loadingScope{loading_};
    loading_ = true;
    for (const TLayoutObject& child : root.children) readChild(child, *this);
  }
  for (const auto& field : fields_)
    if (!bound.contains(field.first)) ThrowLayoutError(root.line, "the layout has no " + field.first);
  for (int i = 0; i < ComponentCount(); ++i) {
    TComponent* component = Component(i);
    if (!component->loading_) continue;
    component->loading_ = false;
    component->Loaded();
  }
  UpdateTabOrder();
  LabelFieldsByPlace(*this);  // captions name their fields for assistive technology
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

void TForm::Closed() {
  if (Application && Application->MainForm() == this) Application->Terminate();
}
