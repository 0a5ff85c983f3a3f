"""The built program as assistive technology reads it: through Qt's
accessibility bridge on the accessibility bus of a private D-Bus session
(run under dbus-run-session), read with an AT-SPI client."""

import os
import sys
import time
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "e2e"))
from harness import ProgramTestCase, accessible_application, find, wait_for  # noqa: E402
from russian_words import MONTHS as TABS, WEEKDAYS, spoken  # noqa: E402

import pyatspi  # noqa: E402
from gi.repository import GLib  # noqa: E402


def states(accessible):
    return set(accessible.getState().getStates())


def labelled_by(accessible):
    return [r.getTarget(0).name for r in accessible.getRelationSet()
            if r.getRelationType() == pyatspi.RELATION_LABELLED_BY]


class OnTheBus(ProgramTestCase):
    """The program started with its accessibility bridge on, as a client finds it."""

    def launch(self, today):
        self.app = self.start(today, DBUS_SESSION_BUS_ADDRESS=os.environ["DBUS_SESSION_BUS_ADDRESS"],
                              QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        self.root = wait_for(accessible_application, timeout=30, what="kalendar on the accessibility bus")
        self.window = wait_for(lambda: find(self.root, pyatspi.ROLE_FRAME, "Календарь"), timeout=30,
                               what="its window")
        self.pump(0.5)

    def pump(self, seconds):
        """Lets the events that have arrived reach their listeners."""
        context = GLib.MainContext.default()
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            while context.iteration(False):
                pass
            time.sleep(0.02)

    def table(self):
        return find(self.window, pyatspi.ROLE_TABLE)

    def tabs(self):
        strip = find(self.window, pyatspi.ROLE_PAGE_TAB_LIST)
        return strip, [strip.getChildAtIndex(i) for i in range(strip.childCount)]


class AccessibilityTest(OnTheBus):
    def setUp(self):
        self.events = []
        self.listened = ("object:state-changed:focused", "object:state-changed:selected",
                         "object:property-change:accessible-description", "object:value-changed",
                         "object:property-change:accessible-value")
        for kind in self.listened:
            pyatspi.Registry.registerEventListener(self.heard, kind)
        self.launch("2024-03-15")

    def tearDown(self):
        for kind in self.listened:
            pyatspi.Registry.deregisterEventListener(self.heard, kind)

    def heard(self, event):
        try:
            if event.type == "object:property-change:accessible-description":
                # The new description as the event carries it: what a screen
                # reader speaks.
                self.events.append((event.type, event.any_data, event.source.name))
            elif event.type in ("object:value-changed", "object:property-change:accessible-value"):
                # Qt's bridge tells a new value as either, by its version.
                self.events.append(("object:value-changed", event.source.queryValue().currentValue,
                                    event.source.name))
            else:
                self.events.append((event.type, event.detail1, event.source.name))
        except Exception:  # the source went away meanwhile
            pass

    def announced(self, action, kind, awaited):
        """The names announced with kind (focused or selected, set to 1) after
        action, once awaited is among them and a little longer, so that an
        announcement made twice shows."""
        self.pump(0.2)
        self.events.clear()
        action()
        names = lambda: [n for (t, detail, n) in self.events if t == "object:state-changed:" + kind and detail == 1]
        deadline = time.monotonic() + 10
        while awaited not in names() and time.monotonic() < deadline:
            self.pump(0.05)
        self.pump(0.5)
        return names()

    def test_the_calendar_is_a_table_of_named_days_under_named_columns(self):
        table = self.table()
        self.assertEqual(table.name, "март 2024 г.")
        grid = table.queryTable()
        self.assertEqual((grid.nRows, grid.nColumns), (6, 7))
        # The week starts on Sunday. The headers are the table's first row;
        # no day lists one, since its name says the weekday already.
        headers = [table[c] for c in range(7)]
        self.assertEqual([h.name for h in headers], WEEKDAYS[6:] + WEEKDAYS[:6])
        self.assertTrue(all(h.getRole() == pyatspi.ROLE_TABLE_COLUMN_HEADER for h in headers))
        self.assertEqual([grid.getColumnHeader(c) for c in range(7)], [None] * 7)
        # 1 March 2024 was a Friday: column 5 of the first week.
        for row in range(6):
            for col in range(7):
                cell = grid.getAccessibleAt(row, col)
                day = 7 * row + col - 4
                with self.subTest(row=row, col=col):
                    if 1 <= day <= 31:
                        self.assertEqual(cell.name, spoken(2024, 3, day))
                        # As text the chosen day reads in full, the others by number.
                        self.assertEqual(cell.queryText().getText(0, -1),
                                         spoken(2024, 3, day) if day == 15 else str(day))
                        self.assertIn(pyatspi.STATE_SELECTABLE, states(cell))
                        self.assertEqual(pyatspi.STATE_SELECTED in states(cell), day == 15)
                    else:  # no day: nothing to announce, nothing to choose
                        self.assertEqual(cell.name, "")
                        self.assertNotIn(pyatspi.STATE_SELECTABLE, states(cell))
                        self.assertNotIn(pyatspi.STATE_FOCUSABLE, states(cell))

    def test_tabs_and_fields_are_named_and_the_calendar_is_the_selected_tabs_page(self):
        strip, tabs = self.tabs()
        # Twelve tabs and nothing else, called by the whole month.
        self.assertEqual([t.getRole() for t in tabs], [pyatspi.ROLE_PAGE_TAB] * 12)
        self.assertEqual([t.name for t in tabs], TABS)
        self.assertEqual([t.name for t in tabs if pyatspi.STATE_SELECTED in states(t)], ["Март"])
        self.assertEqual([t.getIndexInParent() for t in tabs], list(range(12)))
        # The calendar is the selected tab's content, read both ways; the
        # others hold nothing.
        self.assertEqual([t.childCount for t in tabs], [1 if i == 2 else 0 for i in range(12)])
        self.assertEqual(tabs[2].getChildAtIndex(0).getRole(), pyatspi.ROLE_TABLE)
        self.assertEqual(self.table().parent.name, "Март")
        self.assertEqual(self.table().getIndexInParent(), 0)
        # From the start the selected tab and the year field carry the date.
        self.assertEqual([t.description for t in tabs if t.description], [spoken(2024, 3, 15)])

        year = find(self.window, pyatspi.ROLE_SPIN_BUTTON)
        self.assertEqual(year.name, "Год")
        self.assertEqual(year.queryValue().currentValue, 2024)
        self.assertEqual(year.description, spoken(2024, 3, 15))
        self.assertEqual(labelled_by(year), ["Год"])
        weekday = find(self.window, pyatspi.ROLE_TEXT)
        self.assertEqual(weekday.name, "День недели")
        self.assertEqual(labelled_by(weekday), ["День недели"])
        self.assertEqual(weekday.queryText().getText(0, -1), "Пятница")

    def test_every_change_of_the_selected_day_is_announced_with_its_date(self):
        app = self.app
        # Into the calendar: the selected day takes the focus.
        day = spoken(2024, 3, 15)
        self.assertEqual(self.announced(lambda: app.key("Tab"), "focused", day)[-1:], [day])
        cell = self.table().queryTable().getAccessibleAt(2, 5)
        self.assertTrue({pyatspi.STATE_SELECTED, pyatspi.STATE_FOCUSED} <= states(cell))
        # Keys move it, each once.
        day = spoken(2024, 3, 16)
        self.assertEqual(self.announced(lambda: app.key("Right"), "focused", day), [day])
        day = spoken(2024, 3, 23)
        self.assertEqual(self.announced(lambda: app.key("Down"), "focused", day), [day])
        # Another month from the tab strip, another year from the year field:
        # the focus stays there, which tells the date; the calendar tells
        # nothing (a reader would only work through it), and reads afresh.
        app.key("shift+Tab")
        self.assertEqual(self.announced(lambda: app.key("Right"), "selected", "Апрель"), ["Апрель"])
        app.key("Tab", "Tab", "ctrl+a")
        self.described(lambda: app.type("2025"), spoken(2025, 4, 23))
        self.assertEqual([n for (t, d, n) in self.events if t.startswith("object:state-changed:") and d == 1
                          and n.endswith("2025 г.")], [])
        selected = [c for c in (self.table().getChildAtIndex(i) for i in range(self.table().childCount))
                    if pyatspi.STATE_SELECTED in states(c)]
        self.assertEqual([c.name for c in selected], [spoken(2025, 4, 23)])

    def test_a_newly_selected_tab_is_announced_once_and_focused_while_the_strip_has_the_focus(self):
        app = self.app
        self.announced(lambda: app.key("Tab"), "focused", spoken(2024, 3, 15))
        self.assertEqual(self.announced(lambda: app.key("shift+Tab"), "focused", "Март")[-1:], ["Март"])
        for key, tab in (("Right", "Апрель"), ("Left", "Март"), ("Left", "Февраль")):
            with self.subTest(key=key, tab=tab):
                self.announced(lambda: app.key(key), "selected", tab)
                heard = [(kind.rsplit(":", 1)[1], name) for (kind, detail, name) in self.events
                         if detail == 1 and name in TABS]
                # The focus first: a reader speaks it, and reads the selection with it.
                self.assertEqual(heard, [("focused", tab), ("selected", tab)])

    def described(self, action, awaited=None, focused=None):
        """The (object, description) pairs told after action, once awaited is
        among the descriptions (or the object named focused has the focus,
        where no description is to come) and a little longer, and the order
        of the kinds of event heard."""
        self.pump(0.2)
        self.events.clear()
        action()
        told = lambda: [(n, d) for (t, d, n) in self.events if t.endswith("accessible-description")]
        came = lambda: (awaited in [d for (_, d) in told()] if focused is None else
                        ("object:state-changed:focused", 1, focused) in self.events)
        deadline = time.monotonic() + 10
        while not came() and time.monotonic() < deadline:
            self.pump(0.05)
        self.pump(0.5)
        return told(), [t.rsplit(":", 1)[1] for (t, _, _) in self.events]

    def test_the_tab_strip_and_the_year_field_tell_the_date_a_change_leaves(self):
        app = self.app
        # Right on the strip: the focus comes to the new tab, which the new
        # date describes. No description change follows, or a reader would
        # speak the date twice, nor for the year field, which has no focus.
        day = spoken(2024, 4, 15)
        told, kinds = self.described(lambda: app.key("Right"), focused="Апрель")
        self.assertEqual(told, [])
        self.assertIn("focused", kinds)
        strip, tabs = self.tabs()
        self.assertEqual(tabs[3].description, day)
        self.assertEqual(self.table().parent.name, "Апрель")
        self.assertEqual([t.childCount for t in tabs], [1 if i == 3 else 0 for i in range(12)])
        # Up and Down in the year field: the new year as the value, then the date.
        app.key("Tab", "Tab")
        for key, year in (("Up", 2025), ("Down", 2024)):
            with self.subTest(key=key):
                day = spoken(year, 4, 15)
                told, kinds = self.described(lambda: app.key(key), day)
                self.assertEqual([d for (n, d) in told if n == "Год"], [day])
                values = [v for (t, v, n) in self.events if t == "object:value-changed" and n == "Год"]
                self.assertEqual(values, [year])
                self.assertLess(kinds.index("value-changed"), kinds.index("accessible-description"))

    def test_a_context_menu_opened_by_key_is_the_applications_and_starts_on_its_first_item(self):
        app = self.app
        app.key("Tab", "Tab")  # the year field
        self.pump(0.5)
        focused = lambda: [n for (t, d, n) in self.events if t == "object:state-changed:focused" and d == 1]
        self.events.clear()
        app.key("shift+F10")
        popups = lambda: [c for c in accessible_application() if c.getRole() == pyatspi.ROLE_POPUP_MENU]
        menu = wait_for(popups, what="the menu under the application")[0]
        items = [i for i in menu if i.getRole() == pyatspi.ROLE_MENU_ITEM]
        first = next(i for i in items if pyatspi.STATE_ENABLED in states(i))
        deadline = time.monotonic() + 10
        while first.name not in focused() and time.monotonic() < deadline:
            self.pump(0.05)
        # The menu first, so that a reader says a menu opened, then its item.
        self.assertEqual(focused(), [menu.name, first.name])
        self.assertEqual([i.name for i in items if pyatspi.STATE_FOCUSED in states(i)], [first.name])
        self.assertEqual(menu.parent.getRole(), pyatspi.ROLE_APPLICATION)
        app.key("Escape")
        wait_for(lambda: not popups(), what="the menu to leave the tree")

    def test_a_refused_month_leaves_the_tab_describing_the_date_still_shown(self):
        self.app.stop()
        self.launch("2024-01-31")
        app = self.app
        app.key("Right")  # February has no 31st: refused, with the error box
        wait_for(lambda: app.find_window("kalendar"), what="the error box")
        app.key("Return")
        self.pump(0.5)
        strip, tabs = self.tabs()
        self.assertEqual([t.name for t in tabs if pyatspi.STATE_SELECTED in states(t)], ["Февраль"])
        self.assertEqual(tabs[1].description, spoken(2024, 1, 31))
        self.assertEqual(self.table().parent.name, "Февраль")


def action_names(accessible):
    """The actions the object offers; none when it has no action interface."""
    try:
        action = accessible.queryAction()
    except NotImplementedError:
        return []
    return [action.getName(i) for i in range(action.nActions)]


def timed(call):
    """What the call returned and how long it took."""
    began = time.monotonic()
    returned = call()
    return returned, time.monotonic() - began


# Qt's bridge gives the actions Qt's own names: "Press", "SetFocus".
def act(accessible, name="Press"):
    """Runs the named action as a tool does, timed."""
    action = accessible.queryAction()
    index = action_names(accessible).index(name)
    return timed(lambda: action.doAction(index))


class AssistiveRequests(OnTheBus):
    """Helpers for what a tool can do through AT-SPI."""

    def shown(self):
        """The calendar's month, its selected days and the weekday box."""
        table = self.table()
        selected = [c.name for c in (table.getChildAtIndex(i) for i in range(table.childCount))
                    if pyatspi.STATE_SELECTED in states(c)]
        return table.name, selected, find(self.window, pyatspi.ROLE_TEXT).queryText().getText(0, -1)

    def year(self):
        return find(self.window, pyatspi.ROLE_SPIN_BUTTON)

    def selected_tabs(self):
        return [t.name for t in self.tabs()[1] if pyatspi.STATE_SELECTED in states(t)]


class AssistiveRequestTest(AssistiveRequests):
    def setUp(self):
        self.launch("2024-03-15")

    def test_a_tabs_or_a_days_press_chooses_it_and_headers_and_empty_cells_offer_none(self):
        grid = self.table().queryTable()
        self.assertEqual(action_names(self.table()[0]), [])  # a header
        self.assertEqual(action_names(grid.getAccessibleAt(0, 0)), [])  # before 1 March
        # 1 July 2024 was a Monday: row 2, column 3 of July is the 17th.
        for what, target, month, day, weekday in (
                ("July's tab", lambda: self.tabs()[1][6], "июль 2024 г.", (2024, 7, 15), "Понедельник"),
                ("a day", lambda: self.table().queryTable().getAccessibleAt(2, 3), "июль 2024 г.", (2024, 7, 17),
                 "Среда")):
            with self.subTest(what):
                returned, _ = act(target())
                self.assertTrue(returned)
                wait_for(lambda: self.shown() == (month, [spoken(*day)], weekday), timeout=10, what=what)
                self.assertEqual(self.selected_tabs(), ["Июль"])

    def test_grabbing_the_focus_on_a_day_focuses_the_grid_and_chooses_that_day(self):
        cell = self.table().queryTable().getAccessibleAt(0, 6)  # Saturday, 2 March
        self.assertNotIn(pyatspi.STATE_FOCUSED, states(cell))
        self.assertTrue(cell.queryComponent().grabFocus())
        wait_for(lambda: pyatspi.STATE_FOCUSED in states(cell), timeout=10, what="the day to have the focus")
        self.assertIn(pyatspi.STATE_SELECTED, states(cell))
        self.assertEqual(self.shown(), ("март 2024 г.", [spoken(2024, 3, 2)], "Суббота"))

    def test_the_tables_selection_queries_follow_the_selected_day(self):
        grid = self.table().queryTable()
        for row, col, press in ((2, 5, False), (4, 1, True)):  # 15 March; 25 March chosen by its press
            with self.subTest(row=row, col=col):
                if press:
                    act(grid.getAccessibleAt(row, col))
                wait_for(lambda: grid.isSelected(row, col), timeout=10, what="the chosen day selected")
                self.assertEqual([(r, c) for r in range(6) for c in range(7) if grid.isSelected(r, c)],
                                 [(row, col)])
                self.assertIn(pyatspi.STATE_SELECTED, states(grid.getAccessibleAt(row, col)))
                # A single day is no whole row or column.
                self.assertEqual((grid.getSelectedRows(), grid.getSelectedColumns()), ([], []))
                self.assertEqual((grid.nSelectedRows, grid.nSelectedColumns), (0, 0))


class AssistiveRequestAgainstTheErrorBoxTest(AssistiveRequests):
    """Requests that raise the error box return at once; while it is open,
    requests are refused."""

    JANUARY_31 = ("январь 2024 г.", [spoken(2024, 1, 31)], "Среда")

    def setUp(self):
        self.launch("2024-01-31")

    def box(self):
        return find(self.root, pyatspi.ROLE_ALERT, "kalendar")

    def close_box(self):
        self.app.key("Return")
        wait_for(lambda: self.app.find_window("kalendar") is None, what="the box to close")
        self.pump(0.3)

    def test_a_write_that_raises_the_box_returns_at_once_and_the_date_stays(self):
        for what, write, year in (
                # 31 February does not exist.
                ("February's tab", lambda: act(self.tabs()[1][1]), "2024"),
                # A five-digit year is out of range; the field keeps what was written.
                ("a fifth digit of the year",
                 lambda: timed(lambda: self.year().queryEditableText().insertText(4, "1", 1)), "20241")):
            with self.subTest(what):
                returned, took = write()
                self.assertTrue(returned)
                self.assertLess(took, 0.3)
                box = wait_for(self.box, timeout=10, what="the error box")
                self.assertIn("Invalid argument to date encode.",
                              [box.getChildAtIndex(i).name for i in range(box.childCount)])
                self.close_box()
                self.assertEqual(self.shown(), self.JANUARY_31)
                self.assertEqual(self.year().queryText().getText(0, -1), year)

    def test_the_message_is_read_with_the_button_not_as_loose_text(self):
        # A reader reads loose text of a box as the box opens, and the focused
        # button's description with the button: tied to the button, the
        # message is read once, and again when the user asks where they are.
        act(self.tabs()[1][1])
        box = wait_for(self.box, timeout=10, what="the error box")
        message = "Invalid argument to date encode."
        label = next(c for c in box if c.name == message)
        button = find(box, pyatspi.ROLE_PUSH_BUTTON, "OK")
        self.assertEqual(button.description, message)
        self.assertEqual([(r.getRelationType(), r.getTarget(0)) for r in label.getRelationSet()],
                         [(pyatspi.RELATION_LABEL_FOR, button)])
        self.close_box()

    def test_requests_while_the_box_is_open_are_refused(self):
        act(self.tabs()[1][1])
        wait_for(self.box, timeout=10, what="the error box")
        for write in (lambda: self.year().queryEditableText().setTextContents("2030"),
                      lambda: act(self.tabs()[1][6]),  # July
                      lambda: act(self.table().queryTable().getAccessibleAt(2, 3))):
            write()
        self.pump(0.5)  # time for anything wrongly queued to run
        self.close_box()
        self.pump(0.5)
        self.assertEqual(self.shown(), self.JANUARY_31)
        self.assertEqual(self.year().queryText().getText(0, -1), "2024")
        self.assertEqual(self.selected_tabs(), ["Февраль"])
        self.assertIsNone(self.app.find_window("kalendar"))

if __name__ == "__main__":
    unittest.main(verbosity=2)
