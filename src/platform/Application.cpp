#include "platform/Application.h"

#include <QApplication>
#include <QClipboard>
#include <QFont>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <cstdio>
#include <cstring>

#include "platform/services/ApplicationIcon.h"
#include "platform/services/DisplayConnection.h"
#include "platform/Exceptions.h"
#include "platform/services/FontMapping.h"
#include "platform/Guard.h"
#include "platform/services/HighContrast.h"
#include "platform/services/HighContrastPalette.h"
#include "platform/services/QtTranslation.h"
#include "platform/services/ReadableStyle.h"
#include "platform/services/ScaleCheck.h"
#include "platform/Services.h"
#include "platform/StartRefusal.h"
#include "platform/services/Utf8String.h"

TApplication* Application = nullptr;

struct TApplication::Inside {
  std::unique_ptr<QApplication> qt;
  std::unique_ptr<QFont> desktopFont;       // given back to Qt's own windows at Run
  std::unique_ptr<QtTranslation> qtTexts;  // Qt's own texts in Russian
};

namespace {

// A box that nobody could see would wait for ever.
bool CanShowBoxes() {
  if (!qApp) return false;
  const QString platform = QGuiApplication::platformName();
  return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

// A nested loop is about to run: whatever holds the mouse lets it go, and is
// told so (a held spin button then stops repeating; see SpinButton).
void ReleaseMouse() {
  if (QWidget* grabber = QWidget::mouseGrabber()) {
    grabber->releaseMouse();
    QEvent lost(QEvent::UngrabMouse);
    QCoreApplication::sendEvent(grabber, &lost);
  }
}

// The error box. Ctrl+C copies its message, so a user can pass it on.
class ErrorBox : public QMessageBox {
 public:
  ErrorBox(const QString& caption, const QString& text)
      : QMessageBox(QMessageBox::Critical, caption, text, QMessageBox::Ok) {
    KeepOwnButtonText();
    // Assistive technology reads the message with the button, where the
    // focus is, and again when asked where the user is.
    button(QMessageBox::Ok)->setAccessibleDescription(text);
  }

 protected:
  // The button says the program's own "OK", not Qt's text for it, which a
  // translator may change. A translator installed while the box is up
  // renames the button within the box's handling of the change: named again
  // after it.
  bool event(QEvent* event) override {
    const bool handled = QMessageBox::event(event);
    if (event->type() == QEvent::LanguageChange) KeepOwnButtonText();
    return handled;
  }
  void keyPressEvent(QKeyEvent* event) override {
    if (event->matches(QKeySequence::Copy)) {
      QGuiApplication::clipboard()->setText(text());
      event->accept();
      return;
    }
    QMessageBox::keyPressEvent(event);
  }

 private:
  void KeepOwnButtonText() { button(QMessageBox::Ok)->setText(QStringLiteral("OK")); }
};

void ShowErrorBox(const QString& caption, const QString& text) {
  ReleaseMouse();
  ErrorBox box(caption, text);
  box.exec();
}

}  // namespace

std::string TitleFromFileName(std::string_view path) {
  const auto slash = path.find_last_of('/');
  std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  name = name.substr(0, name.find('.'));
  const QString text = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
  if (text.isEmpty()) return {};
  const qsizetype firstLength = text.at(0).isHighSurrogate() && text.size() > 1 ? 2 : 1;
  return Utf8String(text.left(firstLength) + text.mid(firstLength).toLower());
}

TApplication::TApplication(const char* argv0)
    : TComponent(nullptr), argv0_(argv0 ? argv0 : "kalendar"), title_(TitleFromFileName(argv0_)) {
  Application = this;
  // Guarded entries report here from now on.
  SetFailureSink([this](std::exception_ptr failure) { HandleException(failure); });
  // The program takes no arguments: Qt sees only the program's name.
  argc_ = std::make_unique<int>(1);
  argv_ = std::make_unique<char*[]>(2);
  argv_[0] = argv0_.data();
  argv_[1] = nullptr;
  inside_ = std::make_unique<Inside>();
  inside_->qt = ConnectToDisplay(*argc_, argv_.get());
  services_ = std::make_unique<TServices>(TServicesScope::Program);
  // Widgets are born in the window's face: a line edit lays its text out as
  // it is made, and would otherwise load the desktop's face only to drop it.
  // Run gives the desktop's face back to whatever Qt shows by itself.
  inside_->desktopFont = std::make_unique<QFont>(QApplication::font());
  QApplication::setFont(ToQFont(TFont{}));
  // The desktop names and groups the program by this (X11 class, app id).
  QCoreApplication::setApplicationName(QString::fromStdString(title_));
  QGuiApplication::setDesktopFileName(QString::fromStdString(title_));
  SetApplicationIconAfterFirstFrame();
  // The desktop's own style, with focus frames that show.
  QApplication::setStyle(new ReadableStyle(QApplication::style()->name()));
  // A desktop's request for high contrast, which Qt does not pass on. With
  // none the palette stays the platform theme's, untouched.
  if (const HighContrast contrast = HighContrastAsked(DesktopContrastSettings()); contrast != HighContrast::None)
    QApplication::setPalette(HighContrastPalette(contrast));
  QApplication::setQuitOnLastWindowClosed(false);
  inside_->qtTexts = std::make_unique<QtTranslation>();
}

TApplication::~TApplication() {
  DestroyComponents();  // forms go before the Qt application they live in
  inside_->qtTexts.reset();
  services_.reset();
  inside_->qt.reset();
  if (Application == this) {
    Application = nullptr;
    SetFailureSink(nullptr);
  }
}

void TApplication::Initialize() {}

void TApplication::Adopt(TForm& mainForm) {
  mainForm_ = &mainForm;
  mainFormClosed_ = mainForm.ClosedSignal().Subscribe([this] { Terminate(); });
}

void TApplication::Run() {
  if (!mainForm_) return;
  // The screen the window opens on: the one that holds its stored place.
  const QScreen* screen = QGuiApplication::screenAt(QPoint(mainForm_->Left(), mainForm_->Top()));
  if (!screen) screen = QGuiApplication::primaryScreen();
  const QSize stored(mainForm_->Width(), mainForm_->Height());
  if (const auto beyond = WindowBeyondBudget(stored, screen->devicePixelRatio())) RefuseToStart(*beyond);
  QApplication::setFont(*inside_->desktopFont);
  mainForm_->Show();
  QApplication::exec();
}

void TApplication::Terminate() { QCoreApplication::exit(0); }

void TApplication::HandleException(std::exception_ptr failure) {
  ShowException(MessageOf(failure));
}

void TApplication::ShowException(const std::string& message) {
  const std::string text = MessageWithPeriod(message);
  if (messageBoxHook_) {
    ReleaseMouse();
    messageBoxHook_(title_, text);
    return;
  }
  ShowErrorBox(QString::fromStdString(title_), QString::fromStdString(text));
}

void ShowLastChanceReport(const std::string& message) {
  const std::string text = MessageWithPeriod(message);
  if (!CanShowBoxes()) {
    std::fprintf(stderr, "%s\n", text.c_str());
    return;
  }
  ShowErrorBox(Application ? QString::fromStdString(Application->Title()) : QString(),
               QString::fromStdString(text));
}
