// The year field's text, value and keys, driven by real key events.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QTest>
#include <QWheelEvent>
#include <climits>
#include <string>
#include <vector>

#include "ErrorBoxRecorder.h"
#include "ServicesTestAccess.h"
#include "platform/Exceptions.h"
#include "platform/services/FontMapping.h"
#include "platform/SpinEdit.h"
#include "platform/Application.h"
#include "platform/Services.h"
#include "platform/peers/ControlWidgets.h"

namespace {

// A key as the desktop delivers it: a press carrying its text, then a release.
void Type(QWidget* widget, Qt::Key key, const QString& text, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  // The event is built by hand because key and text must vary apart, as with Ctrl+V carrying a
  // Cyrillic letter. sendEvent returns only after delivery, so an event on the stack will do.
  QKeyEvent press(QEvent::KeyPress, key, mods, text);
  QApplication::sendEvent(widget, &press);
  QKeyEvent release(QEvent::KeyRelease, key, mods, text);
  QApplication::sendEvent(widget, &release);
}

// Holds one shown and focused field, and records each text it reports and each beep it asks for.
class SpinEditTest : public testing::Test {
 protected:
  SpinEditTest() {
    // The hook counts into this object, so the destructor has to take it out again.
    TServicesTestAccess().SetBeepHook([this] { ++beeps; });
    spin.OnChange = [this](TObject* sender) {
      EXPECT_EQ(sender, &spin);
      changes.push_back(spin.Text());
    };
    // The window is shown and activated first, since a widget receives the keyboard focus only in
    // an active window.
    Line()->show();
    Line()->activateWindow();
    spin.SetFocus();
  }
  ~SpinEditTest() override { TServicesTestAccess().SetBeepHook(nullptr); }

  // The cast is unchecked: it holds as long as the control's widget is a QLineEdit.
  QLineEdit* Line() { return static_cast<QLineEdit*>(WidgetOf(spin)); }
  // Starts from a given text with no change recorded.
  void Start(const std::string& text) {
    // SetText may itself report a change, so the list is cleared last. The cursor goes to the end
    // so that typed characters are appended.
    spin.SetText(text);
    Line()->end(false);
    changes.clear();
  }

  // One key press and whether the filter lets its character through.
  struct KeyCase {
    Qt::Key key;
    QString text;
    bool typed;  // reaches the text; otherwise refused with a beep
  };
  // Each case starts from an empty field, so an accepted character is the whole text afterwards,
  // with one change and no beep. A refused one leaves the field empty, with no change and exactly
  // one beep.
  void ExpectKeyFilter(const std::vector<KeyCase>& cases) {
    for (const KeyCase& c : cases) {
      SCOPED_TRACE(c.text.toStdString());
      Start("");
      // Start does not reset the beeps, so each case counts from where the last one ended.
      const int beepsBefore = beeps;
      Type(Line(), c.key, c.text);
      EXPECT_EQ(spin.Text(), c.typed ? c.text.toStdString() : "");
      EXPECT_EQ(changes.size(), c.typed ? 1u : 0u);
      EXPECT_EQ(beeps - beepsBefore, c.typed ? 0 : 1);
    }
  }

  int beeps = 0;
  std::vector<std::string> changes;
  // Declared last and so destroyed first, while the list its handler writes to still exists.
  TSpinEdit spin{nullptr};
};

TEST_F(SpinEditTest, StartsAtZeroWithTheDefaults) {
  EXPECT_EQ(spin.Text(), "0");
  EXPECT_EQ(spin.Value(), 0);
  EXPECT_EQ(spin.Increment(), 1);
  EXPECT_TRUE(spin.EditorEnabled());
  EXPECT_EQ(spin.Width(), 121);
  EXPECT_EQ(spin.Height(), 22);
}

TEST_F(SpinEditTest, ValueReadsTheTextOrFallsBackToMinValue) {
  struct Case {
    const char* text;
    int minValue, maxValue;
    int expected;
  };
  // Leading blanks, a sign and hexadecimal after "$" or "0x" are read: "$1F" is 16 + 15 = 31. A
  // trailing blank, a fraction, no digits or a number past the int range gives MinValue instead,
  // so "x" with a minimum of -3 reads as -3.
  const Case cases[] = {
      {"2024", 0, 0, 2024},
      {"-7", 0, 0, -7},
      {"+5", 0, 0, 5},
      {"  12", 0, 0, 12},
      {"$1F", 0, 0, 31},
      {"0x10", 0, 0, 16},
      {"2147483647", 0, 0, INT_MAX},
      {"-2147483648", 0, 0, INT_MIN},
      {"", 0, 0, 0},
      {"-", 0, 0, 0},
      {"1.5", 0, 0, 0},
      {"12 ", 0, 0, 0},
      {"abc", 0, 0, 0},
      {"2147483648", 0, 0, 0},
      {"", 5, 10, 5},
      {"x", -3, 10, -3},
      {"42", 5, 10, 42},  // reading never limits
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    spin.SetMinValue(c.minValue);
    spin.SetMaxValue(c.maxValue);
    spin.SetText(c.text);
    EXPECT_EQ(spin.Value(), c.expected);
  }
}

TEST_F(SpinEditTest, WritingValueLimitsToUnequalBoundsOnly) {
  struct Case {
    int minValue, maxValue, value;
    const char* text;
  };
  // Equal bounds mean no limit, whatever their value: 7 and 7 let 99 through. Unequal ones clamp,
  // so 1 and 12 turn 13 into 12 and 0 into 1.
  const Case cases[] = {
      {0, 0, -7, "-7"},          {0, 0, INT_MAX, "2147483647"}, {0, 0, 0, "0"},  {1, 12, 0, "1"},
      {1, 12, 13, "12"},         {1, 12, 5, "5"},               {7, 7, 99, "99"}, {-5, -1, 3, "-1"},
      {0, 0, INT_MIN, "-2147483648"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    // No case writes the text "start", so every SetValue is a real change. The list is cleared
    // before the bounds are set, so its single entry also shows that setting them reports nothing.
    Start("start");
    spin.SetMinValue(c.minValue);
    spin.SetMaxValue(c.maxValue);
    spin.SetValue(c.value);
    EXPECT_EQ(spin.Text(), c.text);
    EXPECT_EQ(changes, std::vector<std::string>{c.text});
  }
}

TEST_F(SpinEditTest, AWriteReplacesTheTextOnlyWhenItDiffers) {
  Start("2024");
  // Both writes yield the text already there, so neither is reported.
  spin.SetValue(2024);
  spin.SetText("2024");
  EXPECT_TRUE(changes.empty());
  // Same number, different text: the text is what counts.
  Start("05");
  spin.SetValue(5);
  EXPECT_EQ(spin.Text(), "5");
  EXPECT_EQ(changes, std::vector<std::string>{"5"});
  spin.SetValue(5);
  EXPECT_EQ(changes.size(), 1u);
}

TEST_F(SpinEditTest, EveryRealChangeOfTheTextIsReportedOnce) {
  Start("");
  QTest::keyClicks(Line(), "1999");
  QTest::keyClick(Line(), Qt::Key_Backspace);
  // Selecting changes no text and adds no entry; the cut after it adds the empty one.
  QTest::keyClick(Line(), Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(Line(), Qt::Key_X, Qt::ControlModifier);  // cut "199"
  QTest::keyClick(Line(), Qt::Key_V, Qt::ControlModifier);  // paste it back
  // With the cursor before the 1, Delete turns "199" into "99", from which the arrows step to 100,
  // 99 and 98.
  QTest::keyClick(Line(), Qt::Key_Home);
  QTest::keyClick(Line(), Qt::Key_Delete);
  QTest::keyClick(Line(), Qt::Key_Up);
  QTest::keyClick(Line(), Qt::Key_Down);
  QTest::keyClick(Line(), Qt::Key_Down);
  // A write replaces the whole text at once: "98" becomes "1999" with no empty text reported in
  // between.
  spin.SetValue(1999);
  spin.SetText("abc");
  const std::vector<std::string> expected = {"1", "19", "199", "1999", "199", "", "199",
                                             "99", "100", "99", "98", "1999", "abc"};
  EXPECT_EQ(changes, expected);
  EXPECT_EQ(beeps, 0);
}

TEST_F(SpinEditTest, PastedTextIsNotFiltered) {
  Start("");
  // Typed one by one these letters would be refused, but a paste does not pass the key filter. The
  // text is then no number, and Value falls back to the minimum, 0.
  QApplication::clipboard()->setText(QStringLiteral("abc"));
  QTest::keyClick(Line(), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(spin.Text(), "abc");
  EXPECT_EQ(changes, std::vector<std::string>{"abc"});
  EXPECT_EQ(spin.Value(), 0);
  EXPECT_EQ(beeps, 0);
}

TEST_F(SpinEditTest, TypedCharactersOutsideANumberAreRefusedWithABeep) {
  // The filter judges the character alone, not the number it would make, so a lone "-" passes.
  // Digits of other scripts are refused, and so is Enter's "\r". The emoji takes two UTF-16 units
  // but must beep only once.
  const std::vector<KeyCase> cases = {
      {Qt::Key_0, "0", true},          {Qt::Key_7, "7", true},          {Qt::Key_9, "9", true},
      {Qt::Key_Plus, "+", true},       {Qt::Key_Minus, "-", true},      {Qt::Key_Period, ".", true},
      {Qt::Key_Comma, ",", false},     {Qt::Key_A, "a", false},         {Qt::Key_X, "X", false},
      {Qt::Key_Space, " ", false},     {Qt::Key_Dollar, "$", false},    {Qt::Key_Slash, "/", false},
      {Qt::Key_unknown, "ж", false},   {Qt::Key_unknown, "٣", false},   {Qt::Key_Return, "\r", false},
      {Qt::Key_Enter, "\r", false},    {Qt::Key_unknown, "😀", false},
  };
  ExpectKeyFilter(cases);
}

TEST_F(SpinEditTest, TheDecimalSeparatorIsTheLocales) {
  // Copies the present default locale, which is shared by the whole process and must be put back
  // for the tests that expect a point.
  const QLocale saved;
  // The field was made before this switch, so it must not rely on a separator remembered from its
  // construction.
  QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
  ExpectKeyFilter({{Qt::Key_Comma, ",", true}, {Qt::Key_Period, ".", false}});
  QLocale::setDefault(saved);
}

TEST_F(SpinEditTest, ControlKeysEditWithoutABeep) {
  Start("123");
  // These three keys carry control characters as their text, which must not be refused as Enter's
  // "\r" is. Backspace leaves "12", Escape changes nothing and the undo brings back "123".
  Type(Line(), Qt::Key_Backspace, "\b");
  Type(Line(), Qt::Key_Escape, "\x1b");
  Type(Line(), Qt::Key_Z, "\x1a", Qt::ControlModifier);  // undo
  EXPECT_EQ(spin.Text(), "123");
  EXPECT_EQ(beeps, 0);
  // Ctrl with a key of another layout is a shortcut, not a typed letter.
  Type(Line(), Qt::Key_V, QStringLiteral("м"), Qt::ControlModifier);
  // Only silence is checked: the key is still Ctrl+V, so the text now depends on the clipboard.
  EXPECT_EQ(beeps, 0);
}

TEST_F(SpinEditTest, WithTheEditorDisabledOnlyStepsChangeTheText) {
  spin.SetEditorEnabled(false);
  Start("5");
  // Two characters, a Backspace and a paste all leave "5" but beep only twice between them, so not
  // every refusal is heard.
  QTest::keyClicks(Line(), "7a");
  QTest::keyClick(Line(), Qt::Key_Backspace);
  QApplication::clipboard()->setText(QStringLiteral("9"));
  QTest::keyClick(Line(), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(spin.Text(), "5");
  EXPECT_EQ(beeps, 2);
  QTest::keyClick(Line(), Qt::Key_Up);
  // The step is the only entry, so the refused input before it reported nothing either.
  EXPECT_EQ(changes, std::vector<std::string>{"6"});
}

TEST_F(SpinEditTest, ArrowKeysStepByIncrement) {
  struct Case {
    const char* text;
    int minValue, maxValue, increment;
    Qt::Key key;
    const char* after;  // nullptr: unchanged and not reported
  };
  // A step starts from Value, so an empty text with bounds 5 and 10 goes from 5 to 6. Unequal
  // bounds clamp the result: 10 + 5 gives 12 under a maximum of 12. With equal bounds a sum past
  // the int range drops the step, so 2147483640 + 100 changes nothing, while a maximum of INT_MAX
  // clamps it to 2147483647.
  const Case cases[] = {
      {"2024", 0, 0, 1, Qt::Key_Up, "2025"},
      {"2024", 0, 0, 1, Qt::Key_Down, "2023"},
      {"", 0, 0, 1, Qt::Key_Up, "1"},
      {"", 0, 0, 1, Qt::Key_Down, "-1"},
      {"abc", 0, 0, 1, Qt::Key_Up, "1"},
      {"0", 0, 0, 1, Qt::Key_Down, "-1"},
      {"10", 0, 0, 5, Qt::Key_Up, "15"},
      {"2147483647", 0, 0, 1, Qt::Key_Up, nullptr},
      {"-2147483648", 0, 0, 1, Qt::Key_Down, nullptr},
      {"2147483640", 0, 0, 100, Qt::Key_Up, nullptr},
      {"12", 1, 12, 1, Qt::Key_Up, nullptr},
      {"1", 1, 12, 1, Qt::Key_Down, nullptr},
      {"10", 1, 12, 5, Qt::Key_Up, "12"},
      {"2147483640", -5, INT_MAX, 100, Qt::Key_Up, "2147483647"},
      {"", 5, 10, 1, Qt::Key_Up, "6"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + (c.key == Qt::Key_Up ? " up" : " down"));
    spin.SetMinValue(c.minValue);
    spin.SetMaxValue(c.maxValue);
    spin.SetIncrement(c.increment);
    Start(c.text);
    QTest::keyClick(Line(), c.key);
    EXPECT_EQ(spin.Text(), c.after ? c.after : c.text);
    EXPECT_EQ(changes, c.after ? std::vector<std::string>{c.after} : std::vector<std::string>{});
  }
}

TEST_F(SpinEditTest, WheelAndPageKeysDoNotStep) {
  Start("2024");
  QTest::keyClick(Line(), Qt::Key_PageUp);
  QTest::keyClick(Line(), Qt::Key_PageDown);
  // One wheel notch each way.
  for (const int delta : {120, -120}) {
    QWheelEvent wheel(QPointF(20, 10), Line()->mapToGlobal(QPointF(20, 10)), QPoint(), QPoint(0, delta),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(Line(), &wheel);
  }
  EXPECT_EQ(spin.Text(), "2024");
  // The text alone would not tell, since a step up and one down end at "2024" again; the empty
  // list shows that neither happened.
  EXPECT_TRUE(changes.empty());
  EXPECT_EQ(beeps, 0);
}

TEST_F(SpinEditTest, LeavingTheFieldKeepsItsText) {
  QLineEdit other;
  other.show();
  // Each of these would look different if leaving the field tidied it: " 7" and "007" both read as
  // 7, and the other three are no numbers.
  for (const char* text : {" 7", "", "-", "abc", "007"}) {
    Start(text);
    spin.SetFocus();
    other.setFocus();
    QApplication::processEvents();
    EXPECT_EQ(spin.Text(), text);
  }
  EXPECT_TRUE(changes.empty());
}

TEST_F(SpinEditTest, AFailingHandlerOfAWriteFromCodeFailsTheWrite) {
  ErrorBoxRecorder recorder;
  // Takes the place of the fixture's handler, so changes records nothing in this test.
  spin.OnChange = [](TObject*) { throw EConvertError("Invalid argument to date encode"); };
  // The exception passes through SetValue to its caller, so no box is shown. The text was replaced
  // before the handler ran and is not rolled back.
  EXPECT_THROW(spin.SetValue(10000), EConvertError);
  EXPECT_EQ(spin.Text(), "10000");
  EXPECT_TRUE(recorder.boxes.empty());
  // Typed, the same failure ends only that key: it is reported once.
  QTest::keyClick(Line(), Qt::Key_1);
  QTest::keyClick(Line(), Qt::Key_Up);
  // Both keys took effect despite the failing handler: 1 appended to "10000" gives "100001", and
  // Up makes it 100002. Each failed once, hence two boxes.
  EXPECT_EQ(spin.Text(), "100002");
  ASSERT_EQ(recorder.boxes.size(), 2u);
  EXPECT_EQ(recorder.boxes[0].text, "Invalid argument to date encode.");
}

TEST_F(SpinEditTest, TheTextIsShownInTheControlsFont) {
  const TFont font{"Times New Roman", -15, TFontStyle::Bold, clWindowText};
  spin.SetFont(font);
  // Compared with ToQFont's own result, so the test holds whichever family the mapping picks.
  EXPECT_EQ(Line()->font(), ToQFont(font));
}

}  // namespace
