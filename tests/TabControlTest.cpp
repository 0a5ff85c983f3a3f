/*
 * The tests show a tab strip inside a form, drive it with Qt mouse and key events, and check
 * layout, selection, notification, focus and painting. A shared fixture builds the form, the strip
 * and a text box, and its OnChange handler collects the indexes that user input selects, while
 * selection from code is expected to leave that list empty. TabRect links the parts: the tests
 * take click points from it and check pixels and repaint regions against it. The window must be
 * shown and active before focus is set, or the focus checks would prove nothing.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPaintEvent>
#include <QRegion>
#include <QScreen>
#include <QTest>
#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "Contrast.h"
#include "ErrorBoxRecorder.h"
#include "platform/services/ColorMapping.h"
#include "platform/peers/WinControlHost.h"
#include "platform/Edit.h"
#include "platform/Form.h"
#include "platform/TabControl.h"
#include "platform/services/TextMetrics.h"
#include "platform/peers/ControlWidgets.h"

namespace {

const std::vector<std::string> kMonths = {"Янв",  "Фев",  "Март", "Апр", "Май",  "Июнь",
                                          "Июль", "Авг",  "Сент", "Окт", "Нояб", "Дек"};

// The main window's strip: 289 x 201 at (16, 112), the calendar's place at
// (8, 48) inside it, and a text box elsewhere to take the focus away.
class TabStrip : public testing::Test {
 protected:
  // Every test starts with the first tab selected, the strip focused and nothing recorded. A
  // constructor cannot use the ASSERT_ macros, which return from the function, so a window that
  // fails to activate is recorded as a failure and the test runs on.
  TabStrip() {
    form.SetBounds(0, 0, 328, 360);
    strip = new TTabControl(&form);
    strip->SetParent(&form);
    strip->SetBounds(16, 112, 289, 201);
    strip->SetMultiLine(true);
    strip->SetTabs(kMonths);
    strip->SetTabIndex(0);
    strip->OnChange = [this](TObject* sender) {
      EXPECT_EQ(sender, strip);
      seen.push_back(strip->TabIndex());
    };
    other = new TEdit(&form);
    other->SetParent(&form);
    other->SetBounds(179, 80, 121, 21);
    form.Show();
    WidgetOf(form)->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(WidgetOf(form)));
    strip->SetFocus();
  }

  // The point is in the strip's own coordinates, which is what a click sent to the strip's widget
  // expects.
  QPoint Centre(int index) const {
    const TRect r = strip->TabRect(index);
    return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
  }
  void Press(int index, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseClick(WidgetOf(*strip), button, {}, Centre(index));
  }

  TForm form{nullptr};
  TTabControl* strip;
  TEdit* other;
  std::vector<int> seen;  // TabIndex as each OnChange saw it
};

TEST_F(TabStrip, TwelveMonthsWrapAboveTheCalendarWithEveryLabelWhole) {
  EXPECT_GE(strip->RowCount(), 2);
  const TRect display = strip->DisplayRect();
  EXPECT_LE(display.Top, 48);
  // The far corner is 8 + 273 - 1 = 280 by 48 + 145 - 1 = 192, the last pixel the calendar covers,
  // so the page must hold the calendar completely.
  EXPECT_TRUE(display.Contains(8, 48) && display.Contains(8 + 273 - 1, 48 + 145 - 1));

  const QFont face = WidgetOf(*strip)->font();  // every label, the selected one too
  for (int i = 0; i < 12; ++i) {
    SCOPED_TRACE(kMonths[static_cast<std::size_t>(i)]);
    const TRect r = strip->TabRect(i);
    EXPECT_GE(r.Left, 0);
    EXPECT_GE(r.Top, 0);
    EXPECT_LE(r.Right, strip->Width());
    EXPECT_LE(r.Bottom, display.Top);
    const TTextBox text = MeasureLine(face, QString::fromStdString(kMonths[static_cast<std::size_t>(i)]));
    // The measured text must leave at least four pixels over in both directions, otherwise a label
    // would touch or cross its tab's border.
    EXPECT_GE(r.Width(), text.width + 4);
    EXPECT_GE(r.Height(), text.height + 4);
    if (i > 0) {  // calendar order: to the right on the same row, or lower down
      const TRect previous = strip->TabRect(i - 1);
      EXPECT_TRUE((r.Top == previous.Top && r.Left >= previous.Right) || r.Top >= previous.Bottom);
    }
    // Comparing with the earlier tabs alone covers each pair once. Tabs may share an edge, since
    // Left >= Right of the neighbour already counts as apart.
    for (int j = 0; j < i; ++j) {
      const TRect o = strip->TabRect(j);
      EXPECT_TRUE(r.Left >= o.Right || o.Left >= r.Right || r.Top >= o.Bottom || o.Top >= r.Bottom)
          << "overlaps " << kMonths[static_cast<std::size_t>(j)];
    }
  }
  // Valid indexes are 0 to 11, so 12 is the first one past the end and yields an empty rectangle.
  EXPECT_EQ(strip->TabRect(12), TRect{});
}

TEST_F(TabStrip, APressOnAnotherTabSelectsItReportsOnceAndTakesTheFocus) {
  // The strip starts at 0 and no index follows itself here, so each press is a real change of
  // selection.
  for (const int index : {6, 11, 1}) {
    // The focus has to be elsewhere first, or the last check would pass even if the press did not
    // take it.
    other->SetFocus();
    seen.clear();
    Press(index);
    // One entry holding the new index proves two things: the handler ran once, and TabIndex had
    // already changed when it ran.
    EXPECT_EQ(seen, std::vector<int>{index});
    EXPECT_EQ(strip->TabIndex(), index);
    EXPECT_TRUE(strip->Focused());
  }
}

TEST_F(TabStrip, PressesThatChooseNoOtherTabReportNothing) {
  // Selecting from code is silent, so the list is still empty when the presses begin.
  strip->SetTabIndex(3);
  Press(3);  // the tab already selected
  Press(5, Qt::RightButton);
  QTest::mouseClick(WidgetOf(*strip), Qt::LeftButton, {}, QPoint(100, 150));  // the page area
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(strip->TabIndex(), 3);
}

// At an end the step is refused, and the refusal is raised for those who
// tell the user that nothing moved.
TEST_F(TabStrip, ArrowKeysStepOneTabAndStopAtTheEnds) {
  int refused = 0;
  const TSubscription counting = strip->MoveRefused.Subscribe([&] { ++refused; });
  struct Case {
    int from;
    Qt::Key key;
    int to;
  };
  // Left and Up go back by one, Right and Down go forward by one, whatever row the tabs are on:
  // Down from 0 gives 1, not the tab underneath. The four cases where from equals to are the
  // refusals.
  const Case cases[] = {{0, Qt::Key_Right, 1}, {5, Qt::Key_Left, 4},   {0, Qt::Key_Down, 1},
                        {3, Qt::Key_Up, 2},    {0, Qt::Key_Left, 0},   {0, Qt::Key_Up, 0},
                        {11, Qt::Key_Right, 11}, {11, Qt::Key_Down, 11}, {6, Qt::Key_Down, 7}};
  for (const Case c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " key " << c.key);
    strip->SetTabIndex(c.from);
    // Both records are reset after the starting index is written, so they hold the effect of the
    // key alone.
    seen.clear();
    refused = 0;
    QTest::keyClick(WidgetOf(*strip), c.key);
    EXPECT_EQ(strip->TabIndex(), c.to);
    // For {5, Left, 4} this expects one report of 4 and no refusal; for {0, Left, 0} it expects no
    // report and one refusal.
    EXPECT_EQ(seen, c.to == c.from ? std::vector<int>{} : std::vector<int>{c.to});
    EXPECT_EQ(refused, c.to == c.from ? 1 : 0);
  }
}

TEST_F(TabStrip, WritingTheIndexSelectsSilentlyAndRefusesWhatIsOutOfRange) {
  strip->SetTabIndex(5);
  EXPECT_EQ(strip->TabIndex(), 5);
  // 12 is just past the last tab and -2 just below -1, the value that means no selection. A
  // refused write keeps the old index instead of clamping it.
  for (const int refused : {12, -2, 100}) {
    strip->SetTabIndex(refused);
    EXPECT_EQ(strip->TabIndex(), 5);
  }
  strip->SetTabIndex(-1);
  EXPECT_EQ(strip->TabIndex(), -1);
  QTest::keyClick(WidgetOf(*strip), Qt::Key_Right);  // from none to the first
  EXPECT_EQ(strip->TabIndex(), 0);
  EXPECT_EQ(seen, std::vector<int>{0});

  strip->SetTabIndex(11);
  strip->SetTabs({"a", "b"});  // the selection is gone with its tab
  EXPECT_EQ(strip->TabIndex(), -1);
  // The one report is the key press above; losing the selection through SetTabs added none.
  EXPECT_EQ(seen.size(), 1u);
}

// A windowed control that answers no key, so Qt hands every key on.
class BareChild : public TWinControl {
 public:
  explicit BareChild(TComponent* owner) : TWinControl(owner, TControlWidget{new WinControlHost<QWidget>}) {}
};

TEST_F(TabStrip, KeysPressedInAChildLeaveTheTabsAlone) {
  auto* bare = new BareChild(&form);
  auto* edit = new TEdit(&form);
  // The bare child passes its keys up to the strip, so the strip itself must tell that they were
  // not meant for it. The casts give the list a single element type.
  for (TWinControl* child : {static_cast<TWinControl*>(bare), static_cast<TWinControl*>(edit)}) {
    child->SetParent(strip);
    child->SetBounds(8, 48, 273, 145);
    child->SetFocus();
    ASSERT_TRUE(child->Focused());
    strip->SetTabIndex(5);
    for (const Qt::Key key : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down})
      QTest::keyClick(WidgetOf(*child), key);
    EXPECT_EQ(strip->TabIndex(), 5);
    // This check matters more than the index: if the strip did react, the four keys would take it
    // from 5 to 4, 5, 4 and back to 5, and the index would look untouched.
    EXPECT_TRUE(seen.empty());
    // The next child takes the same place, so this one is hidden first.
    child->SetVisible(false);
  }
}

TEST_F(TabStrip, AFailingHandlerIsReportedAndTheNewTabStaysSelected) {
  ErrorBoxRecorder recorder;
  // This replaces the fixture's handler, so the outcome is read from the recorder and not from the
  // list of seen indexes.
  strip->OnChange = [](TObject*) { throw std::runtime_error("Invalid argument to date encode"); };
  Press(1);
  QTest::keyClick(WidgetOf(*strip), Qt::Key_Right);
  EXPECT_EQ(strip->TabIndex(), 2);
  // The press goes from 0 to 1 and the key from 1 to 2. Both handlers throw, so there is one box
  // for each, and the first failure does not stop the second step.
  ASSERT_EQ(recorder.boxes.size(), 2u);
  // The box text ends in a full stop that the exception's own message lacks.
  EXPECT_EQ(recorder.boxes[0].text, "Invalid argument to date encode.");
}

// Rendering: colours come from the palette at paint time, and the selected
// tab's label stays readable.

// The strongest contrast against the fill inside a tab's label area.
double LabelContrast(const QImage& image, const TRect& tab, const QColor& fill) {
  // The maximum is taken because glyph edges blend into the fill; one fully coloured pixel is
  // enough to show the label's real colour. The margins keep the tab's border and highlight line
  // out, and a tab too small to have an inside gives 1.0.
  double best = 1.0;
  for (int y = tab.Top + 5; y < tab.Bottom - 4; ++y)
    for (int x = tab.Left + 5; x < tab.Right - 5; ++x) best = std::max(best, Contrast(image.pixelColor(x, y), fill));
  return best;
}

// Setting a role without naming a group sets it for the active, inactive and disabled groups
// alike, so the result does not depend on the window's state.
QPalette DarkPalette() {
  QPalette p;
  p.setColor(QPalette::Window, QColor(53, 53, 53));
  p.setColor(QPalette::WindowText, Qt::white);
  p.setColor(QPalette::Base, QColor(35, 35, 35));
  p.setColor(QPalette::Text, Qt::white);
  p.setColor(QPalette::ButtonText, Qt::white);
  p.setColor(QPalette::Highlight, QColor(42, 130, 218));
  p.setColor(QPalette::HighlightedText, Qt::black);
  p.setColor(QPalette::Light, QColor(90, 90, 90));
  p.setColor(QPalette::Dark, QColor(20, 20, 20));
  return p;
}

TEST_F(TabStrip, PaintsFromThePaletteWithAReadableSelectedTab) {
  strip->SetTabIndex(8);
  for (const bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    if (dark) WidgetOf(form)->setPalette(DarkPalette());  // after the first paint: it must follow
    // The palette is read after the form's has been replaced, so the expected colours are those
    // the strip has inherited by now.
    const QPalette& colours = WidgetOf(*strip)->palette();
    const QImage image = WidgetOf(*strip)->grab().toImage();
    const TRect selected = strip->TabRect(8), plain = strip->TabRect(3);
    const QColor page = ToQColor(clWindow, colours), face = ToQColor(clBtnFace, colours);

    // The selected tab is filled with the page colour down to its lower edge, while an unselected
    // tab has the button face colour at the same spot.
    EXPECT_EQ(image.pixelColor(selected.Left + 2, selected.Bottom - 2), page);
    EXPECT_EQ(image.pixelColor((selected.Left + selected.Right) / 2, selected.Top + 1),
              ToQColor(clHighlight, colours));
    EXPECT_EQ(image.pixelColor(plain.Left + 2, plain.Bottom - 2), face);
    EXPECT_EQ(image.pixelColor(100, 150), face);
    EXPECT_GE(LabelContrast(image, selected, page), 7.0);
    EXPECT_GE(LabelContrast(image, plain, face), 7.0);
  }
}

TEST_F(TabStrip, TheSelectedTabShowsTheFocus) {
  strip->SetTabIndex(8);
  const QImage focused = WidgetOf(*strip)->grab().toImage();
  other->SetFocus();
  ASSERT_FALSE(strip->Focused());
  const QImage unfocused = WidgetOf(*strip)->grab().toImage();
  const auto part = [](const QImage& image, const TRect& r) { return image.copy(r.Left, r.Top, r.Width(), r.Height()); };
  EXPECT_NE(part(focused, strip->TabRect(8)), part(unfocused, strip->TabRect(8)));
  // An unselected tab must look the same either way, so the difference above comes from the focus
  // mark and not from a general change in drawing.
  EXPECT_EQ(part(focused, strip->TabRect(3)), part(unfocused, strip->TabRect(3)));
}

// Whatever changes what the tabs depend on, a strip that had arranged and
// drawn its tabs before arranges and draws them as one that never had.
TEST_F(TabStrip, AfterAnyChangeTheTabsAreArrangedAndDrawnAfresh) {
  struct Case {
    const char* name;
    TTabWrap wrap;
    std::function<void(TTabControl&)> change;
  };
  const TFont larger{"MS Sans Serif", -16};
  const Case cases[] = {
      {"Wider", TTabWrap::MultiLine, [](TTabControl& s) { s.SetBounds(16, 112, 400, 201); }},
      {"NarrowerWhileHidden", TTabWrap::MultiLine,
       [](TTabControl& s) {
         s.SetVisible(false);
         s.SetBounds(16, 112, 150, 201);
       }},
      {"ItsOwnFont", TTabWrap::MultiLine, [&](TTabControl& s) { s.SetFont(larger); }},
      {"TheFormsFont", TTabWrap::MultiLine, [&](TTabControl&) { form.SetFont(larger); }},
      {"OtherTabs", TTabWrap::MultiLine, [](TTabControl& s) { s.SetTabs({"Зима", "Весна", "Лето", "Осень"}); }},
      {"AnotherTab", TTabWrap::MultiLine, [](TTabControl& s) { s.AddTab("Тринадцатый"); }},
      {"OneLine", TTabWrap::MultiLine, [](TTabControl& s) { s.SetMultiLine(false); }},
      {"SeveralLines", TTabWrap::OneLine, [](TTabControl& s) { s.SetMultiLine(true); }},
      {"OneLineScrollsToTheSelection", TTabWrap::OneLine, [](TTabControl& s) { s.SetTabIndex(11); }},
      {"OneLineScrollsBack", TTabWrap::OneLine,
       [](TTabControl& s) {
         s.SetTabIndex(11);
         s.SetTabIndex(0);
       }},
  };
  // One case changes the form's font, which the strips of later cases would otherwise start with,
  // so it is put back before each pair is made.
  const TFont formFont = form.Font();
  const auto make = [this](TTabWrap wrap) {
    auto* made = new TTabControl(&form);
    made->SetParent(&form);
    made->SetBounds(16, 112, 289, 201);
    made->SetMultiLine(wrap == TTabWrap::MultiLine);
    made->SetTabs(kMonths);
    made->SetTabIndex(3);
    return made;
  };
  other->SetFocus();  // no focus frame on either strip
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    form.SetFont(formFont);
    // This strip is drawn once before the change, so anything it keeps from that drawing could go
    // stale. Its twin gets the same change without having been drawn, and serves as the expected
    // result.
    TTabControl* warm = make(c.wrap);
    (void)WidgetOf(*warm)->grab();
    TTabControl* cold = make(c.wrap);
    c.change(*warm);
    c.change(*cold);

    EXPECT_EQ(warm->RowCount(), cold->RowCount());
    EXPECT_EQ(warm->DisplayRect(), cold->DisplayRect());
    // The count comes from the strip because some changes alter it: four tabs after the seasons
    // are set, thirteen after one is added.
    for (int i = 0; i < static_cast<int>(cold->Tabs().size()); ++i) {
      EXPECT_EQ(warm->TabRect(i), cold->TabRect(i)) << "tab " << i;
      const TRect r = cold->TabRect(i);
      // The point lies one pixel inside the tab's corner, so finding a tab by position is checked
      // against the same fresh arrangement as the rectangles.
      EXPECT_EQ(warm->IndexOfTabAt(r.Left + 1, r.Top + 1), cold->IndexOfTabAt(r.Left + 1, r.Top + 1)) << "tab " << i;
    }
    EXPECT_EQ(WidgetOf(*warm)->grab().toImage(), WidgetOf(*cold)->grab().toImage());
    delete warm;
    delete cold;
  }
}

// A new selection on rows that stay put draws only the two tabs whose
// selection changed; a single row that scrolls draws the whole strip.
// Either way the window then holds what a full paint of the strip draws.
TEST_F(TabStrip, ANewSelectionRepaintsWhatChangedAndLeavesTheFullPicture) {
  class Painted : public QObject {
   public:
    explicit Painted(QWidget* widget) { widget->installEventFilter(this); }
    // Pending updates are painted first, then the collected region is handed over and emptied, so
    // two calls bracket exactly what was painted between them.
    QRegion Take() {
      QApplication::processEvents();
      return std::exchange(region_, QRegion());
    }

   protected:
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::Paint) region_ += static_cast<QPaintEvent*>(event)->region();
      // Returning false lets the event go on to the widget, which still has to paint.
      return false;
    }

   private:
    QRegion region_;
  } painted(WidgetOf(*strip));
  const auto box = [this](int index) {
    const TRect r = strip->TabRect(index);
    return QRect(r.Left, r.Top, r.Width(), r.Height());
  };
  // Compares what the window really shows at the strip's place with a fresh full drawing. Both are
  // brought to one pixel format so that the comparison is about colours alone.
  const auto shownIsWhole = [this] {
    QWidget* widget = WidgetOf(*strip);
    const QPoint origin = widget->mapTo(WidgetOf(form), QPoint(0, 0));
    const QImage shown = widget->screen()
                             ->grabWindow(WidgetOf(form)->winId(), origin.x(), origin.y(), widget->width(), widget->height())
                             .toImage()
                             .convertToFormat(QImage::Format_RGB32);
    return shown == widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
  };
  struct Case {
    const char* what;
    bool multiLine, focused;
    int from, to;
  };
  const Case cases[] = {
      {"the next tab, focused", true, true, 3, 4},
      {"a tab on another row", true, false, 1, 10},
      {"one line, scrolled", false, true, 0, 11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    strip->SetMultiLine(c.multiLine);
    strip->SetTabIndex(c.from);
    if (c.focused) strip->SetFocus(); else other->SetFocus();
    // Discards the painting caused by the setup above, including the focus change, so that the
    // next call returns the new selection's share alone.
    painted.Take();
    const QRect before = box(c.from);
    strip->SetTabIndex(c.to);
    const QRegion region = painted.Take();
    if (c.multiLine) {
      // Equality works both ways: a missing tab would leave an old picture on screen, and a larger
      // region would mean needless drawing.
      EXPECT_EQ(region, QRegion(before) + QRegion(box(c.to)));
    } else {
      EXPECT_EQ(region, QRegion(WidgetOf(*strip)->rect()));
    }
    EXPECT_TRUE(shownIsWhole()) << "the window differs from the strip painted whole";
  }
}

}  // namespace
