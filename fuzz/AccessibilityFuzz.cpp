// Assistive technology on the real main window: each input is a sequence of
// calls, with any arguments, on the accessible interfaces of every control
// and of their items (tabs, cells), made the way Qt's bridge makes them.
// After each call the pending events run and the window is checked against
// the rules' model (WalkModel.h): the calendar's date and its current cell,
// the error boxes, the weekday box, the selected tab. The text of the year
// field and the weekday box, and the year's value and steps, are checked
// against references written here; the interfaces Qt makes itself (the
// labels, the window) are only called, for a crash or a break of the rules.
//
// Input: one byte for the starting day, then calls of [target] [operation]
// [arguments]. Every read past the end gives 0, so any bytes decode.
#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QVariant>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "ReferenceRules.h"
#include "Unit1.h"
#include "WalkModel.h"
#include "ApplicationTestAccess.h"
#include "ServicesTestAccess.h"
#include "platform/accessibility/AccessibleGrid.h"
#include "platform/accessibility/AccessibleTabStrip.h"
#include "platform/Application.h"
#include "platform/Program.h"
#include "platform/Dates.h"
#include "platform/Services.h"
#include "platform/peers/ControlWidgets.h"

// The bridge's own way to run an action: the interface's action if it offers
// it, else Increase and Decrease made of the value. Exported by Qt, though no
// public header declares it.
namespace QAccessibleBridgeUtils {
// The namespace, name and parameter types must match the symbol Qt exports, or the fuzzer does not
// link.
bool performEffectiveAction(QAccessibleInterface* iface, const QString& actionName);
}  // namespace QAccessibleBridgeUtils

namespace {

// Weekday names by weekday number, 1 = Sunday, as the weekday box shows them.
const char* const kWeekdays[8] = {"",      "Воскресенье", "Понедельник", "Вторник",
                                  "Среда", "Четверг",     "Пятница",     "Суббота"};

// Days that are hard on the rules: a leap day, the 31st, the ends of the range.
struct Day {
  int y, m, d;
};
// The first byte of an input chooses one by its remainder: 7 of six days gives index 1, the leap
// day. An empty input reads 0 and starts on 2024-03-15, the day the harness also hands out as
// today.
const Day kStartDays[] = {{2024, 3, 15}, {2024, 2, 29}, {2024, 1, 31}, {1, 1, 1}, {9999, 12, 31}, {2023, 12, 31}};

// Reads an input from the front; past its end every read is 0.
class Reader {
 public:
  // Keeps the pointer without copying, so the buffer must outlive the reader.
  Reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  // The one sign that the input has ended, since the reads themselves go on giving 0. The loop in
  // Run stops on it, but a call already begun finishes with zeros for its missing arguments.
  bool More() const { return at_ < size_; }
  std::uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
  // n must not be 0, as it divides, and entries past index 255 could not be reached from one byte.
  std::size_t Pick(std::size_t n) { return static_cast<std::size_t>(Byte()) % n; }
  // Fills a value byte by byte in memory order, so the number an input stands for depends on the
  // machine's byte order: 1, 0, 0, 0 is the int 1 on a little-endian one. T must be a type that
  // may be copied as plain bytes.
  template <class T>
  T Raw() {
    unsigned char bytes[sizeof(T)] = {};
    for (unsigned char& b : bytes) b = Byte();
    T value;
    std::memcpy(&value, bytes, sizeof(T));
    return value;
  }

  // Offsets and indexes that matter: the ends of int, -1, 0, around the
  // length of what is indexed, small ones, any.
  int Int(int length) {
    // The kind takes one byte; only the small-number and any-int kinds read more. With length 12,
    // kind 5 gives 13, one past what is indexed. A used-up input reads kind 0, so missing offsets
    // become INT_MIN.
    switch (Byte() % 12) {
      case 0: return INT_MIN;
      case 1: return INT_MAX;
      case 2: return -1;
      case 3: return 0;
      case 4: return length;
      // The guards here and in the next case keep the step past the length from overflowing an
      // int, which would be undefined behaviour in the fuzzer itself.
      case 5: return length == INT_MAX ? length : length + 1;
      case 6: return length == INT_MIN ? length : length - 1;
      case 7: return static_cast<int>(Byte()) - 3;
      case 8: return -2;
      case 9: return Raw<int>();
      case 10: return INT_MAX - 1;
      default: return INT_MIN + 1;
    }
  }

  // Texts: numbers as typed, with signs, texts at the ends of the range,
  // any bytes, weekday names.
  QString Text() {
    static const char* const kNumbers[] = {"2147483647", "-2147483648", "2147483648", "-2147483649", "9999",
                                           "10000",      "0",           "$7FFFFFFF",  "0x10",        "  12",
                                           "1.5",        "-",           "+",          "2024",        "29"};
    // Kind and length are both read whatever the kind, so every text starts with the same two
    // bytes and a change of kind alone does not shift where its content begins.
    const int kind = Byte() % 7;
    const int length = Byte() % 12;
    std::string text;
    switch (kind) {
      case 0: break;
      case 1:
      case 2:
        // With length 0 the signed kind leaves a sign standing alone. Up to 11 digits follow,
        // enough to pass the 32-bit range.
        if (kind == 2) text += (Byte() % 2) ? '-' : '+';
        for (int i = 0; i < length; ++i) text += static_cast<char>('0' + Byte() % 10);
        break;
      case 3: text = kNumbers[Pick(std::size(kNumbers))]; break;
      case 4:
        for (int i = 0; i < length; ++i) text += static_cast<char>(Byte());
        break;
      case 5: text = kWeekdays[1 + Pick(7)]; break;
      default:
        // The last two of the eight choices are the halves of one two-byte UTF-8 character. They
        // are picked separately, so a half can also stand alone and make the text malformed before
        // it is decoded.
        for (int i = 0; i < length; ++i) text += "0-+ aZ\xD0\x96"[Pick(8)];
        break;
    }
    // The size is passed because the any-bytes kind can put a zero byte in the middle, where a
    // plain C string would end. Malformed UTF-8 becomes replacement characters, so the controls
    // still receive a valid QString.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  }

  double Double() {
    // Both sides of each end of the 32-bit range are here, with fractions and values that are not
    // finite. 2147483647.0 must be taken by the year and 2147483648.0 refused; -0.0 is whole and
    // counts as 0.
    static const double kDoubles[] = {std::nan(""),  INFINITY,     -INFINITY,     1e10,   2147483648.0,
                                      -2147483649.0, 2147483647.0, -2147483648.0, 2.5,    -0.0,
                                      2025.0,        -0.5,         9999.0,        10000.0};
    switch (Byte() % 4) {
      case 0: return Raw<double>();
      case 1: return static_cast<double>(Int(0));
      // A double holds every 32-bit int plus one half exactly, so this value is never whole and
      // the year must refuse it.
      case 2: return static_cast<double>(Int(0)) + 0.5;
      default: return kDoubles[Pick(std::size(kDoubles))];
    }
  }

  QVariant Variant() {
    // The kinds cover the types WholeNumberOf tells apart and some it refuses outright: texts,
    // booleans and an empty variant. Doubles have two of the nine kinds. The int kind is built
    // around 2024, so 2023 and 2025 come up easily.
    switch (Byte() % 9) {
      case 0: return Int(2024);
      case 1:
      case 2: return Double();
      case 3: return QVariant(Raw<qlonglong>());
      case 4: return QVariant(Raw<qulonglong>());
      case 5: return Text();
      case 6: return QVariant(Byte() % 2 == 0);
      case 7: return QVariant(static_cast<uint>(Raw<std::uint32_t>()));
      default: return QVariant();
    }
  }

  QString ActionName(QAccessibleInterface* iface) {
    // The choice byte is read only when the target has an action interface. An even byte, or an
    // empty list of names, falls through to the fixed list, which may name actions the target does
    // not offer.
    if (QAccessibleActionInterface* actions = iface->actionInterface(); actions && Byte() % 2) {
      const QStringList names = actions->actionNames();
      if (!names.isEmpty()) return names.at(Byte() % names.size());
    }
    static const QString kNames[] = {
        QAccessibleActionInterface::increaseAction(),
        QAccessibleActionInterface::decreaseAction(),
        QAccessibleActionInterface::setFocusAction(),
        QAccessibleActionInterface::pressAction(),
        QAccessibleActionInterface::toggleAction(),
        QAccessibleActionInterface::showMenuAction(),
        QAccessibleActionInterface::scrollUpAction(),
        QAccessibleActionInterface::nextPageAction(),
        QStringLiteral("no such action"),
    };
    return kNames[Pick(std::size(kNames))];
  }

  // A screen point: anywhere an int reaches, or inside the item.
  QPoint Point(const QAccessibleInterface* iface) {
    const QRect r = iface->rect();
    // An empty rectangle must go to the other branch, since its width or height would be a zero
    // divisor. One byte reaches at most 255 pixels from the left or top edge. The braces also fix
    // the order of reading: x first, then y.
    if (Byte() % 2 && !r.isEmpty()) return {r.left() + Byte() % r.width(), r.top() + Byte() % r.height()};
    return {Int(0), Int(0)};
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

// Run takes a byte modulo Count, so Count must stay last. There are 30 operations: byte 34 means
// index 4, SetText. Adding or moving one changes what saved inputs do.
enum class Op : std::uint8_t {
  Child,
  IndexOfChild,
  ChildAt,
  Text,
  SetText,
  Reads,
  Relations,
  TextRange,
  SetSelection,
  AddSelection,
  RemoveSelection,
  Selection,
  SetCursor,
  CharacterRect,
  OffsetAtPoint,
  Attributes,
  TextAtBoundary,
  ScrollTo,
  DeleteText,
  InsertText,
  ReplaceText,
  ValueReads,
  SetCurrentValue,
  ActionReads,
  DoAction,
  BridgeAction,
  CellAt,
  TableReads,
  CellReads,
  Announce,
  Count
};

// These globals are how the spies, the message box hook and OnUpdate report to Check. The year
// texts, tabs and chosen days are emptied by each Check once the model has them; the boxes and
// date changes add up over the whole input, because the model's totals do too. Start empties all
// of them.
std::string gLog;                     // the calls of this input, for the report
std::vector<std::string> gBoxes;      // the texts of the error boxes
int gCall = -1;                       // the call the window is checked after; -1 for the start
std::vector<std::string> gYearTexts;  // the year field's texts, as each change raised them
std::vector<int> gTabChanges;
std::vector<int> gDaysChosen;  // the caption of the cell clicked, 0 for none
int gDateChanges = 0;
std::string gAnnounced;  // what an announcement got wrong, if anything

// The log is printed before the abort because nothing runs after it. libFuzzer takes the abort as
// a crash and keeps the input that led to it.
[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "%s, after call %d\n--- calls ---\n%s", what.c_str(), gCall, gLog.c_str());
  std::abort();
}

// Takes a plain C string, so a check that holds builds no message. Checks whose message needs
// values test the condition themselves and call Fail.
void Expect(bool holds, const char* what) {
  if (!holds) Fail(what);
}

std::string Str(const QString& s) { return '"' + s.toStdString() + '"'; }

// Where the fuzzer expects an offset to land in a text of n characters: -1
// is the end, the rest is held to the text.
qsizetype Land(int offset, qsizetype n) {
  // In a text of 4 characters, -1 lands on 4, -2 on 0, 2 on 2 and 9 on 4. The test for -1 has to
  // come first, or the clamp would send it to the start.
  if (offset == -1) return n;
  return std::min<qsizetype>(std::max<qsizetype>(offset, 0), n);
}

// The whole number of the 32-bit range a value names, if it names one.
std::optional<long long> WholeNumberOf(const QVariant& v) {
  // Goes by the stored type and not by what Qt could convert: the text "2024" or a boolean gives
  // nothing, and the year is then expected to stay as it was.
  const int type = v.typeId();
  if (type == QMetaType::Int) return v.toInt();
  // Compared while still unsigned, so that 2147483648 is refused instead of wrapping to a negative
  // year.
  if (type == QMetaType::UInt) return v.toUInt() <= 2147483647u ? std::optional<long long>(v.toUInt()) : std::nullopt;
  if (type == QMetaType::LongLong) {
    const qlonglong n = v.toLongLong();
    return n >= -2147483648LL && n <= 2147483647LL ? std::optional<long long>(n) : std::nullopt;
  }
  if (type == QMetaType::ULongLong)
    return v.toULongLong() <= 2147483647ull ? std::optional<long long>(static_cast<long long>(v.toULongLong()))
                                            : std::nullopt;
  if (type == QMetaType::Double) {
    const double d = v.toDouble();
    // The finite test and the range must hold before the cast below, which is undefined for NaN
    // and for values that do not fit. 2.5 fails on its fraction, while 1e10 is whole and fails on
    // the range.
    if (!std::isfinite(d) || std::floor(d) != d || d < -2147483648.0 || d > 2147483647.0) return std::nullopt;
    return static_cast<long long>(d);
  }
  return std::nullopt;
}

// Declared ahead because the Harness constructor installs it, while its body needs the finished
// Harness class.
void OnUpdate(QAccessibleEvent* event);

// Holds the one window that all inputs share. The calls reach the controls, the spies note which
// events they raised, and Check replays those events into the model and compares the two. Because
// the window is never rebuilt, Start has to undo what the input before it left behind.
class Harness {
 public:
  Harness() {
    // Set before the form is created, so that anything it does with today's date while being built
    // is the same on every run and an input can be reproduced on another day.
    TServicesTestAccess().SetTodayProvider([] { return EncodeDate(2024, 3, 15); });
    Application->CreateForm(Form1);
    form_ = Form1;
    // The spies go on after the form is built, since each one wraps the handler it finds in place.
    // Events raised from here until the first Start are counted but then cleared.
    Spy(form_->SpinEdit1->OnChange, [this] { gYearTexts.push_back(form_->SpinEdit1->Text()); });
    Spy(form_->TabControl1->OnChange, [this] { gTabChanges.push_back(form_->TabControl1->TabIndex()); });
    Spy(form_->Calendar1->OnClick, [this] {
      const TCalendar& c = *form_->Calendar1;
      // Read before the form's own handler runs, so Col and Row are still those of the click and
      // not of whatever the handler moves to.
      const std::string caption = c.CellCaption(c.Col(), c.Row());
      gDaysChosen.push_back(caption.empty() ? 0 : std::stoi(caption));
    });
    Spy(form_->Calendar1->OnChange, [] { ++gDateChanges; });
    form_->Show();
    // Keyboard focus works only inside the active window; without this the SetFocus call in Start
    // would not give the tabs real focus.
    QApplication::setActiveWindow(WidgetOf(*form_));
    // Announcements come here instead of to a bridge.
    QAccessible::installUpdateHandler(OnUpdate);
    // Runs what showing and activating the window has queued, so it is not left over for the first
    // input.
    QCoreApplication::processEvents();
  }

  TForm1& Form() { return *form_; }
  // The cast is unchecked: it relies on the widget behind SpinEdit1 being a QLineEdit.
  QLineEdit* YearLine() const { return static_cast<QLineEdit*>(WidgetOf(*form_->SpinEdit1)); }
  // Qt caches the interface it makes for an object and returns the same pointer each time. IsYear,
  // IsWeekday and the comparisons of parents and children depend on that identity.
  QAccessibleInterface* Of(TControl* control) const { return QAccessible::queryAccessibleInterface(WidgetOf(*control)); }

  // Bytes 1, 3, 22, 0, 5 start on 2024-02-29, take SpinEdit1 itself, choose SetCurrentValue, and
  // build the int 2024 + 1, so 2025 is written to the year. The first Check tests the start state
  // alone, before any call.
  void Run(Reader& in) {
    Start(kStartDays[in.Pick(std::size(kStartDays))]);
    Check();
    // The limit of 200 calls bounds the time one input can take, however long it is.
    for (gCall = 0; in.More() && gCall < 200; ++gCall) {
      QAccessibleInterface* target = Target(in);
      const auto op = static_cast<Op>(in.Byte() % static_cast<int>(Op::Count));
      Call(in, target, op);
      // Writes made through the interfaces may only be queued at this point. They have to run
      // before Check, or the window would be compared one call too early.
      QCoreApplication::sendPostedEvents();
      QCoreApplication::processEvents();
      Check();
    }
  }

 private:
  // Replaces the handler with one that records first and then calls the old one, if there was one.
  // The old handler is copied into the new function before the assignment overwrites it, so the
  // form keeps working as wired.
  template <class F>
  static void Spy(TNotifyEvent& event, F record) {
    event = [record, handler = event](TObject* sender) {
      record();
      if (handler) handler(sender);
    };
  }

  // Back to a known window: the day, its month's tab, its year, the focus on
  // the tabs; nothing counted.
  void Start(const Day& day) {
    // The calendar goes first, so the tab and the year set next name a month and a year it already
    // shows. In another order the 31st left by the last input could meet a month without that day
    // on the way.
    form_->Calendar1->SetSelectedDate(EncodeDate(day.y, day.m, day.d));
    form_->TabControl1->SetTabIndex(day.m - 1);
    form_->SpinEdit1->SetValue(day.y);
    YearLine()->deselect();
    form_->TabControl1->SetFocus();
    // Late events of the set-up must arrive before the lists are cleared below, or they would be
    // charged to the first call.
    QCoreApplication::processEvents();
    // A fresh model for each input, built from the same day as the controls, with no changes or
    // boxes carried over.
    model_.emplace(day.y, day.m, day.d);
    gLog.clear();
    gCall = -1;
    gBoxes.clear();
    gYearTexts.clear();
    gTabChanges.clear();
    gDaysChosen.clear();
    gDateChanges = 0;
    gAnnounced.clear();
  }

  // A control, or one of its items.
  QAccessibleInterface* Target(Reader& in) {
    // The eight entries match the remainder taken below; the two must change together.
    TControl* const controls[] = {form_,        form_->TabControl1, form_->Calendar1, form_->SpinEdit1,
                                  form_->Edit1, form_->Label1,      form_->Label2,    form_->Label3};
    const std::uint8_t pick = in.Byte();
    TControl* control = controls[pick % 8u];
    QAccessibleInterface* iface = Of(control);
    if (!iface) Fail("no accessible interface for " + control->Name());
    gLog += control->Name();
    // This bit is independent of the three that choose the control: 1 is the tab strip, 9 one of
    // its tabs. When the index names no child, the control itself is the target, so an index out
    // of range does not waste the call.
    if (pick & 8) {
      const int index = in.Int(iface->childCount());
      gLog += ".child(" + std::to_string(index) + ")";
      if (QAccessibleInterface* child = iface->child(index)) return child;
    }
    return iface;
  }

  bool IsYear(QAccessibleInterface* iface) const { return iface == Of(form_->SpinEdit1); }
  bool IsWeekday(QAccessibleInterface* iface) const { return iface == Of(form_->Edit1); }
  // The line edit behind one of our text fields, or null.
  QLineEdit* FieldOf(QAccessibleInterface* iface) const {
    if (IsYear(iface)) return YearLine();
    return IsWeekday(iface) ? static_cast<QLineEdit*>(WidgetOf(*form_->Edit1)) : nullptr;
  }
  // Text writes and edits are expected to leave any other field unchanged.
  static bool Typable(const QLineEdit* line) { return line->isEnabled() && !line->isReadOnly(); }

  // An interface the target lacks is null, and an operation that needs it ends before reading
  // arguments, so the bytes after it are decoded as the next call. Only the two text fields have
  // exact expectations here; effects on other targets are judged by the Check that follows.
  void Call(Reader& in, QAccessibleInterface* iface, Op op) {
    QAccessibleTextInterface* text = iface->textInterface();
    QAccessibleEditableTextInterface* edit = iface->editableTextInterface();
    QAccessibleValueInterface* value = iface->valueInterface();
    QAccessibleActionInterface* actions = iface->actionInterface();
    QAccessibleTableInterface* table = iface->tableInterface();
    QAccessibleTableCellInterface* cell = iface->tableCellInterface();
    const int length = text ? text->characterCount() : 0;
    const bool year = IsYear(iface);
    // The texts must be saved before the call, since every expected result below is worked out
    // from them and not from the field's new content.
    const QString yearBefore = YearLine()->text();
    QLineEdit* const field = FieldOf(iface);
    const QString before = field ? field->text() : QString();
    // Target has already written the control's name, so this completes the line, for example with
    // .setCurrentValue(2025 int).
    auto log = [](const std::string& call) { gLog += "." + call + "\n"; };
    switch (op) {
      case Op::Child: {
        const int index = in.Int(iface->childCount());
        log("child(" + std::to_string(index) + ")");
        // Out of range a null child is the right answer. A child that is given must agree in three
        // ways: its index is inside the count, the index is found again from the child, and its
        // parent is this interface.
        if (QAccessibleInterface* child = iface->child(index)) {
          Expect(index >= 0 && index < iface->childCount(), "a child outside the count");
          Expect(iface->indexOfChild(child) == index, "a child is not found back at its index");
          Expect(child->parent() == iface, "a child's parent is another");
        }
        break;
      }
      case Op::IndexOfChild: {
        // Target writes the second name to the log as well. It is cut out again and put between
        // the brackets, so the line reads as one call.
        const std::size_t mark = gLog.size();
        QAccessibleInterface* other = Target(in);
        const std::string otherName = gLog.substr(mark);
        gLog.resize(mark);
        const int index = iface->indexOfChild(other);
        log("indexOfChild(" + otherName + ") = " + std::to_string(index));
        Expect(index >= -1 && index < iface->childCount(), "indexOfChild outside the children");
        if (index >= 0) Expect(iface->child(index) == other, "indexOfChild names another child");
        break;
      }
      case Op::ChildAt: {
        const QPoint p = in.Point(iface);
        log("childAt(" + std::to_string(p.x()) + ", " + std::to_string(p.y()) + ")");
        if (QAccessibleInterface* child = iface->childAt(p.x(), p.y()))
          Expect(iface->indexOfChild(child) >= 0, "childAt gives no child");
        break;
      }
      case Op::Text: {
        // Qt's text kinds run from 0 to 5 and then jump to UserText, so 6 is mapped to it by hand.
        const int t = in.Byte() % 7;
        log("text(" + std::to_string(t) + ")");
        (void)iface->text(t == 6 ? QAccessible::UserText : static_cast<QAccessible::Text>(t));
        break;
      }
      case Op::SetText: {
        const int t = in.Byte() % 3;  // Name, Description, Value
        const QString s = in.Text();
        log("setText(" + std::to_string(t) + ", " + Str(s) + ")");
        // Once free text is in the box, Check must stop expecting the day's name there, until the
        // model says that the rules have written it again.
        if (IsWeekday(iface) && t == QAccessible::Value) model_->TypedIntoWeekdayBox();
        iface->setText(static_cast<QAccessible::Text>(t), s);
        QCoreApplication::sendPostedEvents();
        if (field && t == QAccessible::Value) ExpectText(field, Typable(field) ? s : before, "setText");
        break;
      }
      case Op::Reads: {
        log("reads");
        (void)iface->isValid();
        (void)iface->state();
        (void)iface->role();
        (void)iface->rect();
        (void)iface->window();
        (void)iface->foregroundColor();
        (void)iface->backgroundColor();
        (void)iface->object();
        (void)iface->parent();
        if (QAccessibleInterface* focus = iface->focusChild()) Expect(focus->isValid(), "an invalid focus child");
        (void)iface->interface_cast(static_cast<QAccessible::InterfaceType>(in.Byte() % 8));
        break;
      }
      case Op::Relations: {
        const unsigned bits = in.Byte() % 32u;
        // No bits would match no relation at all, so 0 is turned into a request for all of them.
        const QAccessible::Relation match = bits ? QAccessible::Relation::fromInt(bits) : QAccessible::AllRelations;
        log("relations(" + std::to_string(bits) + ")");
        for (const auto& [other, relation] : iface->relations(match)) {
          Expect(other != nullptr, "a relation to nothing");
          Expect(other != iface, "a relation to itself");
        }
        break;
      }
      case Op::TextRange: {
        if (!text) break;
        const int start = in.Int(length), end = in.Int(length);
        const QString got = text->text(start, end);
        log("text(" + std::to_string(start) + ", " + std::to_string(end) + ") = " + Str(got));
        if (field) {
          // On "2024", text(1, -1) lands on 1 and 4 and must give "024". A range that is empty or
          // runs backwards, such as (-1, 2), must give an empty text and is not swapped.
          const qsizetype s = Land(start, length), e = Land(end, length);
          Expect(got == (s < e ? before.mid(s, e - s) : QString()), "a field's text(start, end)");
        }
        break;
      }
      case Op::SetSelection:
      case Op::AddSelection: {
        if (!text) break;
        // An added selection has no index, so no byte is spent on one.
        const int index = op == Op::SetSelection ? in.Int(text->selectionCount()) : 0;
        const int start = in.Int(length), end = in.Int(length);
        log("setSelection(" + std::to_string(index) + ", " + std::to_string(start) + ", " + std::to_string(end) + ")");
        if (op == Op::SetSelection)
          text->setSelection(index, start, end);
        else
          text->addSelection(start, end);
        if (field) ExpectSelectionInside(text);
        break;
      }
      case Op::RemoveSelection: {
        if (!text) break;
        const int index = in.Int(text->selectionCount());
        log("removeSelection(" + std::to_string(index) + ")");
        text->removeSelection(index);
        break;
      }
      case Op::Selection: {
        if (!text) break;
        log("selection");
        if (field) ExpectSelectionInside(text);
        break;
      }
      case Op::SetCursor: {
        if (!text) break;
        const int position = in.Int(length);
        log("setCursorPosition(" + std::to_string(position) + ")");
        text->setCursorPosition(position);
        if (field) Expect(text->cursorPosition() == Land(position, length), "a field's cursor");
        break;
      }
      case Op::CharacterRect: {
        if (!text) break;
        const int offset = in.Int(length);
        log("characterRect(" + std::to_string(offset) + ")");
        const QRect r = text->characterRect(offset);
        // Here -1 is not the end of the text: only offsets from 0 to length - 1 have a character,
        // so -1 and the length itself must both give an empty rectangle.
        if (field) Expect(r.isEmpty() == (offset < 0 || offset >= length), "a character's place in a field");
        break;
      }
      case Op::OffsetAtPoint: {
        if (!text) break;
        const QPoint p = in.Point(iface);
        log("offsetAtPoint(" + std::to_string(p.x()) + ", " + std::to_string(p.y()) + ")");
        const int offset = text->offsetAtPoint(p);
        if (field) Expect(offset >= -1 && offset <= length, "offsetAtPoint outside the text");
        break;
      }
      case Op::Attributes: {
        if (!text) break;
        const int offset = in.Int(length);
        // No correct answer is -7, so a call that leaves its outputs untouched fails the check.
        // The other offset pairs in this file start the same way.
        int start = -7, end = -7;
        text->attributes(offset, &start, &end);
        log("attributes(" + std::to_string(offset) + ") = " + std::to_string(start) + ", " + std::to_string(end));
        if (field) {
          // The whole text is one run of attributes. The position after the last character belongs
          // to it, and -1 stands for that end; any other offset must give -1 for both.
          const bool inside = offset == -1 || (offset >= 0 && offset <= length);
          Expect(inside ? (start == 0 && end == length) : (start == -1 && end == -1), "a field's attributes");
        }
        break;
      }
      case Op::TextAtBoundary: {
        if (!text) break;
        const int offset = in.Int(length);
        const auto boundary = static_cast<QAccessible::TextBoundaryType>(in.Byte() % 6);
        const int which = in.Byte() % 3;
        int start = -7, end = -7;
        log("text" +
            std::string(which == 0   ? "Before"
                        : which == 1 ? "At"
                                     : "After") +
            "Offset(" + std::to_string(offset) + ", " + std::to_string(int(boundary)) + ")");
        // Where words, sentences or lines break is not predicted. What is checked below is that
        // the piece returned is exactly the text between the offsets returned with it.
        const QString got = which == 0   ? text->textBeforeOffset(offset, boundary, &start, &end)
                            : which == 1 ? text->textAtOffset(offset, boundary, &start, &end)
                                         : text->textAfterOffset(offset, boundary, &start, &end);
        if (field) {
          // An item of the text, or nothing at all.
          if (start == -1)
            Expect(end == -1 && got.isEmpty(), "a reading by boundary that found nothing gives something");
          else
            Expect(0 <= start && start < end && end <= length && got == before.mid(start, end - start),
                   "a reading by boundary is not the text between its offsets");
        }
        break;
      }
      case Op::ScrollTo: {
        if (!text) break;
        const int start = in.Int(length), end = in.Int(length);
        log("scrollToSubstring(" + std::to_string(start) + ", " + std::to_string(end) + ")");
        text->scrollToSubstring(start, end);
        break;
      }
      case Op::DeleteText:
      case Op::InsertText:
      case Op::ReplaceText: {
        if (!edit) break;
        int start = in.Int(length);
        // An insertion is treated as replacing the empty range at its offset, so one formula below
        // serves all three edits.
        int end = op == Op::InsertText ? start : in.Int(length);
        const QString with = op == Op::DeleteText ? QString() : in.Text();
        log((op == Op::DeleteText   ? "deleteText("
             : op == Op::InsertText ? "insertText("
                                    : "replaceText(") +
            std::to_string(start) + ", " + std::to_string(end) + ", " + Str(with) + ")");
        if (IsWeekday(iface)) model_->TypedIntoWeekdayBox();
        if (op == Op::DeleteText)
          edit->deleteText(start, end);
        else if (op == Op::InsertText)
          edit->insertText(start, with);
        else
          edit->replaceText(start, end, with);
        QCoreApplication::sendPostedEvents();  // assistive writes run from the event loop
        if (field) {
          const qsizetype s = Land(start, length), e = Land(end, length);
          // On "2024", replacing 1 to 3 with "9" must give "294", and deleting 0 to -1 must empty
          // the field. A range whose start lands after its end must change nothing.
          const bool done = Typable(field) && s <= e;
          ExpectText(field, done ? before.left(s) + with + before.mid(e) : before, "an edit of a field");
        }
        break;
      }
      case Op::ValueReads: {
        if (!value) break;
        log("value reads");
        const QVariant now = value->currentValue(), low = value->minimumValue(), high = value->maximumValue();
        (void)value->minimumStepSize();
        if (year) {
          Expect(low == QVariant(INT_MIN) && high == QVariant(INT_MAX), "the year's bounds are the 32-bit range");
          // A text that does not read as a number counts as the value 0.
          Expect(now == QVariant(reference::ReadInt(yearBefore.toStdString()).value_or(0)), "the year's value");
        }
        break;
      }
      case Op::SetCurrentValue: {
        if (!value) break;
        const QVariant v = in.Variant();
        log("setCurrentValue(" + v.toString().toStdString() + " " + (v.typeName() ? v.typeName() : "none") + ")");
        value->setCurrentValue(v);
        QCoreApplication::sendPostedEvents();
        if (year) {
          const std::optional<long long> n = WholeNumberOf(v);
          // 2025.0 must leave "2025" in the field; 2.5, or a number past the 32-bit range, must
          // leave the old text as it was.
          const bool taken = n && YearLine()->isEnabled();
          ExpectText(YearLine(), taken ? QString::number(*n) : yearBefore, "a value written to the year");
        }
        break;
      }
      case Op::ActionReads: {
        if (!actions) break;
        log("action reads");
        for (const QString& name : actions->actionNames()) {
          (void)actions->localizedActionName(name);
          (void)actions->localizedActionDescription(name);
          (void)actions->keyBindingsForAction(name);
        }
        break;
      }
      case Op::DoAction:
      case Op::BridgeAction: {
        const QString name = in.ActionName(iface);
        log((op == Op::DoAction ? "doAction(" : "bridge action(") + Str(name) + ")");
        if (op == Op::DoAction && actions)
          actions->doAction(name);
        else if (op == Op::BridgeAction)
          QAccessibleBridgeUtils::performEffectiveAction(iface, name);
        QCoreApplication::sendPostedEvents();
        const bool up = name == QAccessibleActionInterface::increaseAction();
        const bool step = up || name == QAccessibleActionInterface::decreaseAction();
        // A direct action on a target without an action interface was never made, so there is
        // nothing to check; the bridge can make the step from the value alone.
        if (year && step && (actions || op == Op::BridgeAction) && YearLine()->isEnabled()) {
          // One press of a button: one from the value, nothing past the range.
          const long long next =
              static_cast<long long>(reference::ReadInt(yearBefore.toStdString()).value_or(0)) + (up ? 1 : -1);
          const bool past = next < INT_MIN || next > INT_MAX;
          ExpectText(YearLine(), past ? yearBefore : QString::number(next), "a step of the year");
        }
        break;
      }
      case Op::CellAt: {
        if (!table) break;
        const int row = in.Int(table->rowCount()), column = in.Int(table->columnCount());
        log("cellAt(" + std::to_string(row) + ", " + std::to_string(column) + ")");
        QAccessibleInterface* found = table->cellAt(row, column);
        const bool inside = row >= 0 && column >= 0 && row < table->rowCount() && column < table->columnCount();
        // Checked both ways: every position inside must have a cell, and every one outside must
        // give null.
        Expect((found != nullptr) == inside, "a cell exactly inside the table");
        if (found) {
          QAccessibleTableCellInterface* c = found->tableCellInterface();
          Expect(c && c->rowIndex() == row && c->columnIndex() == column, "cellAt's cell has other indexes");
          Expect(iface->indexOfChild(found) >= 0, "cellAt's cell is no child");
        }
        break;
      }
      case Op::TableReads: {
        if (!table) break;
        const int row = in.Int(table->rowCount()), column = in.Int(table->columnCount());
        log("table reads(" + std::to_string(row) + ", " + std::to_string(column) + ")");
        const bool columnInside = column >= 0 && column < table->columnCount();
        Expect(!table->columnDescription(column).isEmpty() == columnInside, "a description for a column not there");
        (void)table->rowDescription(row);
        (void)table->isColumnSelected(column);
        (void)table->isRowSelected(row);
        (void)table->selectRow(row);
        (void)table->selectColumn(column);
        (void)table->unselectRow(row);
        (void)table->unselectColumn(column);
        (void)table->caption();
        (void)table->summary();
        // Read after the select and unselect calls above, so the list, the count and each cell's
        // own answer must agree in whatever state those leave.
        const QList<QAccessibleInterface*> selected = table->selectedCells();
        Expect(table->selectedCellCount() == selected.size(), "selectedCellCount");
        for (QAccessibleInterface* s : selected)
          Expect(s && s->tableCellInterface() && s->tableCellInterface()->isSelected(), "a selected cell is not");
        break;
      }
      case Op::CellReads: {
        if (!cell) break;
        log("cell reads");
        QAccessibleInterface* owner = cell->table();
        Expect(owner && owner == iface->parent(), "a cell's table is not its parent");
        const int rows = owner->tableInterface()->rowCount(), columns = owner->tableInterface()->columnCount();
        // A row or column of -1 is accepted as well as a real one.
        Expect(cell->rowIndex() >= -1 && cell->rowIndex() < rows, "a cell's row");
        Expect(cell->columnIndex() >= -1 && cell->columnIndex() < columns, "a cell's column");
        for (QAccessibleInterface* header : cell->columnHeaderCells())
          Expect(header && header->role() == QAccessible::ColumnHeader, "a column header that is not");
        (void)cell->rowHeaderCells();
        (void)cell->isSelected();
        break;
      }
      case Op::Announce: {
        // The offscreen platform has no bridge, so the controls never find
        // assistive technology listening and announce nothing by themselves:
        // the announcements are asked for here, from any cell before.
        if (auto* grid = dynamic_cast<AccessibleGrid*>(iface)) {
          const int col = in.Int(7), row = in.Int(7);
          log("CurrentCellMoved(" + std::to_string(col) + ", " + std::to_string(row) + ")");
          // The position passed is that of the cell before, and may lie far outside the grid. The
          // focus event this raises is judged in OnUpdate against the calendar's real current
          // cell.
          grid->CurrentCellMoved(col, row);
        } else if (auto* strip = dynamic_cast<AccessibleTabStrip*>(iface)) {
          log("TabChanged()");
          strip->TabChanged();
        }
        break;
      }
      case Op::Count: break;
    }
  }

  void ExpectSelectionInside(QAccessibleTextInterface* text) {
    const int count = text->characterCount();
    // With nothing selected the second index is -1; even then the offsets must come back in order
    // and inside the text.
    for (const int index : {0, text->selectionCount() - 1}) {
      int start = -7, end = -7;
      text->selection(index, &start, &end);
      Expect(0 <= start && start <= end && end <= count, "a selection outside the text");
    }
  }

  static void ExpectText(const QLineEdit* field, const QString& expected, const std::string& what) {
    const QString now = field->text();
    if (now != expected) Fail(what + ": the field shows " + Str(now) + ", not " + Str(expected));
  }

  // The window against the model, fed first with what the controls raised.
  void Check() {
    // The events must reach the model before anything is compared. They are fed by kind, years,
    // then tabs, then days, so order is kept within a kind but not between kinds. The lists are
    // then emptied so that no event counts twice.
    for (const std::string& t : gYearTexts) model_->YearTextChanged(t);
    for (const int tab : gTabChanges) model_->TabSelected(tab);
    for (const int day : gDaysChosen) model_->DayChosen(day);
    gYearTexts.clear();
    gTabChanges.clear();
    gDaysChosen.clear();
    const TCalendar& calendar = *form_->Calendar1;
    const DateValue date = calendar.SelectedDate();
    Expect(std::isfinite(date) && calendar.Year() >= 1 && calendar.Year() <= 9999, "no valid date");
    if (calendar.Year() != model_->Year() || calendar.Month() != model_->Month() || calendar.Day() != model_->Day())
      Fail("the calendar shows " + std::to_string(calendar.Year()) + "-" + std::to_string(calendar.Month()) + "-" +
           std::to_string(calendar.Day()) + ", the rules " + std::to_string(model_->Year()) + "-" +
           std::to_string(model_->Month()) + "-" + std::to_string(model_->Day()));
    // Both sides are totals since Start, so one notification too many or too few is caught at the
    // first call where it happens, even when the date itself is right.
    Expect(gDateChanges == model_->Changes(), "a date change the rules do not make");
    Expect(calendar.FirstCellDay() == model_->FirstCellDay(), "the month's layout");
    Expect(calendar.Col() == model_->ColOf(model_->Day()) && calendar.Row() == model_->RowOf(model_->Day()),
           "the current cell is not the day's");
    Expect(static_cast<int>(gBoxes.size()) == model_->Boxes(),
           "an error box the rules do not predict, or none where they do");
    for (const std::string& box : gBoxes)
      if (box != "Invalid argument to date encode.") Fail("an error box that is not the date's: " + box);
    // Skipped while the box holds text typed through the interfaces, which need not be a weekday
    // at all.
    if (!model_->TypedIntoWeekday())
      Expect(form_->Edit1->Text() == kWeekdays[model_->Weekday()], "the weekday box names another day");
    const int tab = form_->TabControl1->TabIndex();
    Expect(tab >= 0 && tab <= 11 && tab == model_->Tab(), "the selected tab");
    // OnUpdate only notes a wrong announcement while a call is running; it is reported here, after
    // the state itself has been found right.
    if (!gAnnounced.empty()) Fail(gAnnounced);
  }

  TForm1* form_ = nullptr;
  std::optional<WalkModel> model_;
};

// Stays null until the constructor has returned, so OnUpdate ignores announcements raised while
// the window is being built.
Harness* gHarness = nullptr;
TProgram* gProgram = nullptr;

// What the window announces: a focused cell is the current day, a focused
// tab the selected one.
void OnUpdate(QAccessibleEvent* event) {
  if (!gHarness || event->type() != QAccessible::Focus) return;
  QAccessibleInterface* item = event->accessibleInterface();
  if (!item) return;
  TForm1& form = gHarness->Form();
  if (QAccessibleTableCellInterface* cell = item->tableCellInterface()) {
    const TCalendar& calendar = *form.Calendar1;
    // The table's rows leave out the calendar's fixed heading rows, so these are added before
    // comparing: with one such row, table row 2 is calendar row 3. Columns need no such shift.
    if (cell->rowIndex() + calendar.FixedRows() != calendar.Row() || cell->columnIndex() != calendar.Col())
      gAnnounced = "a focused cell that is not the current day";
  } else if (item->role() == QAccessible::PageTab && item->parent() == gHarness->Of(form.TabControl1)) {
    if (item->parent()->indexOfChild(item) != form.TabControl1->TabIndex())
      gAnnounced = "a focused tab that is not the selected one";
  }
}

// Qt's warnings about arguments it refuses say nothing about the program.
void Quiet(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtFatalMsg) {
    std::fprintf(stderr, "Qt: %s\n", message.toLocal8Bit().constData());
    std::abort();
  }
}

}  // namespace

// libFuzzer calls this once, before the first input. The order matters: the environment before the
// application reads it, the application before the hook and the form.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  ::setenv("LC_ALL", "C.UTF-8", 1);
  qInstallMessageHandler(Quiet);
  // The application and its window live as long as the process. Torn down
  // by the exit handlers, the window's widgets would call on Qt's own
  // statics, some of which are gone by then.
  gProgram = new TProgram("kalendar");
  // Set before the form exists, so a box raised while it is being created is recorded too. Only
  // the second text is kept, the one Check compares.
  TApplicationTestAccess().SetMessageBoxHook(
      [](const std::string&, const std::string& text) { gBoxes.push_back(text); });
  gHarness = new Harness;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Reader in(data, size);
  gHarness->Run(in);
  // To see what an input does: KALENDAR_FUZZ_TRACE=1 fuzz_accessibility FILE.
  static const bool trace = std::getenv("KALENDAR_FUZZ_TRACE") != nullptr;
  // Reached only when every check held; an input that fails prints the same log from Fail.
  if (trace) std::fprintf(stderr, "%s", gLog.c_str());
  return 0;
}
