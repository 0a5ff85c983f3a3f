"""The built program's window under a real X server with no window manager,
where nothing holds another program's resize request to the window's size
hints: asked for 100000 x 100000, the window keeps its picture within the
budget, and so does the program's memory."""

import os
import sys
import time
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "e2e"))
from harness import ProgramTestCase, wait_for  # noqa: E402

BUDGET = 64 * 1024 * 1024  # bytes of window picture, 4 a pixel


def memory_mib(pid, field):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith(field + ":"):
                return int(line.split()[1]) / 1024
    raise AssertionError(field + " not found")


class WindowBoundTest(ProgramTestCase):
    def size(self, app):
        g = self.server.display.create_resource_object("window", app.window).get_geometry()
        return g.width, g.height

    def test_a_huge_resize_request_is_held_to_the_budget(self):
        for factor in ("1", "2"):
            with self.subTest(factor=factor):
                app = self.start(QT_SCALE_FACTOR=factor)
                # The window manager would be told the same bound.
                hints = self.server.display.create_resource_object("window", app.window).get_wm_normal_hints()
                self.assertLessEqual(hints.max_width * hints.max_height * 4, BUDGET)
                started = memory_mib(app.process.pid, "VmHWM")

                app.xdotool("windowsize", str(app.window), "100000", "100000")
                wait_for(lambda: self.size(app) == (hints.max_width, hints.max_height), timeout=10,
                         what="the window to stop at its bound")
                time.sleep(0.5)  # whatever it paints at that size
                self.assertEqual(self.size(app), (hints.max_width, hints.max_height))
                self.assertGreater(hints.max_width * hints.max_height * 4, 0.99 * BUDGET)
                # The picture and some room, not gigabytes.
                self.assertLess(memory_mib(app.process.pid, "VmHWM") - started, 64 + 32)

                # Within the bound the window takes what it is given.
                app.xdotool("windowsize", str(app.window), "900", "700")
                wait_for(lambda: self.size(app) == (900, 700), timeout=10, what="a 900 x 700 window")
                self.assertIsNone(app.process.poll())
                app.stop()


if __name__ == "__main__":
    unittest.main(verbosity=2)
