// A small program on the platform, started by the tests to see what only a
// whole process shows: how it ends and what it reports.
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>

#include "ApplicationTestAccess.h"
#include "platform/Application.h"
#include "platform/Program.h"
#include "platform/Edit.h"
#include "platform/Exceptions.h"
#include "platform/Form.h"
#include "platform/peers/ControlWidgets.h"

namespace {

const char* gMode = "";

class TestForm : public TForm {
 public:
  explicit TestForm(TComponent* owner) : TForm(owner) {
    if (!std::strcmp(gMode, "layout")) throw EConvertError("Broken layout: no such property");
    SetCaption("test");
    SetBounds(10, 10, 200, 100);
    if (!std::strcmp(gMode, "oncreate")) OnCreate = [](TObject*) { throw std::runtime_error("created badly"); };
    if (!std::strcmp(gMode, "menu") || !std::strcmp(gMode, "menukey")) {
      edit = new TEdit(this);
      edit->SetParent(this);
    }
    DoCreate();
  }

  TEdit* edit = nullptr;
};

std::string Undo() { return QCoreApplication::translate("QLineEdit", "&Undo").toStdString(); }

// Qt's own text for Undo before any menu, then the first item of the first
// menu the text box opens, or Qt's text once a menu key reached the box.
void ReportQtTexts(TEdit& edit) {
  std::printf("before any menu: %s\n", Undo().c_str());
  if (!std::strcmp(gMode, "menukey")) {
    QKeyEvent key(QEvent::KeyPress, Qt::Key_F10, Qt::ShiftModifier);
    QCoreApplication::sendEvent(WidgetOf(edit), &key);
    std::printf("after Shift+F10: %s\n", Undo().c_str());
    return;
  }
  QContextMenuEvent request(QContextMenuEvent::Mouse, QPoint(4, 4), WidgetOf(edit)->mapToGlobal(QPoint(4, 4)));
  QCoreApplication::sendEvent(WidgetOf(edit), &request);
  if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
    std::printf("the first menu: %s\n", menu->actions().value(0)->text().section('\t', 0, 0).toStdString().c_str());
    menu->close();
  }
}

TestForm* Form = nullptr;

}  // namespace

int main(int argc, char** argv) {
  gMode = argc > 1 ? argv[1] : "";
  // The mode is this program's own; the platform sees the bare name, as the
  // calendar does when it opens its window.
  return RunProgram(1, argv, [] {
    TApplicationTestAccess().SetMessageBoxHook([](const std::string& caption, const std::string& text) {
      std::printf("box %s: %s\n", caption.c_str(), text.c_str());
    });
    Application->Initialize();
    Application->CreateForm(Form);
    QTimer::singleShot(0, [] {
      std::printf("%s\n", Form->Showing() ? "shown" : "hidden");
      if (Form->edit) ReportQtTexts(*Form->edit);
      std::fflush(stdout);
      Form->Close();
    });
    Application->Run();
  });
}
