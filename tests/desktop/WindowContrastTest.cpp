// Every text of the main window and of its text fields' context menu, and
// every focus indicator, stays readable in the active window and in an
// inactive one (another window active: Qt then paints from the palette's
// inactive colours), measured from the pixels the window shows. In
// desktop_tests the palettes change while the window runs; in
// theme_contrast_tests the window keeps the palette that the style or
// platform theme the process started with gave it, and where the desktop
// asks for high contrast (KALENDAR_EXPECT_HIGH_CONTRAST) texts must reach
// 7:1 and focus indicators 4.5:1.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QProxyStyle>
#include <QStyle>
#include <QTest>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "MainWindow.h"
#include "Palettes.h"
#include "PixelMeasure.h"
#include "platform/peers/ControlWidgets.h"

namespace {

struct ContrastCase {
  ThemePalette theme;  // no make: the palette the process started with
  bool inactive;
};

void PrintTo(const ContrastCase& c, std::ostream* out) {
  *out << c.theme.name << (c.inactive ? " inactive" : " active");
}

// What texts and focus indicators must reach: the guidelines' minimum, or
// their enhanced level where the desktop asks for high contrast.
bool HighContrastAsked() {
  const char* asked = std::getenv("KALENDAR_EXPECT_HIGH_CONTRAST");
  return asked && std::string(asked) == "1";
}
const double kTextBar = HighContrastAsked() ? 7.0 : 4.5;
const double kFocusBar = HighContrastAsked() ? 4.5 : 3.0;

std::vector<ContrastCase> ContrastCases() {
#ifdef KALENDAR_DESKTOP_THEME
  const std::vector<ThemePalette> themes = {{"desktop", nullptr}};
#else
  const std::vector<ThemePalette> themes = ThemePalettes();
#endif
  std::vector<ContrastCase> cases;
  for (const ThemePalette& theme : themes)
    for (const bool inactive : {false, true}) cases.push_back({theme, inactive});
  return cases;
}

class WindowContrast : public testing::TestWithParam<ContrastCase> {
 protected:
  void SetUp() override {
    stock_ = QApplication::palette();
    other_.setWindowTitle("other");
    other_.resize(120, 80);
    ASSERT_TRUE(window_.ShowActive());
    if (GetParam().theme.make) {
      palette_ = GetParam().theme.make();
      // The theme changes while the program runs, as a desktop's switch does.
      QApplication::setPalette(palette_);
    } else {
      palette_ = stock_;
    }
    group_ = GetParam().inactive ? QPalette::Inactive : QPalette::Active;
    QTest::qWait(20);
  }
  void TearDown() override {
    other_.hide();
    if (GetParam().theme.make) QApplication::setPalette(stock_);
  }

  // Makes the main window, or the other one, the active window.
  void Activate(QWidget* window) {
    window->show();
    QApplication::setActiveWindow(window);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  }

  // What the window shows now, as it is on the screen, in the state under
  // test: only what was repainted after a change can carry its colours.
  QImage Screen() {
    if (GetParam().inactive) {
      Activate(&other_);
      EXPECT_FALSE(window_.Window()->isActiveWindow());
    }
    QTest::qWait(20);
    QApplication::processEvents();
    return QGuiApplication::primaryScreen()->grabWindow(window_.Window()->winId()).toImage();
  }
  // The focus is given in the active window, as a person gives it before
  // turning to another one.
  void Focus(TWinControl& control, Qt::FocusReason reason = Qt::OtherFocusReason) {
    if (!window_.Window()->isActiveWindow()) Activate(window_.Window());
    WidgetOf(control)->setFocus(reason);
    QTest::qWait(20);
  }
  // As a pixel holds it: a theme may give finer channels than a pixel has.
  QColor Colour(QPalette::ColorRole role) const { return QColor(palette_.color(group_, role).rgb()); }

  // Where each text is drawn, without the edges, bars and frames around it.
  QRect TabText(int index) const { return window_.Tab(index).adjusted(2, 5, -2, -2); }
  QRect CellText(int col, int row) const { return window_.Cell(col, row).adjusted(2, 2, -2, -2); }
  QRect FieldText(const TWinControl& field) const {
    QRect r = window_.Of(field).adjusted(3, 3, -3, -3);
    // Without the year field's buttons, which are no text.
    for (const QWidget* child : WidgetOf(field)->findChildren<QWidget*>())
      if (child->isVisible()) r.setRight(std::min(r.right(), window_.Of(field).left() + child->x() - 1));
    return r;
  }

  void ExpectReadable(const QImage& image, const QRect& area, const std::string& what) {
    const TextMeasure m = MeasureText(image, area, kTextBar);
    // The text is there, and its colour, which only the cores of its stems
    // carry in full at this size, reads: two such pixels at least, so that
    // no single stray pixel passes for it.
    EXPECT_GE(m.inkPixels, 10) << what << ": " << Describe(m);
    EXPECT_GE(m.readablePixels, 2) << what << ": " << Describe(m);
    EXPECT_GE(m.contrast, kTextBar) << what << ": " << Describe(m);
    lowest_ = std::min(lowest_, m.contrast);
  }
  // The lowest figure of the case, in the log and the XML report, for the
  // table of measured contrasts.
  void Report(const char* what, double value) {
    RecordProperty(what, std::to_string(value));
    std::printf("%s: %.2f:1\n", what, value);
  }

  MainWindow window_;
  QWidget other_;
  QPalette stock_, palette_;
  QPalette::ColorGroup group_ = QPalette::Active;
  double lowest_ = 21;
};

#ifdef KALENDAR_DESKTOP_THEME
// The environment took: the style it names runs, and a dark theme gave a
// dark palette, so that no case passes by measuring the fallback theme.
TEST(DesktopTheme, IsTheOneTheEnvironmentChose) {
  const char* style = std::getenv("KALENDAR_EXPECT_STYLE");
  ASSERT_NE(style, nullptr);
  const QStyle* running = QApplication::style();
  if (const auto* proxy = qobject_cast<const QProxyStyle*>(running)) running = proxy->baseStyle();
  EXPECT_EQ(running->name().toLower().toStdString(), style);
  const char* dark = std::getenv("KALENDAR_EXPECT_DARK");
  ASSERT_NE(dark, nullptr);
  EXPECT_EQ(QApplication::palette().color(QPalette::Window).lightness() < 128, std::string(dark) == "1");
}
#endif

TEST_P(WindowContrast, EveryTextReads) {
  TForm1& f = *window_.form;
  Focus(*f.SpinEdit1);
  QImage image = Screen();
  // Every control took the new colours: the faces of the window and of the
  // tab strip are the palette's window colour, the calendar's days and the
  // fields lie on its base colour.
  EXPECT_EQ(QColor(image.pixel(4, 4)), Colour(QPalette::Window));
  EXPECT_EQ(MeasureText(image, TabText(0)).background, Colour(QPalette::Window));
  EXPECT_EQ(MeasureText(image, CellText(2, 3)).background, Colour(QPalette::Base));
  EXPECT_EQ(MeasureText(image, FieldText(*f.Edit1)).background, Colour(QPalette::Base));
  EXPECT_EQ(MeasureText(image, FieldText(*f.SpinEdit1)).background, Colour(QPalette::Base));

  ExpectReadable(image, window_.Of(*f.Label1), "Label1");
  ExpectReadable(image, window_.Of(*f.Label2), "Label2");
  ExpectReadable(image, window_.Of(*f.Label3), "Label3");
  for (int i = 0; i < 12; ++i) ExpectReadable(image, TabText(i), "tab " + std::to_string(i));
  ExpectReadable(image, FieldText(*f.Edit1), "weekday box");
  // The header, then the days: 1 March 2024 sits in column 5 of week row 1,
  // and the selected 15th is drawn selected while the focus is elsewhere.
  for (int col = 0; col < 7; ++col) ExpectReadable(image, CellText(col, 0), "header " + std::to_string(col));
  for (int day = 1; day <= 31; ++day)
    ExpectReadable(image, CellText((day + 4) % 7, (day + 4) / 7 + 1), "day " + std::to_string(day));

  Focus(*f.Edit1);
  ExpectReadable(Screen(), FieldText(*f.SpinEdit1), "year field");
  Focus(*f.Calendar1);
  ExpectReadable(Screen(), CellText(5, 3), "selected day, focused");
  // Entered with Tab, the year field shows its text selected: measured
  // inside the selection.
  Focus(*f.SpinEdit1, Qt::TabFocusReason);
  image = Screen();
  const QRect selection = BoundsApartFrom(image, FieldText(*f.SpinEdit1), Colour(QPalette::Base));
  ASSERT_FALSE(selection.isEmpty());
  ExpectReadable(image, selection, "year field, selected text");
  Report("lowest_text_contrast", lowest_);
}

TEST_P(WindowContrast, FocusIndicatorsStandOut) {
  TForm1& f = *window_.form;
  struct Focusable {
    const char* what;
    TWinControl* control;
    QRect area;
    bool field;  // measured on its frame: the text cursor blinks inside
  };
  const Focusable focusables[] = {
      {"tab strip", f.TabControl1, window_.Tab(2), false},  // the selected tab, "Март"
      {"calendar", f.Calendar1, window_.Cell(5, 3), false},
      {"year field", f.SpinEdit1, window_.Of(*f.SpinEdit1), true},
      {"weekday box", f.Edit1, window_.Of(*f.Edit1), true},
  };
  for (const Focusable& item : focusables) {
    SCOPED_TRACE(item.what);
    Focus(item.control == f.Edit1 ? static_cast<TWinControl&>(*f.TabControl1) : *f.Edit1);
    const QImage before = Screen();
    Focus(*item.control);
    const QImage after = Screen();
    const QRect a = item.area;
    const QColor background = MeasureText(after, a).background;
    FocusMeasure m;
    const auto add = [&](const QRect& part) {
      const FocusMeasure p = MeasureFocus(before, after, part, background, kFocusBar);
      m.changedPixels += p.changedPixels;
      m.visiblePixels += p.visiblePixels;
      m.best = std::max(m.best, p.best);
    };
    if (!item.field) {
      add(a);
    } else {
      add({a.left(), a.top(), a.width(), 2});
      add({a.left(), a.bottom() - 1, a.width(), 2});
      add({a.left(), a.top() + 2, 2, a.height() - 4});
      add({a.right() - 1, a.top() + 2, 2, a.height() - 4});
    }
    // Qt shows no focus in an inactive window; whatever it does show must
    // stand out as it does in the active one.
    if (GetParam().inactive && m.changedPixels == 0) continue;
    lowest_ = std::min(lowest_, m.best);
    EXPECT_GE(m.visiblePixels, 20) << m.changedPixels << " pixels change, at most " << m.best << ":1 against "
                                   << background.name().toStdString();
  }
  if (lowest_ < 21) Report("lowest_focus_contrast", lowest_);
}

// The menu of the year field, as Qt makes it for every text field, opened
// as the menu key opens it: its first item that can be chosen highlighted.
// Inactive, the menu is asked for while another window is active.
TEST_P(WindowContrast, ContextMenuItemsRead) {
  TForm1& f = *window_.form;
  // With part of the year selected, cutting, copying, deleting and
  // selecting all can be chosen; with text on the clipboard, pasting too.
  QGuiApplication::clipboard()->setText(QStringLiteral("2030"));
  Focus(*f.SpinEdit1);
  auto* field = qobject_cast<QLineEdit*>(WidgetOf(*f.SpinEdit1));
  ASSERT_NE(field, nullptr);
  field->setSelection(0, 2);
  if (GetParam().inactive) Activate(&other_);
  const QPoint at(8, field->height() / 2);
  QContextMenuEvent request(QContextMenuEvent::Keyboard, at, field->mapToGlobal(at));
  QCoreApplication::sendEvent(field, &request);
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_NE(menu, nullptr);
  ASSERT_TRUE(QTest::qWaitFor([&] { return menu->activeAction() != nullptr; }, 1000));
  QTest::qWait(20);
  QApplication::processEvents();
  const QImage image = QGuiApplication::primaryScreen()->grabWindow(menu->winId()).toImage();
  double items = 21, highlighted = 21;
  QColor itemFace, highlightFace;
  std::vector<std::string> chosen;
  for (QAction* action : menu->actions()) {
    if (action->isSeparator() || !action->isVisible() || !action->isEnabled()) continue;
    chosen.push_back(action->text().section('\t', 0, 0).toStdString());
    const bool current = action == menu->activeAction();
    const QRect area = menu->actionGeometry(action);
    lowest_ = 21;
    ExpectReadable(image, area, (current ? "highlighted item " : "item ") + action->text().toStdString());
    (current ? highlighted : items) = std::min(current ? highlighted : items, lowest_);
    (current ? highlightFace : itemFace) = MeasureText(image, area).background;
  }
  menu->close();
  // Undo and redo have nothing to do; the other five can be chosen, and the
  // highlighted one is drawn apart from the rest.
  EXPECT_EQ(chosen, (std::vector<std::string>{"&Вырезать", "&Копировать", "В&ставить", "Удалить", "Выделить всё"}));
  EXPECT_NE(highlightFace, itemFace);
  Report("lowest_menu_item_contrast", items);
  Report("highlighted_menu_item_contrast", highlighted);
}

INSTANTIATE_TEST_SUITE_P(Themes, WindowContrast, testing::ValuesIn(ContrastCases()),
                         [](const testing::TestParamInfo<ContrastCase>& info) {
                           return info.param.theme.name + (info.param.inactive ? "_inactive" : "_active");
                         });

}  // namespace
