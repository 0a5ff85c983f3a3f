/*
 * Checks how Application names the program, turns exceptions into error boxes and creates forms,
 * and how a whole program built on the platform layer starts and ends. The Application tests run
 * in this process: most read their reports from an ErrorBoxRecorder, while two let a real message
 * box open and answer it from a timer. The Program tests start a separate executable through
 * RunTestProgram, pick its behaviour with a mode word and compare its exit code and output.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QTemporaryDir>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <stdexcept>

#include "ErrorBoxRecorder.h"
#include "PrivateRuntime.h"
#include "platform/Exceptions.h"
#include "platform/Form.h"
#include "platform/Guard.h"
#include "platform/peers/ControlWidgets.h"

namespace {

// The expected name is this test binary's own, so renaming the target breaks this test and the
// captions compared below.
TEST(Application, TitleComesFromTheProgramFile) {
  EXPECT_EQ(Application->Title(), "platform_widget_tests");
  EXPECT_EQ(QCoreApplication::applicationName().toStdString(), "platform_widget_tests");
}

TEST(Application, GuardReportsAndCarriesOn) {
  ErrorBoxRecorder recorder;
  bool after = false;
  Guarded([] { throw EConvertError("Invalid argument to date encode"); });
  // An int carries no message, so the report falls back to a fixed text.
  Guarded([] { throw 42; });
  Guarded([&] { after = true; });
  EXPECT_TRUE(after);
  const std::vector<ErrorBox> expected = {{"platform_widget_tests", "Invalid argument to date encode."},
                                          {"platform_widget_tests", "Unknown failure."}};
  EXPECT_EQ(recorder.boxes, expected);
}

class KeyThrowingForm : public TForm {
 public:
  explicit KeyThrowingForm(TComponent* owner) : TForm(owner) {
    OnKeyDown = [](TObject*, TKey& key, TShift) {
      if (key == 'X') throw std::runtime_error("key handler failed");
    };
  }
};

// X, Y, X must give two boxes: the second X shows that the handler still runs after its first
// failure, and Y that an ordinary key reports nothing.
TEST(Application, AFailingEventHandlerEndsOnlyThatMessage) {
  ErrorBoxRecorder recorder;
  KeyThrowingForm form(nullptr);
  form.Show();
  QTest::keyClick(WidgetOf(form), Qt::Key_X);
  QTest::keyClick(WidgetOf(form), Qt::Key_Y);
  QTest::keyClick(WidgetOf(form), Qt::Key_X);
  ASSERT_EQ(recorder.boxes.size(), 2u);
  EXPECT_EQ(recorder.boxes[0].text, "key handler failed.");
}

TEST(Application, ARealErrorBoxAppears) {
  QString text, caption;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QMessageBox::StandardButtons buttons;
  // Queued before ShowException because that call blocks until the box is closed; the timer fires
  // inside the box's own event loop, and the click on OK lets the call return.
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    text = box->text();
    caption = box->windowTitle();
    icon = box->icon();
    buttons = box->standardButtons();
    box->button(QMessageBox::Ok)->click();
  });
  Application->ShowException("Invalid argument to date encode");
  EXPECT_EQ(text, QStringLiteral("Invalid argument to date encode."));
  EXPECT_EQ(caption, QStringLiteral("platform_widget_tests"));
  EXPECT_EQ(icon, QMessageBox::Critical);
  EXPECT_EQ(buttons, QMessageBox::Ok);
}

// A translation that, unlike Debian's Russian one, renames Qt's "OK".
class RenamingOk : public QTranslator {
 public:
  QString translate(const char*, const char* source, const char*, int) const override {
    // Qt may mark a mnemonic in the source text, so "&OK" has to match as well as "OK". The null
    // string for other texts means "not translated here" and leaves them to the next translator.
    return QByteArray(source).replace('&', "") == "OK" ? QStringLiteral("Хорошо") : QString();
  }
  // A QTranslator without a loaded file counts as empty, and Qt sends no LanguageChange when an
  // empty one is installed.
  bool isEmpty() const override { return false; }
};

TEST(Application, TheErrorBoxButtonSaysOkWhateverTranslatesQtsTexts) {
  RenamingOk before, meanwhile;
  QCoreApplication::installTranslator(&before);
  std::string shown, afterChange, text;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    shown = box->button(QMessageBox::Ok)->text().toStdString();
    QCoreApplication::installTranslator(&meanwhile);  // renames the buttons of what is open
    // Delivers the LanguageChange posted to the open windows, so the label is read again after the
    // box has had its chance to change it.
    QApplication::processEvents();
    afterChange = box->button(QMessageBox::Ok)->text().toStdString();
    text = box->text().toStdString();
    box->button(QMessageBox::Ok)->click();
  });
  Application->ShowException("Invalid argument to date encode");
  QCoreApplication::removeTranslator(&meanwhile);
  QCoreApplication::removeTranslator(&before);
  EXPECT_EQ(shown, "OK");
  EXPECT_EQ(afterChange, "OK");
  EXPECT_EQ(text, "Invalid argument to date encode.");
}

class FailingCreateForm : public TForm {
 public:
  explicit FailingCreateForm(TComponent* owner) : TForm(owner) {
    OnCreate = [](TObject*) { throw std::runtime_error("created badly"); };
    // The handler's exception must not leave this constructor, or CreateForm would have no form to
    // hand back.
    DoCreate();
  }
};

class FailingLayoutForm : public TForm {
 public:
  explicit FailingLayoutForm(TComponent* owner) : TForm(owner) { throw EConvertError("broken layout"); }
};

TEST(Application, CreateFormReportsOnCreateAndResetsTheReferenceOnFailure) {
  ErrorBoxRecorder recorder;
  // A non-null start value, never dereferenced, so that the null check below proves CreateForm
  // reset the reference.
  FailingLayoutForm* broken = reinterpret_cast<FailingLayoutForm*>(&recorder);
  EXPECT_THROW(Application->CreateForm(broken), EConvertError);
  EXPECT_EQ(broken, nullptr);
  // The failed form does not take the main form's place, which the next one then gets. Holds only
  // if no earlier test in this process left a main form behind.
  EXPECT_EQ(Application->MainForm(), nullptr);

  FailingCreateForm* form = nullptr;
  Application->CreateForm(form);
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(Application->MainForm(), form);
  ASSERT_EQ(recorder.boxes.size(), 1u);
  EXPECT_EQ(recorder.boxes[0].text, "created badly.");
  delete form;
}

struct ProgramRun {
  int exitCode;
  std::string out, err;
};

ProgramRun RunTestProgram(const QString& mode, const QString& program = QStringLiteral(TEST_PROGRAM)) {
  QProcess process;
  process.setProcessEnvironment(OffscreenEnvironment());
  process.start(program, {mode});
  EXPECT_TRUE(process.waitForFinished(20000));
  // -1 stands for a crash, which has no exit code of its own.
  return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
          process.readAllStandardOutput().toStdString(), process.readAllStandardError().toStdString()};
}

TEST(Program, ClosingTheMainWindowEndsWithExitCodeZero) {
  const ProgramRun run = RunTestProgram("close");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.err, "");
}

TEST(Program, AFailingOnCreateIsReportedAndTheWindowStillOpens) {
  const ProgramRun run = RunTestProgram("oncreate");
  EXPECT_EQ(run.exitCode, 0);
  // The order matters: the failure is reported before the window is shown.
  EXPECT_EQ(run.out, "box test_program: created badly.\nshown\n");
}

TEST(Program, QtsOwnTextsTurnRussianWithTheFirstMenuNotAtStart) {
  const std::pair<const char*, const char*> runs[] = {
      {"menu", "shown\nbefore any menu: &Undo\nthe first menu: &Отменить действие\n"},
      {"menukey", "shown\nbefore any menu: &Undo\nafter Shift+F10: &Отменить действие\n"},
  };
  for (const auto& [mode, out] : runs) {
    const ProgramRun run = RunTestProgram(mode);
    EXPECT_EQ(run.exitCode, 0) << mode;
    EXPECT_EQ(run.out, out) << mode;
  }
}

TEST(Program, WithoutQtsRussianCatalogueTheMenuStaysEnglishAndNothingIsReported) {
  // A copy of the program whose Qt looks for its catalogues in an empty folder.
  const QTemporaryDir dir;
  ASSERT_TRUE(QDir(dir.path()).mkdir("translations"));
  // Qt reads qt.conf from the executable's own folder, so the program is copied next to it rather
  // than run in place.
  const QString program = dir.filePath("test_program");
  ASSERT_TRUE(QFile::copy(QStringLiteral(TEST_PROGRAM), program));
  QFile conf(dir.filePath("qt.conf"));
  ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
  // Once a qt.conf exists, paths it does not name default to places relative to the program, so
  // the real plugin folder is given or the platform plugin would not be found.
  conf.write("[Paths]\nPlugins=" + QLibraryInfo::path(QLibraryInfo::PluginsPath).toUtf8() +
             "\nTranslations=" + dir.filePath("translations").toUtf8() + "\n");
  // Closing flushes the buffered text to disk before the child process reads it.
  conf.close();
  const ProgramRun run = RunTestProgram("menu", program);
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out, "shown\nbefore any menu: &Undo\nthe first menu: &Undo\n");
}

TEST(Program, AFailingLayoutEndsWithTheLastChanceReportAndExitCodeOne) {
  const ProgramRun run = RunTestProgram("layout");
  EXPECT_EQ(run.exitCode, 1);
  // No "shown" line: the window never opened, and the report went to standard error instead of a
  // box.
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "Broken layout: no such property.\n");
}

}  // namespace
