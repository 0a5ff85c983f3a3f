"""The built program at every scale a setting can ask for, on screens of
three sizes, with a window manager and without, and under Wayland: where the
stored window fits the picture budget at that scale it opens, its picture
within the budget, and under X11 at its stored place in device pixels, or
moved just enough to lie on the screen (top-left first where it cannot lie
on it whole); where it cannot, or the setting is no usable scale at
all, one line on standard error names the setting and the program exits 1.
No setting leaves a process without a window."""

import os
import re
import shutil
import subprocess
import sys
import time
import unittest

from Xlib import Xatom

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "e2e"))
sys.path.insert(0, HERE)
import wayland  # noqa: E402
from harness import (PROGRAM, XServer, find_window, outer_geometry, private_runtime, start_window_manager,  # noqa: E402
                     wait_for)

BUDGET = 64 * 1024 * 1024  # bytes of window picture, 4 a pixel
OUTER = (328, 360)  # the stored size, device-independent pixels
SCREENS = ("1280x1024x24", "1366x768x24", "1920x1080x24")
TOO_LARGE = "; at most a scale of 11.9 fits"
UNUSABLE = "; it must be a number of at least 0.5"
DESKTOP = "the desktop's scale (Xft.dpi or the screen's density)"

# (what is set, and the line that refuses it; None where the window opens).
# "Xft.dpi" is the X server's resource, the others the environment.
CASES = [
    *[({"QT_SCALE_FACTOR": f}, None) for f in ("1", "1.5", "2", "3", "4", "11")],
    ({"Xft.dpi": "192"}, None),
    ({"QT_SCALE_FACTOR": "12"}, "QT_SCALE_FACTOR=12 would make the window 3936 × 4320 pixels" + TOO_LARGE),
    ({"QT_SCALE_FACTOR": "100"}, "QT_SCALE_FACTOR=100 would make the window 32800 × 36000 pixels" + TOO_LARGE),
    ({"QT_SCALE_FACTOR": "1e9"},
     "QT_SCALE_FACTOR=1e9 would make the window 328000000000 × 360000000000 pixels" + TOO_LARGE),
    ({"QT_SCREEN_SCALE_FACTORS": "1e9"},
     "QT_SCREEN_SCALE_FACTORS=1e9 would make the window 328000000000 × 360000000000 pixels" + TOO_LARGE),
    ({"QT_FONT_DPI": "2147483647"},
     "QT_FONT_DPI=2147483647 would make the window 7337235794 × 8053063677 pixels" + TOO_LARGE),
    ({"Xft.dpi": "1e9"}, re.compile(re.escape(DESKTOP) + r" would make the window \d+ × \d+ pixels" +
                                    re.escape(TOO_LARGE))),
    *[({"QT_SCALE_FACTOR": f}, "QT_SCALE_FACTOR=%s would make the window's scale %s%s" % (f, shown, UNUSABLE))
      for f, shown in (("0", "0"), ("nan", "nan"), ("1e-300", "1e-300"), ("inf", "inf"), ("-inf", "-inf"),
                       ("-1", "-1"), ("0.01", "0.01"), ("0.4", "0.4"))],
    ({"QT_SCREEN_SCALE_FACTORS": "1e-9;1e9"},
     "QT_SCREEN_SCALE_FACTORS=1e-9;1e9 would make the window's scale 1e-09" + UNUSABLE),
    ({"QT_SCREEN_SCALE_FACTORS": "0.001"}, "QT_SCREEN_SCALE_FACTORS=0.001 would make the window's scale 0.001" +
     UNUSABLE),
]


def start(env):
    return subprocess.Popen([PROGRAM], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                            stdin=subprocess.DEVNULL)


class OnX11:
    """The table on one screen size, with or without a window manager."""

    window_manager = False

    @classmethod
    def setUpClass(cls):
        cls.runtime = private_runtime("kalendar-scales-")
        cls.servers = {}
        cls.managers = []
        for size in SCREENS:
            server = XServer(size)
            cls.servers[size] = server
            if cls.window_manager:
                cls.managers.append(start_window_manager(server, cls.runtime))

    @classmethod
    def tearDownClass(cls):
        for manager in cls.managers:
            manager.terminate()
            manager.wait()
        for server in cls.servers.values():
            server.close()
        shutil.rmtree(cls.runtime, ignore_errors=True)

    def resources(self, server, text):
        root = server.display.screen().root
        if text is None:
            root.delete_property(server.display.intern_atom("RESOURCE_MANAGER"))
        else:
            root.change_property(server.display.intern_atom("RESOURCE_MANAGER"), Xatom.STRING, 8, text.encode())
        server.display.sync()

    def run_case(self, server, settings, refusal):
        env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": self.runtime, "DISPLAY": server.name,
               "XDG_RUNTIME_DIR": self.runtime, "LANG": "ru_RU.UTF-8", "QT_QPA_PLATFORM": "xcb"}
        env.update({k: v for k, v in settings.items() if k != "Xft.dpi"})
        self.resources(server, "Xft.dpi:\t%s\n" % settings["Xft.dpi"] if "Xft.dpi" in settings else None)
        process = start(env)
        try:
            try:
                # Generous: a sanitizer build among other tests starts slowly.
                found = wait_for(lambda: process.poll() is not None or find_window(server.display, "Календарь"),
                                 timeout=90, what="a window or an end")
            except AssertionError:
                process.kill()
                process.wait()
                raise AssertionError("neither a window nor an end; the program said: %r" % process.stderr.read())
            if refusal is None:
                self.assertIsNone(process.poll(), process.stderr.read().decode() if process.poll() is not None
                                  else "")
                geometry = server.display.create_resource_object("window", found).get_geometry()
                self.assertLessEqual(geometry.width * geometry.height * 4, BUDGET)
                self.assert_placed(server, found, settings)
                time.sleep(0.2)  # it stays
                self.assertIsNone(process.poll())
            else:
                self.assertEqual(process.wait(timeout=30), 1)
                line = process.stderr.read().decode()
                if isinstance(refusal, str):
                    self.assertEqual(line, "kalendar: %s\n" % refusal)
                else:
                    self.assertRegex(line, r"\Akalendar: " + refusal.pattern + r"\n\Z")
        finally:
            if process.poll() is None:
                process.kill()
                process.wait()
            process.stderr.close()

    def assert_placed(self, server, window, settings):
        ratio = float(settings["QT_SCALE_FACTOR"]) if "QT_SCALE_FACTOR" in settings else float(
            settings["Xft.dpi"]) / 96
        screen = server.display.screen()
        stored = (round(OUTER[0] * ratio), round(OUTER[1] * ratio))
        expected = (max(0, min(473, screen.width_in_pixels - stored[0])),
                    max(0, min(124, screen.height_in_pixels - stored[1])))
        width, height = screen.width_in_pixels, screen.height_in_pixels

        def placed():
            # A window manager reports the frame after mapping, and the client
            # is then fitted inside the stored outer size.
            left, top, outer_width, outer_height = outer_geometry(server.display, window)
            return ((left, top) == expected and (stored[0] > width or left + outer_width <= width)
                    and (stored[1] > height or top + outer_height <= height))
        try:
            wait_for(placed, timeout=20, what="the window placed")
        except AssertionError:
            raise AssertionError("the window is at %s, not at %s and on the %d x %d screen" % (
                outer_geometry(server.display, window), expected, width, height))

    def test_each_setting_opens_the_window_within_the_budget_or_refuses_in_one_line(self):
        for size, server in self.servers.items():
            for settings, refusal in CASES:
                with self.subTest(screen=size, **settings):
                    self.run_case(server, settings, refusal)


class WithoutAWindowManager(OnX11, unittest.TestCase):
    window_manager = False


class UnderAWindowManager(OnX11, unittest.TestCase):
    window_manager = True


class UnderWayland(unittest.TestCase):
    def test_each_compositor_scale_opens_the_window_or_refuses_in_one_line(self):
        for scale in (1, 2, 3, 69):
            with self.subTest(scale=scale):
                fits = scale * scale * OUTER[0] * OUTER[1] * 4 <= BUDGET
                compositor = wayland.Weston(scale=scale, photographed=fits)
                self.addCleanup(compositor.close)
                env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": compositor.runtime,
                       "LANG": "ru_RU.UTF-8", **compositor.env()}
                process = start(env)
                self.addCleanup(lambda p=process: (p.poll() is None and p.kill(), p.wait(), p.stderr.close()))
                if fits:
                    expected = (OUTER[0] * scale, OUTER[1] * scale)
                    wait_for(lambda: (b := compositor.window_bounds()) and b[2:] == expected,
                             what="a window of %dx%d device pixels" % expected)
                    self.assertIsNone(process.poll())
                else:
                    self.assertEqual(process.wait(timeout=30), 1)
                    self.assertEqual(process.stderr.read().decode(),
                                     "kalendar: %s would make the window %d × %d pixels%s\n"
                                     % (DESKTOP, OUTER[0] * scale, OUTER[1] * scale, TOO_LARGE))


if __name__ == "__main__":
    unittest.main(verbosity=2)
