// A small program on the platform, started by the tests to see what only a
// whole process shows: how it ends and what it reports.
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "platform/Application.h"
#include "platform/Exceptions.h"
#include "platform/Form.h"

namespace {

const char* gMode = "";

class TestForm : public TForm {
 public:
  explicit TestForm(TComponent* owner) : TForm(owner) {
    if (!std::strcmp(gMode, "layout")) throw EConvertError("Broken layout: no such property");
    SetCaption("test");
    SetBounds(10, 10, 200, 100);
    if (!std::strcmp(gMode, "oncreate")) OnCreate = [](TObject*) { throw std::runtime_error("created badly"); };
    DoCreate();
  }
};

TestForm* Form = nullptr;

}  // namespace

int main(int argc, char** argv) {
  gMode = argc > 1 ? argv[1] : "";
  return RunProgram(argc, argv, [] {
    Application->SetMessageBoxHook([](const std::string& caption, const std::string& text) {
      std::printf("box %s: %s\n", caption.c_str(), text.c_str());
    });
    Application->Initialize();
    Application->CreateForm(Form);
    QTimer::singleShot(0, [] {
      std::printf("%s\n", Form->Showing() ? "shown" : "hidden");
      std::fflush(stdout);
      Form->Close();
    });
    Application->Run();
  });
}
