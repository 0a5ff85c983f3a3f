"""End-to-end: the built program in a real X server, used with real input."""

import os
import shutil
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from harness import PROGRAM, Kalendar, ProgramTestCase, XServer, start_window_manager, wait_for  # noqa: E402

# Where things are in the window's client area: the calendar sits at (8, 48)
# in the tab strip at (16, 112), inside a 2-pixel edge; cells are 37 x 19 with
# one-pixel lines between them.
CALENDAR_X, CALENDAR_Y = 16 + 8 + 2, 112 + 48 + 2
CELL_W, CELL_H = 37 + 1, 19 + 1


def cell_centre(column, row):
    return CALENDAR_X + column * CELL_W + 18, CALENDAR_Y + row * CELL_H + 9


class WindowTest(ProgramTestCase):
    def weekday_box(self, app):
        """Tab from the tab strip to the weekday box and copy its text."""
        app.key("Tab", "Tab", "Tab")
        return app.copy_focused_text()

    def test_start_up_window_and_tab_order(self):
        app = self.start("2023-01-01")
        self.assertEqual(app.window_title(app.window), "Календарь")
        self.assertEqual(app.outer_geometry(app.window), (473, 124, 328, 360))
        self.assertIn("kalendar", app.wm_class(app.window))
        # Focus starts on the tab strip; Tab goes on to the calendar, the
        # year field and the weekday box.
        app.key("Tab", "Tab")
        self.assertEqual(app.copy_focused_text(), "2023")
        app.key("Tab")
        self.assertEqual(app.copy_focused_text(), "Воскресенье")
        app.screenshot(os.path.join(os.environ.get("E2E_ARTIFACTS", "/tmp"), "kalendar-start.png"))

    def test_tab_chosen_by_keys(self):
        app = self.start("2024-03-15")
        app.key("Right", "Right", "Right", "Right")  # Март -> Июль
        self.assertEqual(self.weekday_box(app), "Понедельник")  # 15 July 2024

    def test_year_typed(self):
        app = self.start("2024-03-15")
        app.key("Tab", "Tab", "ctrl+a")
        app.type("1999")
        app.key("Tab")
        self.assertEqual(app.copy_focused_text(), "Понедельник")  # 15 March 1999

    def test_day_clicked(self):
        app = self.start("2024-03-15")
        app.click(*cell_centre(3, 4))  # 1 March 2024 sits in column 5, so 20 March is here
        app.key("Tab", "Tab")  # the click gave the calendar the focus
        self.assertEqual(app.copy_focused_text(), "Среда")

    def test_impossible_date_is_refused_with_an_error_box(self):
        app = self.start("2024-01-31")
        app.key("Right")  # Янв -> Фев: 31 February does not exist
        box = wait_for(lambda: app.find_window("kalendar"), what="the error box")
        app.key("ctrl+c")
        time.sleep(0.2)
        self.assertIn("Invalid argument to date encode.", app.clipboard())
        app.key("Return")
        wait_for(lambda: app.find_window("kalendar") is None, what="the box to close")
        self.assertIsNone(app.process.poll())
        app.focus_window()
        app.key("Tab", "Tab")
        self.assertEqual(app.copy_focused_text(), "2024")
        app.key("Tab")
        self.assertEqual(app.copy_focused_text(), "Среда")  # still 31 January 2024
        del box

    def test_closing_the_window_ends_with_exit_code_zero(self):
        app = self.start("2024-03-15")
        app.close()
        self.assertEqual(app.wait_exit(), 0)


class UnderAWindowManagerTest(unittest.TestCase):
    """A window manager adds a frame: the stored size is the outer one."""

    def test_outer_position_and_size_include_the_frame(self):
        server = XServer()
        self.addCleanup(server.close)
        home = tempfile.mkdtemp(prefix="kalendar-wm-")
        self.addCleanup(shutil.rmtree, home, True)
        wm = start_window_manager(server, home)
        self.addCleanup(wm.wait)
        self.addCleanup(wm.terminate)
        app = Kalendar(server, PROGRAM, "2024-03-15")
        self.addCleanup(app.stop)
        wait_for(lambda: app.outer_geometry(app.window) == (473, 124, 328, 360),
                 what="the framed window at (473, 124), 328 x 360")
        client = app.server.display.create_resource_object("window", app.window).get_geometry()
        self.assertLess((client.width, client.height), (328, 360))
        app.close()
        self.assertEqual(app.wait_exit(), 0)


if __name__ == "__main__":
    unittest.main(verbosity=2)
