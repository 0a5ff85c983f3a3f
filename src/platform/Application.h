#pragma once
// The application object: runs the message loop, owns the main form and
// reports failures in an error message box.

#include <exception>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <string_view>

#include "platform/Component.h"
#include "platform/Form.h"
#include "platform/Guard.h"
#include "platform/Handlers.h"
#include "platform/Signal.h"

class TServices;

class TApplication : public TComponent {
 public:
  // argv0 names the program file, from which the title is taken.
  explicit TApplication(const char* argv0);
  ~TApplication() override;

  void Initialize();

  // Forms and their handlers.

  // Creates a form owned by the application; ref holds the form already
  // while it is constructed and is reset when construction fails. The first
  // form created becomes the main form, whose closing ends the program.
  template <class T>
  void CreateForm(T*& ref) {
    void* memory = ::operator new(sizeof(T));
    ref = static_cast<T*>(memory);
    try {
      new (memory) T(this);
    } catch (...) {
      ref = nullptr;
      ::operator delete(memory);
      throw;
    }
    if (!mainForm_) Adopt(*ref);
  }

  // One count for the nesting of every form's bound handlers.
  THandlerNesting& HandlerNesting() { return handlerNesting_; }

  // Shows the main form and dispatches messages until told to end.
  void Run();
  void Terminate();

  TForm* MainForm() const { return mainForm_; }
  const std::string& Title() const { return title_; }

  // What lives for the program: the clock, the locale's names, the spin
  // buttons' timing and beep, the font caches (see Services.h). Made right
  // after Qt and gone before it.
  TServices& Services() const { return *services_; }

  // The error report: a modal box with the message (see MessageWithPeriod in
  // Guard.h), the title as caption, an error icon and one OK button.
  void HandleException(std::exception_ptr failure);
  void ShowException(const std::string& message);

 private:
  // Sets the message box hook; defined by the tests alone.
  friend class TApplicationTestAccess;

  std::unique_ptr<int> argc_;
  std::unique_ptr<char*[]> argv_;
  std::string argv0_;
  // Qt's side: the application, the desktop's face and Qt's own texts.
  struct Inside;
  std::unique_ptr<Inside> inside_;
  std::string title_;
  // Where a test has set one, it receives (caption, text) in place of the
  // box.
  std::function<void(const std::string& caption, const std::string& text)> messageBoxHook_;

  // Forms and their handlers.
  void Adopt(TForm& mainForm);
  TForm* mainForm_ = nullptr;
  TSubscription mainFormClosed_;
  THandlerNesting handlerNesting_;

  std::unique_ptr<TServices> services_;  // see Services()
};

extern TApplication* Application;

// The title of a program file: its name without folder, cut before the first
// ".", first character kept, every later character in lower case.
std::string TitleFromFileName(std::string_view path);

// The last-chance report: an error box, or standard error when no display
// can show one (no application yet, or a platform without a screen).
void ShowLastChanceReport(const std::string& message);
