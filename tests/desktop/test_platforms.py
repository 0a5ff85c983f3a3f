"""The built program on a real X server and on a real Wayland compositor:
how each desktop identifies it, the icon it shows, where its window goes,
how the window scales, and the high-contrast theme each desktop asks for."""

import collections
import configparser
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "e2e"))
from harness import FAKETIME_LIB, PROGRAM, ProgramTestCase, forget_fixed_clock, wait_for  # noqa: E402
from Xlib import X, Xatom  # noqa: E402
import wayland  # noqa: E402

ICON_DIR = os.environ.get("KALENDAR_ICON_DIR", os.path.join(os.path.dirname(PROGRAM), "icons"))
ENTRY = os.path.join(HERE, "..", "..", "data", "kalendar.desktop")
WINDOW_ICON_SIZES = [16, 32, 48, 64]
OUTER = (328, 360)  # the stored outer size, in device-independent pixels


def desktop_entry():
    entry = configparser.ConfigParser(interpolation=None)
    entry.optionxform = str
    with open(ENTRY, encoding="utf-8") as f:
        entry.read_file(f)
    return entry["Desktop Entry"]


def net_wm_icons(server, window):
    """{size: ARGB pixels} of the icons the window hands the window manager."""
    w = server.display.create_resource_object("window", window)
    prop = w.get_full_property(server.display.intern_atom("_NET_WM_ICON"), 0)
    data, icons, i = (prop.value if prop else []), {}, 0
    while i + 2 <= len(data):
        width, height = data[i], data[i + 1]
        icons[(width, height)] = list(data[i + 2:i + 2 + width * height])
        i += 2 + width * height
    return icons


def png_argb(path):
    width, height, _ = wayland.read_rgb(path)
    raw = subprocess.run(["convert", path, "-depth", "8", "rgba:-"], capture_output=True, check=True,
                         timeout=20).stdout
    return [(raw[i + 3] << 24) | (raw[i] << 16) | (raw[i + 1] << 8) | raw[i + 2] for i in range(0, len(raw), 4)]


# The window's face under GTK's light-on-dark high-contrast theme, and
# under none (Qt's own light palette).
INVERSE_FACE, STOCK_FACE = (0, 0, 0), (0xEF, 0xEF, 0xEF)


def most_common_colour(width, pixels, box):
    """The commonest RGB colour of box (left, top, width, height) of an RGB picture."""
    left, top, w, h = box
    row = 3 * width
    counts = collections.Counter(pixels[y * row + 3 * x:y * row + 3 * x + 3]
                                 for y in range(top, top + h) for x in range(left, left + w))
    return tuple(counts.most_common(1)[0][0])


def settled(read, expected, timeout=10):
    """What read() gives once it gives expected, or what it last gave when
    the time is up (a window is shown before it is drawn)."""
    deadline = time.monotonic() + timeout
    while True:
        value = read()
        if value == expected or time.monotonic() > deadline:
            return value
        time.sleep(0.1)


def desktop_settings(theme_in_file, gsettings=None):
    """A user's settings folder: GTK's settings file naming a theme and, given
    GSettings values (a dconf key file), the dconf database made of them,
    with a profile that reads that database alone. The variables that lead
    there."""
    config = tempfile.mkdtemp(prefix="kalendar-config-")
    os.makedirs(os.path.join(config, "gtk-3.0"))
    with open(os.path.join(config, "gtk-3.0", "settings.ini"), "w") as f:
        f.write("[Settings]\ngtk-theme-name=%s\n" % theme_in_file)
    with open(os.path.join(config, "profile"), "w") as f:
        f.write("user-db:user\n")
    if gsettings:
        values = os.path.join(config, "values")
        os.makedirs(values)
        with open(os.path.join(values, "user"), "w") as f:
            f.write(gsettings)
        os.makedirs(os.path.join(config, "dconf"))
        subprocess.run(["dconf", "compile", os.path.join(config, "dconf", "user"), values], check=True, timeout=20)
    return config, {"XDG_CONFIG_HOME": config, "DCONF_PROFILE": os.path.join(config, "profile")}


def xsettings_data(strings):
    """The _XSETTINGS_SETTINGS property of a settings manager publishing
    string settings (least significant byte first)."""
    def padded(text):
        return text + b"\0" * (-len(text) % 4)
    body = b""
    for name, value in strings.items():
        body += struct.pack("<BBH", 1, 0, len(name)) + padded(name.encode()) + struct.pack("<I", 0)
        body += struct.pack("<I", len(value)) + padded(value.encode())
    return struct.pack("<B3xII", 0, 1, len(strings)) + body


class X11Test(ProgramTestCase):
    def settings_manager(self, strings):
        """A settings manager of screen 0, as a desktop's runs: the owner of
        its selection, holding the settings. Gone when its window goes."""
        d = self.server.display
        window = d.screen().root.create_window(0, 0, 1, 1, 0, X.CopyFromParent)
        settings = d.intern_atom("_XSETTINGS_SETTINGS")
        window.change_property(settings, settings, 8, xsettings_data(strings))
        window.set_selection_owner(d.intern_atom("_XSETTINGS_S0"), X.CurrentTime)
        d.flush()
        return window

    def window_face(self, app):
        shot = os.path.join(app.runtime, "shot.png")
        app.screenshot(shot)
        width, _, pixels = wayland.read_rgb(shot)
        return most_common_colour(width, pixels, app.outer_geometry(app.window))

    def test_the_settings_managers_theme_comes_before_gtks_file(self):
        # On X11 GTK 3 takes the theme the desktop's settings manager
        # publishes over its own files, and the files where none runs.
        config, env = desktop_settings("HighContrastInverse")
        self.addCleanup(shutil.rmtree, config)
        for published, face in (("HighContrastInverse", INVERSE_FACE), ("Adwaita", STOCK_FACE), (None, INVERSE_FACE)):
            with self.subTest(published=published):
                manager = self.settings_manager({"Net/ThemeName": published}) if published else None
                app = self.start(**env)
                self.assertEqual(settled(lambda: self.window_face(app), face), face)
                app.stop()
                if manager:
                    manager.destroy()
                    self.server.display.sync()

    def test_class_matches_the_desktop_entry_and_the_icon_is_ours(self):
        app = self.start()
        instance, klass = app.wm_class(app.window)
        self.assertEqual(klass, desktop_entry()["StartupWMClass"])
        self.assertEqual(instance, "kalendar")
        # The icon comes right after the first frame.
        icons = wait_for(lambda: net_wm_icons(self.server, app.window), timeout=10, what="the window's icon")
        self.assertEqual(sorted(icons), [(s, s) for s in WINDOW_ICON_SIZES])
        # Opaque pixels as rendered for the theme (edges may round apart).
        rendered = png_argb(os.path.join(ICON_DIR, "hicolor", "32x32", "apps", "kalendar.png"))
        opaque = [i for i, p in enumerate(rendered) if p >> 24 == 0xFF]
        self.assertGreater(len(opaque), 500)
        self.assertEqual([icons[(32, 32)][i] & 0xFFFFFFFF for i in opaque], [rendered[i] for i in opaque])

    def test_the_desktops_font_resolution_sets_the_scale(self):
        # Desktops on X11 announce their density as Xft.dpi; 144 is 1.5 times 96.
        d = self.server.display
        root, resources = d.screen().root, d.intern_atom("RESOURCE_MANAGER")
        root.change_property(resources, Xatom.STRING, 8, b"Xft.dpi:\t144\n")
        d.flush()
        self.addCleanup(lambda: (root.delete_property(resources), d.flush()))
        app = self.start()
        self.assertEqual(app.outer_geometry(app.window), (473, 124, 492, 540))

    def test_window_is_placed_in_device_pixels_inside_the_screen_and_sized_in_independent_ones(self):
        # No window manager here: the outer frame is the window itself, and
        # the screen is 1024 x 768: at scale 2 the window is moved just
        # enough to lie on it.
        for factor in ("1", "1.5", "2"):
            with self.subTest(factor=factor):
                app = self.start(QT_SCALE_FACTOR=factor)
                f = float(factor)
                width, height = round(OUTER[0] * f), round(OUTER[1] * f)
                self.assertEqual(app.outer_geometry(app.window),
                                 (min(473, 1024 - width), min(124, 768 - height), width, height))
                app.stop()


class WaylandTest(unittest.TestCase):
    def start(self, compositor, **extra):
        env = {
            "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
            "HOME": compositor.runtime,
            "LANG": "ru_RU.UTF-8",
            "LC_ALL": "ru_RU.UTF-8",
            "LD_PRELOAD": FAKETIME_LIB,
            "FAKETIME": "@2024-03-15 12:00:00",
            "FAKETIME_DONT_RESET": "1",
            "WAYLAND_DEBUG": "client",  # the requests the program makes, on standard error
            **compositor.env(),
            **extra,
        }
        log = open(os.path.join(compositor.runtime, "kalendar.log"), "w+")
        process = subprocess.Popen([PROGRAM], env=env, stdout=log, stderr=subprocess.STDOUT,
                                   stdin=subprocess.DEVNULL)

        def stop():
            if process.poll() is None:
                process.kill()
                process.wait()
            forget_fixed_clock(process.pid)
            log.close()
        self.addCleanup(stop)
        return process, log

    def test_starts_names_itself_by_the_desktop_entry_and_keeps_its_size(self):
        for scale in (1, 2):
            with self.subTest(scale=scale):
                compositor = wayland.Weston(scale=scale)
                self.addCleanup(compositor.close)
                process, log = self.start(compositor)
                expected = (OUTER[0] * scale, OUTER[1] * scale)
                # The client-side frame is drawn inside the stored outer size.
                # Where it goes is the compositor's choice; only the size is ours.
                wayland.wait_for(lambda: (b := compositor.window_bounds()) and b[2:] == expected,
                                 what="a window of %dx%d device pixels" % expected)
                self.assertIsNone(process.poll())
                # The compositor finds the entry, and so the icon, by the app id.
                log.seek(0)
                app_id = os.path.basename(ENTRY)[:-len(".desktop")]
                self.assertIn('set_app_id("%s")' % app_id, log.read())

    def test_gsettings_theme_comes_before_gtks_file(self):
        # Under Wayland GTK 3 takes GSettings' theme over its own files.
        config, env = desktop_settings("HighContrast",
                                       "[org/gnome/desktop/interface]\ngtk-theme='HighContrastInverse'\n")
        self.addCleanup(shutil.rmtree, config)
        compositor = wayland.Weston()
        self.addCleanup(compositor.close)
        process, _ = self.start(compositor, **env)

        def face():
            shot = compositor.screenshot()
            bounds = shot and wayland.bounds_apart_from(*shot, wayland.BACKGROUND)
            return bounds and most_common_colour(shot[0], shot[2], bounds)
        self.assertEqual(settled(face, INVERSE_FACE, timeout=30), INVERSE_FACE)
        self.assertIsNone(process.poll())


if __name__ == "__main__":
    unittest.main(verbosity=2)
