#include "platform/Form.h"

#include <QCloseEvent>
#include <QWidget>

#include "platform/Application.h"
#include "platform/ControlHost.h"

class FormHost : public ControlHost<QWidget> {
 public:
  FormHost() { setAttribute(Qt::WA_DeleteOnClose, false); }

 protected:
  void closeEvent(QCloseEvent* event) override {
    QWidget::closeEvent(event);
    if (auto* form = static_cast<TForm*>(control)) Guarded([&] { form->Closed(); });
  }
};

TForm::TForm(TComponent* owner) : TWinControl(owner, new FormHost) {}

TForm::~TForm() = default;

void TForm::SetCaption(const std::string& caption) {
  caption_ = caption;
  if (Widget()) Widget()->setWindowTitle(QString::fromStdString(caption));
}

void TForm::SetBounds(int left, int top, int width, int height) {
  TWinControl::SetBounds(left, top, width, height);
  if (QWidget* w = Widget()) {
    w->move(left, top);  // a top-level move places the frame's corner
    w->resize(width, height);
  }
}

void TForm::Show() {
  if (Widget()) Widget()->show();
}

void TForm::Close() {
  if (Widget()) Widget()->close();
}

bool TForm::Showing() const { return Widget() && Widget()->isVisible(); }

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
