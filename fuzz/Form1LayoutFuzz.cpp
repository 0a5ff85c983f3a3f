// The main window built from any stored layout, the way the program body
// builds it: either a form whose seven fields are all bound to controls of
// the right class inside the form, or a failure with a clear message that
// leaves Form1 empty (the program then ends with exit code 1). Never a crash
// or a hang; error boxes from FormCreate are recorded, not shown.
//
// The layout comes in through the link: this file defines Unit1Layout(), so
// the build's embedded layout is not linked in.
#include <QImage>
#include <QWidget>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <typeinfo>

#include "Unit1.h"
#include "ApplicationTestAccess.h"
#include "platform/Application.h"
#include "platform/Program.h"
#include "platform/Exceptions.h"
#include "platform/peers/ControlWidgets.h"

namespace {

std::string gLayout;
std::string gLastBox;

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "%s\n--- layout ---\n%s\n", what.c_str(), gLayout.c_str());
  std::abort();
}

bool Inside(const TControl* control, const TForm* form) {
  for (const TControl* c = control; c; c = c->Parent())
    if (c == form) return true;
  return false;
}

void CheckLoaded(TForm1& form) {
  const TControl* fields[] = {form.TabControl1, form.Calendar1, form.SpinEdit1, form.Label1,
                              form.Label2,      form.Edit1,     form.Label3};
  for (const TControl* field : fields) {
    if (!field) Fail("loaded with a field left empty");
    if (field->Owner() != &form || !Inside(field, &form)) Fail("a control outside the form: " + field->Name());
  }
  // Painting never changes state and must cope with any stored value.
  if (QWidget* widget = WidgetOf(form); widget && widget->width() <= 2000 && widget->height() <= 2000) {
    const QImage image = widget->grab().toImage();
    (void)image;
  }
}

}  // namespace

std::string_view Unit1Layout() { return gLayout; }

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  ::setenv("LC_ALL", "C.UTF-8", 1);
  static TProgram program("kalendar");
  TApplicationTestAccess().SetMessageBoxHook([](const std::string&, const std::string& text) { gLastBox = text; });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  gLayout.assign(reinterpret_cast<const char*>(data), size);
  gLastBox.clear();
  Form1 = nullptr;
  try {
    Application->CreateForm(Form1);
  } catch (const Exception& e) {
    if (Form1) Fail("a failed load left Form1 set");
    if (std::string(e.what()).size() < 8) Fail(std::string("a failure without a clear message: ") + e.what());
    return 0;
  } catch (const std::exception& e) {
    Fail(std::string("a failure that is not the platform's: ") + typeid(e).name() + ": " + e.what());
  }
  if (!Form1) Fail("loaded, but Form1 is empty");
  CheckLoaded(*Form1);
  delete Form1;
  Form1 = nullptr;
  return 0;
}
