"""Faults the system or the user causes, on the built program under a real X
server: the main window closed while an error box is open, and a clock at
the first and the last representable day."""

import os
import sys
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "e2e"))
from harness import PROGRAM, Kalendar, ProgramTestCase, XServer, wait_for  # noqa: E402

REPORTS = ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:")


class FaultTest(ProgramTestCase):
    def assert_ends_cleanly(self, app):
        self.assertEqual(app.wait_exit(timeout=30), 0)
        errors = app.process.stderr.read().decode(errors="replace")
        for report in REPORTS:
            self.assertNotIn(report, errors)

    def test_closing_the_window_while_a_box_is_open(self):
        app = self.start("2024-01-31")
        app.key("Right")  # Янв -> Фев: 31 February does not exist
        box = wait_for(lambda: app.find_window("kalendar"), what="the error box")
        # The box is modal: the window refuses to close while it is open, and
        # neither the box nor the window is lost.
        app.close()
        time.sleep(0.5)
        self.assertIsNone(app.process.poll())
        self.assertEqual(app.find_window("kalendar"), box)
        self.assertEqual(app.find_window("Календарь"), app.window)
        app.key("Return")
        wait_for(lambda: app.find_window("kalendar") is None, what="the box to close")
        app.close()
        self.assert_ends_cleanly(app)

    def test_clock_at_the_first_and_the_last_day(self):
        for today, year, weekday in (("0001-01-01", "1", "Понедельник"), ("9999-12-31", "9999", "Пятница")):
            with self.subTest(today=today):
                app = self.start(today)
                app.key("Tab", "Tab")
                self.assertEqual(app.copy_focused_text(), year)
                app.key("Tab")
                self.assertEqual(app.copy_focused_text(), weekday)
                app.close()
                self.assert_ends_cleanly(app)


class DyingServerTest(unittest.TestCase):
    """The X server goes away under the program, with and without an error
    box open: the program ends at once, with exit code 1, and hangs on
    nothing (the box's loop included)."""

    def test_the_program_ends_with_its_server(self):
        for with_box in (False, True):
            with self.subTest(with_box=with_box):
                server = XServer()
                app = Kalendar(server, PROGRAM, "2024-01-31")
                self.addCleanup(app.stop)
                if with_box:
                    app.key("Right")  # 31 February does not exist
                    wait_for(lambda: app.find_window("kalendar"), what="the error box")
                server.display.close()
                server.process.kill()
                server.process.wait(timeout=10)
                self.assertEqual(app.wait_exit(timeout=20), 1)
                errors = app.process.stderr.read().decode(errors="replace")
                for report in REPORTS:
                    self.assertNotIn(report, errors)


if __name__ == "__main__":
    unittest.main(verbosity=2)
