"""The installed program, started as a person starts it, in a private Xvfb:
its window on a pinned day names that day's weekday."""

import os
import sys
import unittest

INSTALLED = "/usr/bin/kalendar"
os.environ["KALENDAR"] = INSTALLED  # the harness starts what this names
sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tests", "e2e"))
from harness import ProgramTestCase  # noqa: E402


class InstalledWindowTest(ProgramTestCase):
    def test_window_on_a_pinned_day_names_its_weekday(self):
        for today, weekday in (("2023-01-01", "Воскресенье"), ("2024-02-29", "Четверг")):
            with self.subTest(today=today):
                app = self.start(today)
                self.assertEqual(os.readlink("/proc/%d/exe" % app.process.pid), INSTALLED)
                self.assertEqual(app.window_title(app.window), "Календарь")
                app.key("Tab", "Tab", "Tab")  # tab strip -> calendar -> year -> weekday box
                self.assertEqual(app.copy_focused_text(), weekday)
                app.close()
                self.assertEqual(app.wait_exit(), 0)


if __name__ == "__main__":
    unittest.main(testRunner=unittest.TextTestRunner(stream=sys.stdout, verbosity=2))
