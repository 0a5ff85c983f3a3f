// What assistive technology may hand the main window's controls: any int as
// an offset, an index, a row or a column, any number as the year. Each call
// goes through the interfaces Qt's bridge uses, on the real window, and must
// give the conventional result and keep the window's rules.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <climits>
#include <functional>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "AccessibilitySwitch.h"
#include "ErrorBoxRecorder.h"
#include "GridTestSupport.h"
#include "PinnedDay.h"
#include "Unit1.h"
#include "platform/peers/ControlWidgets.h"

// Qt's bridges run an action by these: the interface's own action if it
// offers one, else Increase and Decrease made of the value. Exported by Qt,
// though no public header declares them.
namespace QAccessibleBridgeUtils {
QStringList effectiveActionNames(QAccessibleInterface* iface);
bool performEffectiveAction(QAccessibleInterface* iface, const QString& actionName);
}  // namespace QAccessibleBridgeUtils

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
const ErrorBox kDateError{"mainwindow_tests", "Invalid argument to date encode."};

class AccessibleInput : public testing::Test {
 protected:
  AccessibleInput() {
    PinDayAndNames(2024, 3, 15);
    form = std::make_unique<TForm1>(nullptr);
    EXPECT_TRUE(ShowActive(WidgetOf(*form)));
    form->SpinEdit1->OnChange = [this, handler = form->SpinEdit1->OnChange](TObject* sender) {
      ++yearChanges;
      handler(sender);
    };
  }
  ~AccessibleInput() override {
    form.reset();
    UnpinDayAndNames();
  }

  // Assistive requests that may change something run from the event loop.
  static void Settle() { QCoreApplication::sendPostedEvents(); }
  static QAccessibleInterface* Of(TControl* control) {
    return QAccessible::queryAccessibleInterface(WidgetOf(*control));
  }
  QAccessibleInterface* Year() const { return Of(form->SpinEdit1); }
  QLineEdit* YearLine() const { return static_cast<QLineEdit*>(WidgetOf(*form->SpinEdit1)); }
  std::string YearText() const { return form->SpinEdit1->Text(); }
  // The year field shows text, and nothing it caused is counted yet. Set as
  // typed, since a write from code rethrows the handler's failure.
  void StartYearAt(const char* text) {
    YearLine()->setText(QString::fromUtf8(text));
    recorder.boxes.clear();
    yearChanges = 0;
  }

  ErrorBoxRecorder recorder;
  std::unique_ptr<TForm1> form;
  int yearChanges = 0;
};

TEST_F(AccessibleInput, TheYearFieldReadsAndSelectsAnyRangeWithinItsText) {
  QAccessibleTextInterface* text = Year()->textInterface();
  ASSERT_NE(text, nullptr);
  ASSERT_EQ(YearText(), "2024");
  struct Range {
    int start, end;
    const char* read;
    int selectionStart, selectionEnd, cursor;  // after setSelection(0, start, end)
  };
  // -1 is the end; anything else outside the text is its nearer end; a start
  // after the end reads nothing and selects backwards.
  const Range ranges[] = {
      {0, -1, "2024", 0, 4, 4},          {INT_MIN, INT_MAX, "2024", 0, 4, 4}, {1, 3, "02", 1, 3, 3},
      {3, 1, "", 1, 3, 1},               {-2, 2, "20", 0, 2, 2},             {2, -1, "24", 2, 4, 4},
      {0, 5, "2024", 0, 4, 4},           {INT_MAX, INT_MIN, "", 0, 4, 0},    {-1, 0, "", 0, 4, 0},
      {INT_MAX, INT_MAX, "", 0, 0, 4},   {INT_MIN, INT_MIN, "", 0, 0, 0},    {-1, -1, "", 0, 0, 4},
  };
  for (const Range& r : ranges) {
    SCOPED_TRACE(testing::Message() << r.start << ", " << r.end);
    EXPECT_EQ(text->text(r.start, r.end).toStdString(), r.read);
    text->setSelection(0, r.start, r.end);
    int start = -7, end = -7;
    text->selection(0, &start, &end);
    EXPECT_EQ(start, r.selectionStart);
    EXPECT_EQ(end, r.selectionEnd);
    EXPECT_EQ(text->cursorPosition(), r.cursor);
    EXPECT_EQ(text->selectionCount(), r.selectionStart == r.selectionEnd ? 0 : 1);
  }
  // The field has one selection: any other index is none, and moves nothing.
  text->setSelection(0, 1, 3);
  for (const int index : {INT_MIN, -1, 1, INT_MAX}) {
    SCOPED_TRACE(index);
    text->setSelection(index, 0, 4);
    text->removeSelection(index);
    int start = -7, end = -7;
    text->selection(index, &start, &end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 0);
    EXPECT_EQ(YearLine()->selectedText(), "02");
  }
  EXPECT_EQ(YearText(), "2024");
  EXPECT_EQ(yearChanges, 0);
}

TEST_F(AccessibleInput, TheYearFieldPlacesAndMeasuresAnyOffsetWithinItsText) {
  QAccessibleTextInterface* text = Year()->textInterface();
  struct Offset {
    int offset;
    int cursor;            // after setCursorPosition(offset)
    bool character;        // characterRect names one
    int runStart, runEnd;  // attributes(offset)
  };
  const Offset offsets[] = {
      {INT_MIN, 0, false, -1, -1}, {-2, 0, false, -1, -1}, {-1, 4, false, 0, 4}, {0, 0, true, 0, 4},
      {3, 3, true, 0, 4},          {4, 4, false, 0, 4},    {5, 4, false, -1, -1}, {INT_MAX, 4, false, -1, -1},
  };
  const QRect field(YearLine()->mapToGlobal(QPoint(0, 0)), YearLine()->size());
  for (const Offset& o : offsets) {
    SCOPED_TRACE(o.offset);
    text->setCursorPosition(o.offset);
    EXPECT_EQ(text->cursorPosition(), o.cursor);
    const QRect character = text->characterRect(o.offset);
    EXPECT_EQ(!character.isEmpty(), o.character);
    EXPECT_TRUE(!o.character || field.contains(character));
    int start = -7, end = -7;
    EXPECT_EQ(text->attributes(o.offset, &start, &end), QString());
    EXPECT_EQ(start, o.runStart);
    EXPECT_EQ(end, o.runEnd);
  }
  // Qt's own readings by boundary read the whole text through it.
  int start = -7, end = -7;
  EXPECT_EQ(text->textAtOffset(1, QAccessible::WordBoundary, &start, &end), "2024");
  EXPECT_EQ(start, 0);
  EXPECT_EQ(end, 4);
  // Scrolling to any range keeps the cursor within the text.
  text->scrollToSubstring(INT_MIN, INT_MAX);
  EXPECT_EQ(text->cursorPosition(), 0);

  // A point off the field is over no character, wherever an int puts it.
  for (const QPoint p : {QPoint(INT_MIN, INT_MIN), QPoint(INT_MAX, INT_MAX), QPoint(INT_MIN, field.center().y()),
                         QPoint(field.left() - 1, field.center().y())}) {
    SCOPED_TRACE(testing::Message() << p.x() << ", " << p.y());
    EXPECT_EQ(text->offsetAtPoint(p), -1);
  }
  EXPECT_EQ(text->offsetAtPoint(text->characterRect(0).topLeft()), 0);
}

TEST_F(AccessibleInput, EditsOfTheYearTextTakeAnyRangeAndReachTheCalendarAsTyping) {
  QAccessibleEditableTextInterface* edit = Year()->editableTextInterface();
  ASSERT_NE(edit, nullptr);
  enum class Op { Delete, Insert, Replace };
  struct Case {
    Op op;
    int start, end;  // end unused for Insert
    const char* with;
    const char* text;  // the field's text after, from "2024"
    int year;          // the calendar's then
    int boxes;
  };
  const Case cases[] = {
      {Op::Delete, INT_MIN, INT_MAX, "", "", 2024, 0},  // no year: the calendar ignores it
      {Op::Delete, 1, 3, "", "24", 24, 0},
      {Op::Delete, 3, 1, "", "2024", 2024, 0},
      {Op::Delete, -1, INT_MAX, "", "2024", 2024, 0},
      {Op::Delete, INT_MAX, INT_MIN, "", "2024", 2024, 0},
      {Op::Insert, -1, 0, "5", "20245", 2024, 1},
      {Op::Insert, INT_MIN, 0, "1", "12024", 2024, 1},
      {Op::Insert, INT_MAX, 0, "1", "20241", 2024, 1},
      {Op::Replace, INT_MIN, 2, "19", "1924", 1924, 0},
      {Op::Replace, 2, INT_MAX, "25", "2025", 2025, 0},
      {Op::Replace, 0, -1, "-2147483648", "-2147483648", 2024, 0},
      {Op::Replace, INT_MAX, INT_MIN, "x", "2024", 2024, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.start << ", " << c.end << " -> " << c.text);
    StartYearAt("2024");
    switch (c.op) {
      case Op::Delete: edit->deleteText(c.start, c.end); break;
      case Op::Insert: edit->insertText(c.start, QString::fromUtf8(c.with)); break;
      case Op::Replace: edit->replaceText(c.start, c.end, QString::fromUtf8(c.with)); break;
    }
    Settle();
    EXPECT_EQ(YearText(), c.text);
    EXPECT_EQ(yearChanges, YearText() == "2024" ? 0 : 1);
    EXPECT_EQ(recorder.boxes, std::vector<ErrorBox>(static_cast<std::size_t>(c.boxes), kDateError));
    EXPECT_EQ(form->Calendar1->SelectedDate(), EncodeDate(c.year, 3, 15));
  }
}

// The weekday box keeps the same rules: no edit reaches past its text, however
// far the offsets lie, and the calendar never hears of it.
TEST_F(AccessibleInput, TheWeekdayBoxTakesAnyRangeWithinItsText) {
  QAccessibleInterface* box = Of(form->Edit1);
  ASSERT_EQ(box->role(), QAccessible::EditableText);
  ASSERT_EQ(form->Edit1->Text(), "Пятница");
  EXPECT_EQ(box->textInterface()->text(INT_MIN, INT_MAX), "Пятница");
  EXPECT_EQ(box->textInterface()->text(2, -1), "тница");
  enum class Op { Delete, Insert, Replace };
  struct Case {
    Op op;
    int start, end;
    const char* with;
    const char* text;  // after, from "Пятница"
  };
  const Case cases[] = {
      {Op::Insert, INT_MAX, 0, "!", "Пятница!"},     {Op::Insert, INT_MIN, 0, "!", "!Пятница"},
      {Op::Replace, INT_MAX, INT_MAX, "x", "Пятницаx"}, {Op::Replace, INT_MAX - 1, INT_MIN + 1, "x", "Пятница"},
      {Op::Delete, INT_MIN, 2, "", "тница"},         {Op::Delete, INT_MIN, INT_MAX, "", ""},
      {Op::Replace, 3, -1, "ый", "Пятый"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.start << ", " << c.end << " -> " << c.text);
    form->Edit1->SetText("Пятница");
    QAccessibleEditableTextInterface* edit = box->editableTextInterface();
    switch (c.op) {
      case Op::Delete: edit->deleteText(c.start, c.end); break;
      case Op::Insert: edit->insertText(c.start, QString::fromUtf8(c.with)); break;
      case Op::Replace: edit->replaceText(c.start, c.end, QString::fromUtf8(c.with)); break;
    }
    Settle();
    EXPECT_EQ(form->Edit1->Text(), c.text);
  }
  EXPECT_EQ(form->Calendar1->SelectedDate(), EncodeDate(2024, 3, 15));
  form->Edit1->SetReadOnly(true);
  box->editableTextInterface()->insertText(0, "x");
  box->setText(QAccessible::Value, "x");
  Settle();
  EXPECT_EQ(form->Edit1->Text(), "Пятый");
}

// Screen readers read by character, word and sentence, at any offset; -1 is
// the end and -2 the cursor. Qt's own reading never came back from the end
// of a text by sentence.
TEST_F(AccessibleInput, AFieldReadsByCharacterWordAndSentenceAtAnyOffset) {
  form->Edit1->SetText("один два. Три");  // 13 characters
  QAccessibleTextInterface* text = Of(form->Edit1)->textInterface();
  text->setCursorPosition(6);
  enum class Side { Before, At, After };
  struct Case {
    Side side;
    int offset;
    QAccessible::TextBoundaryType boundary;
    const char* read;
    int start, end;
  };
  using A = QAccessible;
  const Case cases[] = {
      {Side::At, 0, A::WordBoundary, "один", 0, 4},
      {Side::At, 4, A::WordBoundary, " ", 4, 5},
      {Side::Before, 5, A::WordBoundary, " ", 4, 5},
      {Side::After, 0, A::WordBoundary, " ", 4, 5},
      {Side::At, -2, A::WordBoundary, "два", 5, 8},
      {Side::At, -1, A::WordBoundary, "Три", 10, 13},
      {Side::At, 13, A::SentenceBoundary, "Три", 10, 13},
      {Side::At, -1, A::SentenceBoundary, "Три", 10, 13},
      {Side::At, 0, A::SentenceBoundary, "один два. ", 0, 10},
      {Side::After, 0, A::SentenceBoundary, "Три", 10, 13},
      {Side::After, 13, A::SentenceBoundary, "", -1, -1},
      {Side::At, 12, A::CharBoundary, "и", 12, 13},
      {Side::At, 13, A::CharBoundary, "", -1, -1},
      {Side::Before, 13, A::CharBoundary, "и", 12, 13},
      {Side::Before, 0, A::CharBoundary, "", -1, -1},
      {Side::At, 3, A::LineBoundary, "один два. Три", 0, 13},
      {Side::At, 3, A::NoBoundary, "один два. Три", 0, 13},
      {Side::Before, 3, A::ParagraphBoundary, "", -1, -1},
      {Side::At, 14, A::WordBoundary, "", -1, -1},
      {Side::At, INT_MAX, A::SentenceBoundary, "", -1, -1},
      {Side::After, INT_MIN, A::WordBoundary, "", -1, -1},
      {Side::Before, -3, A::CharBoundary, "", -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.side) << " " << c.offset << " " << c.boundary);
    int start = -7, end = -7;
    const QString read = c.side == Side::Before ? text->textBeforeOffset(c.offset, c.boundary, &start, &end)
                         : c.side == Side::At   ? text->textAtOffset(c.offset, c.boundary, &start, &end)
                                                : text->textAfterOffset(c.offset, c.boundary, &start, &end);
    EXPECT_EQ(read.toStdString(), c.read);
    EXPECT_EQ(start, c.start);
    EXPECT_EQ(end, c.end);
  }
  // An empty field has nothing to read anywhere.
  form->Edit1->SetText("");
  int start = -7, end = -7;
  EXPECT_EQ(text->textAtOffset(0, QAccessible::LineBoundary, &start, &end), QString());
  EXPECT_EQ(start, -1);
  EXPECT_EQ(end, -1);
}

TEST_F(AccessibleInput, IncreaseAndDecreaseAreOnePressOfAButton) {
  QAccessibleInterface* year = Year();
  ASSERT_NE(year->actionInterface(), nullptr);
  const QStringList names = year->actionInterface()->actionNames();
  EXPECT_TRUE(names.contains(QAccessibleActionInterface::increaseAction()));
  EXPECT_TRUE(names.contains(QAccessibleActionInterface::decreaseAction()));
  EXPECT_TRUE(names.contains(QAccessibleActionInterface::setFocusAction()));  // the widget's own stays
  // No binding a reader would speak as the field's shortcut.
  EXPECT_TRUE(year->actionInterface()->keyBindingsForAction(QAccessibleActionInterface::increaseAction()).isEmpty());

  struct Case {
    const char* before;
    bool up;
    const char* after;
    int boxes;
  };
  // A step past the 32-bit range changes nothing; any other goes one from
  // the value, and the calendar takes it or refuses it with its box.
  const Case cases[] = {
      {"2024", true, "2025", 0},
      {"2024", false, "2023", 0},
      {"2147483647", true, "2147483647", 0},
      {"-2147483648", false, "-2147483648", 0},
      {"2147483647", false, "2147483646", 1},
      {"-2147483648", true, "-2147483647", 0},
      {"9999", true, "10000", 1},
      {"abc", true, "1", 0},  // no number: the value is MinValue
  };
  // Once as Qt's bridge runs it, once straight through the action.
  for (const bool throughBridge : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.before << (c.up ? " up" : " down") << (throughBridge ? " (bridge)" : ""));
      StartYearAt(c.before);
      const QString& action =
          c.up ? QAccessibleActionInterface::increaseAction() : QAccessibleActionInterface::decreaseAction();
      if (throughBridge)
        EXPECT_TRUE(QAccessibleBridgeUtils::performEffectiveAction(year, action));
      else
        year->actionInterface()->doAction(action);
      Settle();
      EXPECT_EQ(YearText(), c.after);
      EXPECT_EQ(yearChanges, std::string(c.before) == c.after ? 0 : 1);
      EXPECT_EQ(recorder.boxes, std::vector<ErrorBox>(static_cast<std::size_t>(c.boxes), kDateError));
    }
  }
}

TEST_F(AccessibleInput, TheValueTakesOnlyWholeNumbersOfTheRange) {
  QAccessibleValueInterface* value = Year()->valueInterface();
  ASSERT_NE(value, nullptr);
  EXPECT_EQ(value->minimumValue(), QVariant(INT_MIN));
  EXPECT_EQ(value->maximumValue(), QVariant(INT_MAX));
  EXPECT_EQ(value->minimumStepSize(), QVariant(1));
  struct Case {
    QVariant number;
    const char* text;  // after the write, from "2024"
    int boxes;
  };
  const Case cases[] = {
      {1e10, "2024", 0},
      {2147483648.0, "2024", 0},
      {-2147483649.0, "2024", 0},
      {2.5, "2024", 0},
      {-0.5, "2024", 0},
      {kNaN, "2024", 0},
      {kInf, "2024", 0},
      {-kInf, "2024", 0},
      {QVariant(qlonglong{1} << 32), "2024", 0},
      {QVariant(std::numeric_limits<qulonglong>::max()), "2024", 0},
      {QString("2025"), "2024", 0},  // Qt's bridges hand numbers
      {QVariant(true), "2024", 0},
      {QVariant(), "2024", 0},
      {2025, "2025", 0},
      {2025.0, "2025", 0},
      {QVariant(qlonglong{1999}), "1999", 0},
      {QVariant(2000u), "2000", 0},
      {-0.0, "0", 0},
      {INT_MIN, "-2147483648", 0},
      {INT_MAX, "2147483647", 1},
      {2147483647.0, "2147483647", 1},
      {-2147483648.0, "-2147483648", 0},
  };
  for (const Case& c : cases) {
    const char* type = c.number.typeName();
    SCOPED_TRACE(c.number.toString().toStdString() + " " + (type ? type : "(none)"));
    StartYearAt("2024");
    value->setCurrentValue(c.number);
    Settle();
    EXPECT_EQ(YearText(), c.text);
    EXPECT_EQ(value->currentValue(), QVariant(std::stoi(c.text)));
    EXPECT_EQ(yearChanges, YearText() == "2024" ? 0 : 1);
    EXPECT_EQ(recorder.boxes, std::vector<ErrorBox>(static_cast<std::size_t>(c.boxes), kDateError));
  }
}

TEST_F(AccessibleInput, BoundsOfTheFieldAreTheRangeOffered) {
  QAccessibleValueInterface* value = Year()->valueInterface();
  form->SpinEdit1->SetMinValue(1);
  form->SpinEdit1->SetMaxValue(9999);
  EXPECT_EQ(value->minimumValue(), QVariant(1));
  EXPECT_EQ(value->maximumValue(), QVariant(9999));
  // Outside them a write is ignored, not limited.
  for (const int outside : {0, 10000, INT_MIN, INT_MAX}) {
    value->setCurrentValue(outside);
    Settle();
    EXPECT_EQ(YearText(), "2024") << outside;
  }
  value->setCurrentValue(9999);
  Settle();
  EXPECT_EQ(YearText(), "9999");
  // A button press at a bound ends on it, as the field's own rule says.
  Year()->actionInterface()->doAction(QAccessibleActionInterface::increaseAction());
  Settle();
  EXPECT_EQ(YearText(), "9999");
  EXPECT_TRUE(recorder.boxes.empty());
}

TEST_F(AccessibleInput, TheFieldTakesTextOnlyWhereTheUserCouldType) {
  QAccessibleInterface* year = Year();
  form->SpinEdit1->SetEditorEnabled(false);
  year->editableTextInterface()->replaceText(0, -1, "1999");
  year->setText(QAccessible::Value, "1999");
  Settle();
  EXPECT_EQ(YearText(), "2024");
  // Its buttons still press, and code may still write the value.
  year->actionInterface()->doAction(QAccessibleActionInterface::increaseAction());
  Settle();
  EXPECT_EQ(YearText(), "2025");
  year->valueInterface()->setCurrentValue(1999);
  Settle();
  EXPECT_EQ(YearText(), "1999");

  // A disabled field takes nothing, not even as Qt's bridge steps it through
  // the value when no Increase is offered.
  form->SpinEdit1->SetEditorEnabled(true);
  form->SpinEdit1->SetEnabled(false);
  EXPECT_FALSE(year->actionInterface()->actionNames().contains(QAccessibleActionInterface::increaseAction()));
  QAccessibleBridgeUtils::performEffectiveAction(year, QAccessibleActionInterface::increaseAction());
  year->actionInterface()->doAction(QAccessibleActionInterface::decreaseAction());
  year->valueInterface()->setCurrentValue(2000);
  year->editableTextInterface()->insertText(0, "1");
  year->setText(QAccessible::Value, "2001");
  Settle();
  EXPECT_EQ(YearText(), "1999");
}

TEST_F(AccessibleInput, TheCalendarTableTakesAnyRowAndColumn) {
  QAccessibleInterface* grid = Of(form->Calendar1);
  QAccessibleTableInterface* table = grid->tableInterface();
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(table->rowCount(), 6);
  ASSERT_EQ(table->columnCount(), 7);
  struct Place {
    int row, column;
    bool cell;
  };
  const Place places[] = {
      {0, 0, true},        {5, 6, true},       {6, 0, false},       {0, 7, false},  {-1, 0, false},
      {0, -1, false},      {INT_MAX, 0, false}, {0, INT_MAX, false}, {INT_MIN, 0, false}, {INT_MAX, INT_MAX, false},
      {INT_MIN, INT_MIN, false},
  };
  for (const Place& p : places) {
    SCOPED_TRACE(testing::Message() << p.row << ", " << p.column);
    QAccessibleInterface* cell = table->cellAt(p.row, p.column);
    ASSERT_EQ(cell != nullptr, p.cell);
    if (cell) {
      EXPECT_EQ(cell->tableCellInterface()->rowIndex(), p.row);
      EXPECT_EQ(cell->tableCellInterface()->columnIndex(), p.column);
      EXPECT_EQ(cell->tableCellInterface()->table(), grid);
    }
    // The header describes a column of the table, and nothing else.
    EXPECT_EQ(table->columnDescription(p.column).isEmpty(), p.column < 0 || p.column >= 7);
  }
  EXPECT_EQ(table->columnDescription(3), grid->child(3)->text(QAccessible::Name));
  // Only the day is selected, never its column's header.
  const QList<QAccessibleInterface*> selected = table->selectedCells();
  ASSERT_EQ(selected.size(), 1);
  EXPECT_EQ(selected[0], table->cellAt(2, 5));  // 15 March 2024, a Friday

  // A screen point finds the cell under it, and nothing anywhere else.
  const QPoint centre = WidgetOf(*form->Calendar1)->mapToGlobal(CellCentre(*form->Calendar1, 5, 2));
  EXPECT_EQ(grid->childAt(centre.x(), centre.y()), table->cellAt(1, 5));
  for (const QPoint p : {QPoint(INT_MIN, INT_MIN), QPoint(INT_MAX, INT_MAX), QPoint(INT_MIN, centre.y()),
                         QPoint(centre.x(), INT_MAX)})
    EXPECT_EQ(grid->childAt(p.x(), p.y()), nullptr) << p.x() << ", " << p.y();
}

// Every control of the window, and every item of theirs: any index outside
// the children gives nothing, and every child is found back at its index.
TEST_F(AccessibleInput, ChildrenAreFoundOnlyAtTheirIndexes) {
  for (TControl* control : std::vector<TControl*>{form.get(), form->TabControl1, form->Calendar1, form->SpinEdit1,
                                                  form->Edit1, form->Label1}) {
    SCOPED_TRACE(control->Name());
    QAccessibleInterface* iface = Of(control);
    ASSERT_NE(iface, nullptr);
    const int count = iface->childCount();
    for (const int index : {INT_MIN, -1, count, INT_MAX}) EXPECT_EQ(iface->child(index), nullptr) << index;
    for (int i = 0; i < count; ++i) {
      QAccessibleInterface* child = iface->child(i);
      ASSERT_NE(child, nullptr) << i;
      EXPECT_EQ(iface->indexOfChild(child), i);
      EXPECT_EQ(child->parent(), iface) << i;
    }
    EXPECT_EQ(iface->indexOfChild(nullptr), -1);
  }
  // The year field's buttons are part of it, no children.
  QWidget* up = WidgetOf(*form->SpinEdit1)->findChild<QWidget*>("up");
  ASSERT_NE(up, nullptr);
  EXPECT_EQ(Year()->indexOfChild(QAccessible::queryAccessibleInterface(up)), -1);
}

TEST_F(AccessibleInput, TabsOfTheStripAsItWasAreNoChildrenOfItNow) {
  QAccessibleInterface* strip = Of(form->TabControl1);
  QAccessibleInterface* december = strip->child(11);
  ASSERT_NE(december, nullptr);
  EXPECT_EQ(december->text(QAccessible::Name), "Декабрь");
  form->TabControl1->SetTabs({"Янв", "Фев"});
  EXPECT_EQ(strip->childCount(), 3);  // two tabs, none selected, and the calendar
  EXPECT_FALSE(december->isValid());
  EXPECT_EQ(strip->indexOfChild(december), -1);
  EXPECT_EQ(strip->child(1)->text(QAccessible::Name), "Фев");
  EXPECT_EQ(strip->indexOfChild(strip->child(2)), 2);
}

// Qt keeps an interface per object; one that outlived its widget would be
// handed out for the next widget at the same address.
TEST_F(AccessibleInput, AControlsInterfaceGoesWithIt) {
  std::vector<QAccessible::Id> ids;
  for (TControl* control : std::vector<TControl*>{form.get(), form->TabControl1, form->Calendar1, form->SpinEdit1,
                                                  form->Edit1, form->Label1})
    ids.push_back(QAccessible::uniqueId(Of(control)));
  form.reset();
  for (const QAccessible::Id id : ids) EXPECT_EQ(QAccessible::accessibleInterface(id), nullptr);
}

std::vector<std::string>* yearEvents = nullptr;
const QObject* yearObject = nullptr;

void RecordYearEvent(QAccessibleEvent* event) {
  QAccessibleInterface* iface = event->accessibleInterface();
  if (!yearEvents || !iface || iface->object() != yearObject) return;
  switch (event->type()) {
    case QAccessible::TextUpdated: yearEvents->push_back("text"); break;
    case QAccessible::ValueChanged:
      yearEvents->push_back("value " + static_cast<QAccessibleValueChangeEvent*>(event)->value().toString().toStdString());
      break;
    case QAccessible::DescriptionChanged:
      yearEvents->push_back("description " + iface->text(QAccessible::Description).toStdString());
      break;
    default: break;
  }
}

// A reader speaks the spin box's new value, then the date it leads to as
// the field's new description, whichever way the year changed.
TEST_F(AccessibleInput, AYearChangeIsToldAsTextAndValueThenTheDateAsDescription) {
  ASSERT_TRUE(SetAccessibilityActive(true));
  ASSERT_NE(Year(), nullptr);
  std::vector<std::string> log;
  yearEvents = &log;
  yearObject = YearLine();
  QAccessible::installUpdateHandler(RecordYearEvent);
  struct Case {
    const char* what;
    std::function<void()> act;
    std::vector<std::string> expected;
  };
  form->SpinEdit1->SetFocus();
  QApplication::processEvents();
  ASSERT_TRUE(YearLine()->hasFocus());
  const std::vector<Case> cases = {
      {"Up", [&] { QTest::keyClick(YearLine(), Qt::Key_Up); },
       {"value 2025", "text", "description суббота, 15 марта 2025 г."}},
      {"Down", [&] { QTest::keyClick(YearLine(), Qt::Key_Down); },
       {"value 2024", "text", "description пятница, 15 марта 2024 г."}},
      // The field itself tells any rewrite of its text; the number and the
      // date stand, so nothing more is told.
      {"the same text again", [&] { form->SpinEdit1->SetText("2024"); }, {"text"}},
      // Without the focus, the date is read when the field takes it.
      {"a step with the focus elsewhere",
       [&] {
         form->TabControl1->SetFocus();
         QApplication::processEvents();
         log.clear();
         form->SpinEdit1->SetValue(2026);
       },
       {"value 2026", "text"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    log.clear();
    c.act();
    QApplication::processEvents();
    EXPECT_EQ(log, c.expected);
  }
  QAccessible::installUpdateHandler(nullptr);
  yearEvents = nullptr;
  SetAccessibilityActive(false);
}

}  // namespace
