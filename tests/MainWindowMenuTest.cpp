// The standard menu of the main window's text fields, the first menu of the
// process: Qt's own texts come in Russian, however the menu is asked for.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>
#include <QWindow>
#include <string>
#include <vector>

#include "desktop/MainWindow.h"
#include "platform/peers/ControlWidgets.h"

namespace {

struct MenuCase {
  const char* name;
  bool weekday;   // the weekday box, else the year field
  enum How { RightClick, MenuKey, ShiftF10 } how;
};

class FirstMenu : public testing::TestWithParam<MenuCase> {};

TEST_P(FirstMenu, ShowsQtsOwnTextsInRussian) {
  MainWindow window;
  ASSERT_TRUE(window.ShowActive());
  QWidget* field = GetParam().weekday ? WidgetOf(*window.form->Edit1) : WidgetOf(*window.form->SpinEdit1);
  field->setFocus();
  if (GetParam().how == MenuCase::ShiftF10) {
    QTest::keyClick(window.Window()->windowHandle(), Qt::Key_F10, Qt::ShiftModifier);
  } else if (GetParam().how == MenuCase::MenuKey) {
    // What the X11 platform makes of the menu key: a request to the window,
    // which passes it to the focused widget.
    QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(), QPoint());
    QApplication::sendEvent(window.Window()->windowHandle(), &request);
  } else {
    QTest::mouseClick(window.Window()->windowHandle(), Qt::RightButton, {},
                      field->mapTo(window.Window(), QPoint(8, field->height() / 2)));
  }
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_NE(menu, nullptr);
  std::vector<std::string> texts;
  for (const QAction* action : menu->actions()) texts.push_back(action->text().section('\t', 0, 0).toStdString());
  // Opened from the keyboard, the menu starts on its first item that can be
  // chosen (so a screen reader has an item to announce); by the mouse, on none.
  // The item comes once the window activation of the popup is through, or
  // a moment later.
  const bool started = QTest::qWaitFor([&] { return menu->activeAction() != nullptr; }, 1000);
  QAction* current = menu->activeAction();
  EXPECT_EQ(started, current != nullptr);
  if (GetParam().how == MenuCase::RightClick) {
    EXPECT_EQ(current, nullptr);
  } else {
    ASSERT_NE(current, nullptr);
    EXPECT_TRUE(current->isEnabled() && !current->isSeparator());
    for (const QAction* before : menu->actions()) {
      if (before == current) break;
      EXPECT_TRUE(!before->isEnabled() || before->isSeparator()) << before->text().toStdString();
    }
  }
  menu->close();
  EXPECT_EQ(texts, (std::vector<std::string>{"&Отменить действие", "&Повторить действие", "", "&Вырезать",
                                             "&Копировать", "В&ставить", "Удалить", "", "Выделить всё"}));
}

INSTANTIATE_TEST_SUITE_P(Fields, FirstMenu,
                         testing::Values(MenuCase{"YearByMouse", false, MenuCase::RightClick},
                                         MenuCase{"YearByKey", false, MenuCase::MenuKey},
                                         MenuCase{"YearByShiftF10", false, MenuCase::ShiftF10},
                                         MenuCase{"WeekdayByMouse", true, MenuCase::RightClick},
                                         MenuCase{"WeekdayByKey", true, MenuCase::MenuKey},
                                         MenuCase{"WeekdayByShiftF10", true, MenuCase::ShiftF10}),
                         [](const testing::TestParamInfo<MenuCase>& info) { return std::string(info.param.name); });

}  // namespace
