#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ErrorBoxRecorder.h"
#include "platform/Edit.h"
#include "platform/Exceptions.h"
#include "platform/Form.h"
#include "platform/SpinEdit.h"
#include "platform/services/ColorMapping.h"
#include "platform/peers/ControlWidgets.h"
#include "platform/peers/CustomEditHost.h"

// How many paints of a field came from a picture it kept.
class CustomEditHostTestAccess {
 public:
  static int KeptDraws(QWidget* field) { return static_cast<CustomEditHost*>(field)->keptDraws_; }
};

namespace {

class EditBox : public testing::Test {
 protected:
  EditBox() {
    form.SetBounds(0, 0, 328, 360);
    edit = new TEdit(&form);
    edit->SetParent(&form);
    edit->SetBounds(179, 80, 121, 21);
    edit->OnChange = [this](TObject*) { seen.push_back(edit->Text()); };
    form.Show();
    WidgetOf(form)->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(WidgetOf(form)));
    edit->SetFocus();
  }
  QLineEdit* Line() const { return static_cast<QLineEdit*>(WidgetOf(*edit)); }
  // QTest types only ASCII by itself; a Cyrillic key carries its text.
  void Type(const QString& text) {
    for (const QChar ch : text) QTest::sendKeyEvent(QTest::Click, Line(), Qt::Key_unknown, QString(ch), Qt::NoModifier);
  }

  TForm form{nullptr};
  TEdit* edit;
  std::vector<std::string> seen;  // Text as each OnChange saw it
};

TEST_F(EditBox, WritingReplacesTheTextAndReportsOnlyRealChanges) {
  edit->SetText("Понедельник");
  edit->SetText("Понедельник");
  edit->SetText("Среда");
  edit->SetText("");
  EXPECT_EQ(seen, (std::vector<std::string>{"Понедельник", "Среда", ""}));
  EXPECT_EQ(edit->Text(), "");
  edit->SetText("Вторник");
  EXPECT_EQ(Line()->text(), QStringLiteral("Вторник"));
}

TEST_F(EditBox, TypingChangesTheTextAndReportsEachChange) {
  edit->SetText("Ср");
  seen.clear();
  Line()->end(false);
  Type(QStringLiteral("ед"));
  QTest::keyClick(Line(), Qt::Key_Backspace);
  EXPECT_EQ(edit->Text(), "Сре");
  EXPECT_EQ(seen, (std::vector<std::string>{"Сре", "Сред", "Сре"}));
}

TEST_F(EditBox, ReadOnlyRefusesTypingButNotWriting) {
  edit->SetText("Среда");
  edit->SetReadOnly(true);
  seen.clear();
  Type(QStringLiteral("xyzЖ"));
  QTest::keyClick(Line(), Qt::Key_Backspace);
  EXPECT_EQ(edit->Text(), "Среда");
  EXPECT_TRUE(seen.empty());
  edit->SetText("Четверг");
  EXPECT_EQ(edit->Text(), "Четверг");
}

// Unlike the spin edit's, a plain edit's failing handler fails no write: a
// change written by code is reported like a typed one, once, and stays.
TEST_F(EditBox, AFailingHandlerIsReportedOnceWhateverMadeTheChange) {
  ErrorBoxRecorder recorder;
  edit->OnChange = [this](TObject*) {
    seen.push_back(edit->Text());
    throw EConvertError("Invalid argument to date encode");
  };
  EXPECT_NO_THROW(edit->SetText("Среда"));
  Line()->end(false);
  Type(QStringLiteral("!"));
  EXPECT_NO_THROW(edit->SetText("Среда!"));  // no change, no handler
  EXPECT_EQ(seen, (std::vector<std::string>{"Среда", "Среда!"}));
  EXPECT_EQ(recorder.boxes.size(), 2u);
  for (const ErrorBox& box : recorder.boxes) EXPECT_EQ(box.text, "Invalid argument to date encode.");
}

// A handler may write the text itself: each real change is raised, in order.
TEST_F(EditBox, AHandlerThatRewritesTheTextSeesBothChanges) {
  edit->OnChange = [this](TObject*) {
    seen.push_back(edit->Text());
    if (edit->Text() == "среда") edit->SetText("Среда");
  };
  edit->SetText("среда");
  Type(QStringLiteral("!"));
  EXPECT_EQ(seen, (std::vector<std::string>{"среда", "Среда", "Среда!"}));
}

TEST_F(EditBox, HeightFollowsTheFontWhileAutoSized) {
  EXPECT_EQ(edit->Height(), 21);
  edit->SetBounds(179, 80, 150, 40);  // a stored height gives way to the font's
  EXPECT_EQ(edit->Width(), 150);
  EXPECT_EQ(edit->Height(), 21);
  EXPECT_EQ(WidgetOf(*edit)->height(), 21);

  edit->SetFont({"MS Sans Serif", -20, TFontStyle::None, clWindowText});
  EXPECT_EQ(edit->Height(), 32);  // cell of 19 + 5, frame and margins 8
  EXPECT_GE(edit->Height(), Line()->minimumSizeHint().height());

  edit->SetAutoSize(false);
  edit->SetBounds(179, 80, 150, 40);
  EXPECT_EQ(edit->Height(), 40);
  edit->SetAutoSize(true);
  EXPECT_EQ(edit->Height(), 32);
}

TEST_F(EditBox, ColoursComeFromThePaletteAndFollowItsChanges) {
  QPalette dark;
  dark.setColor(QPalette::Window, QColor(53, 53, 53));
  dark.setColor(QPalette::Base, QColor(35, 35, 35));
  dark.setColor(QPalette::Text, Qt::white);
  const auto background = [this] {
    return WidgetOf(*edit)->grab().toImage().pixelColor(edit->Width() - 6, edit->Height() / 2);
  };
  EXPECT_EQ(background(), ToQColor(clWindow, QPalette()));
  WidgetOf(form)->setPalette(dark);
  EXPECT_EQ(background(), QColor(35, 35, 35));

  edit->SetColor(clBtnFace);  // a system colour of its own
  EXPECT_EQ(background(), QColor(53, 53, 53));
  WidgetOf(form)->setPalette(QPalette());
  EXPECT_EQ(background(), ToQColor(clBtnFace, QPalette()));
}

// What the screen shows of a widget, once the events that repaint it ran.
QImage Shown(QWidget* widget) {
  QApplication::processEvents();
  const QPoint origin = widget->mapTo(widget->window(), QPoint(0, 0));
  return widget->screen()
      ->grabWindow(widget->window()->winId(), origin.x(), origin.y(), widget->width(), widget->height())
      .toImage()
      .convertToFormat(QImage::Format_RGB32);
}

// A write from code repaints the field less its text margins: the screen
// then shows what painting the field whole shows, whichever text was there
// before, with or without a selection or the focus, in the year field, whose
// buttons sit in a margin beside the text, and in the box, which has none.
TEST(FieldRepaint, AWrittenTextShowsAsPaintingTheFieldWholeShowsIt) {
  const int flashTime = QApplication::cursorFlashTime();
  QApplication::setCursorFlashTime(0);  // a steady cursor, shown in both pictures alike
  TForm form{nullptr};
  form.SetBounds(0, 0, 328, 360);
  auto* edit = new TEdit(&form);
  edit->SetParent(&form);
  edit->SetBounds(179, 80, 121, 21);
  auto* spin = new TSpinEdit(&form);
  spin->SetParent(&form);
  spin->SetBounds(179, 120, 121, 21);
  form.Show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(WidgetOf(form)));

  struct Case {
    const char* name;
    TWinControl* field;
    std::function<void(const std::string&)> write;
    std::string before, after;
    bool selected, focused;
  };
  const auto toEdit = [edit](const std::string& text) { edit->SetText(text); };
  const auto toSpin = [spin](const std::string& text) { spin->SetText(text); };
  const Case cases[] = {
      {"shorter text", spin, toSpin, "20245", "1", false, false},
      {"longer text", spin, toSpin, "1", "20245", false, false},
      {"emptied", spin, toSpin, "2024", "", false, false},
      {"selection left behind", spin, toSpin, "1999", "2000", true, false},
      {"focused", spin, toSpin, "2000", "123456", true, true},
      {"the box, without margins", edit, toEdit, "Понедельник", "Вт", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QWidget* widget = WidgetOf(*c.field);
    if (c.focused) {
      widget->setFocus();
    } else {
      widget->clearFocus();
    }
    c.write(c.before);
    if (c.selected) static_cast<QLineEdit*>(widget)->selectAll();
    Shown(widget);
    c.write(c.after);
    const QImage written = Shown(widget);
    widget->repaint();
    EXPECT_EQ(written, Shown(widget));
  }
  QApplication::setCursorFlashTime(flashTime);
}

// A field that shows a text again draws it from the picture it kept of it
// (once it has shown it twice): the same pixels as a field that draws the
// text for the first time, in every look, and only while nothing else (a
// cursor, a selection, a text scrolled or aligned elsewhere) could show.
TEST(FieldPicture, AKeptPictureShowsWhatAFieldDrawingTheTextAfreshShows) {
  const int flashTime = QApplication::cursorFlashTime();
  QApplication::setCursorFlashTime(0);  // a steady cursor, shown in both pictures alike
  TForm form{nullptr};
  form.SetBounds(0, 0, 328, 360);
  form.Show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(WidgetOf(form)));
  QPalette dark;
  dark.setColor(QPalette::Window, QColor(53, 53, 53));
  dark.setColor(QPalette::Base, QColor(35, 35, 35));
  dark.setColor(QPalette::Text, Qt::white);

  struct Case {
    const char* name;
    bool spin;                           // the year field, whose buttons sit beside its text
    std::function<void(QLineEdit*)> set;  // the look, given to both fields
    std::function<void(QLineEdit*)> after;  // after each write
    QString text;
    bool kept;  // whether the picture may stand in for the paint
  };
  const auto none = [](QLineEdit*) {};
  const Case cases[] = {
      {"the box", false, none, none, "Понедельник", true},
      {"the year field", true, none, none, "2024", true},
      {"disabled", false, [](QLineEdit* l) { l->setEnabled(false); }, none, "Вторник", true},
      {"a dark palette", false, [&](QLineEdit* l) { l->setPalette(dark); }, none, "Среда", true},
      {"a face of its own", false, [](QLineEdit* l) { l->setFont(QFont("Liberation Serif", 14)); }, none,
       "Четверг", true},
      {"with the focus", false, [](QLineEdit* l) { l->setFocus(); }, none, "Пятница", false},
      {"a selection", false, none, [](QLineEdit* l) { l->setSelection(1, 3); }, "Суббота", false},
      {"aligned right", false, [](QLineEdit* l) { l->setAlignment(Qt::AlignRight); }, none, "Суббота", false},
      {"too long to fit", false, none, none, "Воскресенье, Понедельник, Вторник", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::unique_ptr<TWinControl>> fields;
    const auto field = [&](int top) {
      TWinControl* made = nullptr;
      if (c.spin) {
        made = new TSpinEdit(nullptr);
      } else {
        made = new TEdit(nullptr);
      }
      fields.emplace_back(made);
      made->SetParent(&form);
      made->SetBounds(20, top, 121, 21);
      return static_cast<QLineEdit*>(WidgetOf(*made));
    };
    const auto write = [](QLineEdit* line, const QString& text, const Case& c) {
      line->setText(text);
      c.after(line);
      return Shown(line);
    };
    QLineEdit* seen = field(40);
    c.set(seen);
    const QString other = c.spin ? "1" : "Вт";
    for (int shown = 0; shown < 2; ++shown) {  // a look is kept once it shows again
      write(seen, c.text, c);
      write(seen, other, c);
    }
    const int before = CustomEditHostTestAccess::KeptDraws(seen);
    const QImage again = write(seen, c.text, c);
    EXPECT_EQ(CustomEditHostTestAccess::KeptDraws(seen) > before, c.kept);

    QLineEdit* fresh = field(200);
    c.set(fresh);
    ASSERT_EQ(CustomEditHostTestAccess::KeptDraws(fresh), 0);
    EXPECT_EQ(again, write(fresh, c.text, c));
  }
  QApplication::setCursorFlashTime(flashTime);
}

// Two boxes of one size on a window: one that has shown texts before, and a
// fresh one that draws each text for the first time.
class SeenAndFreshField : public testing::Test {
 protected:
  SeenAndFreshField() {
    form.SetBounds(0, 0, 328, 360);
    form.Show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(WidgetOf(form)));
    // Placed once the window is shown, so that neither takes the focus.
    for (auto& [field, top] : {std::pair{&seenField, 40}, std::pair{&freshField, 200}}) {
      field->SetParent(&form);
      field->SetBounds(20, top, 121, 21);
    }
  }

  TForm form{nullptr};
  TEdit seenField{nullptr}, freshField{nullptr};
  QLineEdit* seen = static_cast<QLineEdit*>(WidgetOf(seenField));
  QLineEdit* fresh = static_cast<QLineEdit*>(WidgetOf(freshField));
};

// A field kept pictures of its texts left to right; turned right to left,
// it draws them as a field made right to left does, not from those pictures.
TEST_F(SeenAndFreshField, TurnedRightToLeftItDrawsItsTextsAnew) {
  const QString word = QStringLiteral("Среда"), other = QStringLiteral("Вт");
  for (int shown = 0; shown < 3; ++shown) {
    seen->setText(word);
    Shown(seen);
    seen->setText(other);
    Shown(seen);
  }
  ASSERT_GT(CustomEditHostTestAccess::KeptDraws(seen), 0) << "kept left to right";
  const int before = CustomEditHostTestAccess::KeptDraws(seen);
  seen->setLayoutDirection(Qt::RightToLeft);
  seen->setText(word);
  const QImage turned = Shown(seen);
  EXPECT_EQ(CustomEditHostTestAccess::KeptDraws(seen), before);
  fresh->setLayoutDirection(Qt::RightToLeft);
  fresh->setText(word);
  EXPECT_TRUE(turned == Shown(fresh));
}

// A text that did not fit left the line edit scrolled, and it maps a click
// by that scroll: a text that fits again is drawn by the line edit itself
// once, which scrolls home, so that a click lands on the letter under it.
TEST_F(SeenAndFreshField, AClickAfterAScrolledTextLandsOnTheLetterUnderIt) {
  const QString word = QStringLiteral("Понедельник");
  seen->setText(word);
  Shown(seen);
  seen->repaint();
  Shown(seen);  // shown again, and kept
  seen->setText(word + ", " + word + ", " + word);
  Shown(seen);  // scrolled to its end, where setText left the cursor
  seen->setText(word);
  Shown(seen);
  fresh->setText(word);
  Shown(fresh);

  const QPoint third(22, 10);  // on the third letter
  QTest::mouseClick(fresh, Qt::LeftButton, Qt::NoModifier, third);
  QTest::mouseClick(seen, Qt::LeftButton, Qt::NoModifier, third);
  EXPECT_GT(fresh->cursorPosition(), 0);
  EXPECT_LT(fresh->cursorPosition(), word.size());
  EXPECT_EQ(seen->cursorPosition(), fresh->cursorPosition());
}

}  // namespace
