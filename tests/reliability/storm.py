"""A seeded storm of real input into the built program under Xvfb and a real
window manager (openbox): keys with and without modifiers, clicks and
double clicks, wheel storms, held spin buttons, context menus chosen or
dismissed, resizes from 1 x 1 up, activation changes. Error boxes are
answered with Return, as a user would.

After every action it checks, through X, that any error box of the program
is mapped, on top and holds the keyboard focus (a box that is never shown
would wait for ever), and, through the accessibility bus, that the month
tabs, the year field, the weekday box and the calendar agree as the
program's rules say (StormModel below). At the end the window manager's
close must end the program with exit code 0.

    storm.py [--seed N] [--minutes M] [--today YYYY-MM-DD] [--program PATH]

A run that reads the accessibility bus starts its own D-Bus session."""

import argparse
import calendar
import datetime
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "e2e"))
from harness import (FAKETIME_LIB, PROGRAM, XServer, accessible_application, find, forget_fixed_clock,  # noqa: E402
                     private_runtime, wait_for, wait_until_managing)
from russian_words import MONTHS_GENITIVE  # noqa: E402

from Xlib import X, XK, Xatom, error as xerror, protocol  # noqa: E402
from Xlib.ext import xtest  # noqa: E402

import pyatspi  # noqa: E402

BOX_TITLE = "kalendar"
WINDOW_TITLE = "Календарь"
DATE_ERROR = "Invalid argument to date encode."
REPORTS = ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:")

# Written out, not asked of a library: the program is checked against the
# language rather than against the code it uses.
WEEKDAY_BOX = ["Понедельник", "Вторник", "Среда", "Четверг", "Пятница", "Суббота", "Воскресенье"]
SPOKEN_DATE = re.compile(r"^\S+, (\d+) (\S+) (\d+) г\.$")


class StormFailure(AssertionError):
    pass


# -- the program's rules, written independently of its code ------------------

def str_to_int_def(text, default=0):
    """The year field's reading of its text: blanks, a sign, "$" or "0x" for
    hexadecimal, digits to the end, the signed 32-bit range."""
    i = 0
    while i < len(text) and text[i] in " \t":
        i += 1
    negative = False
    if i < len(text) and text[i] in "+-":
        negative = text[i] == "-"
        i += 1
    base = 10
    if text[i:i + 1] == "$":
        base, i = 16, i + 1
    elif text[i:i + 2] in ("0x", "0X"):
        base, i = 16, i + 2
    digits = text[i:]
    allowed = "0123456789abcdefABCDEF" if base == 16 else "0123456789"
    if not digits or any(c not in allowed for c in digits):
        return default
    if len(digits.lstrip("0")) > 11:  # far outside 32 bits, and too long for int()
        return default
    value = int(digits, base)
    value = -value if negative else value
    return value if -2 ** 31 <= value <= 2 ** 31 - 1 else default


def date_exists(year, month, day):
    return 1 <= year <= 9999 and 1 <= month <= 12 and 1 <= day <= calendar.monthrange(year, month)[1]


class StormModel:
    """What the calendar must hold, fed with what the user did and what the
    tab strip and the year field showed. Each write either takes effect,
    is ignored (a value of 0 or less, the same value), or is refused with
    one error box and changes nothing."""

    def __init__(self, today):
        self.date = (today.year, today.month, today.day)

    def write_month(self, month):
        """The error boxes this write costs (0 or 1)."""
        y, m, d = self.date
        if month <= 0 or month > 12 or month == m:
            return 0
        if not date_exists(y, month, d):
            return 1
        self.date = (y, month, d)
        return 0

    def write_year(self, year):
        y, m, d = self.date
        if year <= 0 or year == y:
            return 0
        if not date_exists(year, m, d):
            return 1
        self.date = (year, m, d)
        return 0


# -- the X side --------------------------------------------------------------

class Desk:
    """The X server, the window manager, a second window to take the focus
    away, and XTest input."""

    def __init__(self, server):
        self.server = server
        self.d = server.display
        self.root = self.d.screen().root
        self.wm_home = tempfile.mkdtemp(prefix="kalendar-storm-wm-")
        self.wm = subprocess.Popen(["openbox", "--sm-disable"],
                                   env={"DISPLAY": server.name, "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
                                        "HOME": self.wm_home},
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_for(lambda: self.root.get_full_property(self.atom("_NET_SUPPORTING_WM_CHECK"), X.AnyPropertyType),
                 what="the window manager")
        wait_until_managing(self.d)
        # Another application's window, to move the activation to and from.
        self.decoy = self.root.create_window(40, 40, 200, 120, 0, X.CopyFromParent, X.InputOutput,
                                             X.CopyFromParent, background_pixel=self.d.screen().white_pixel)
        self.decoy.set_wm_name("decoy")
        self.decoy.map()
        self.d.sync()

    def atom(self, name):
        return self.d.intern_atom(name)

    def close(self):
        self.wm.terminate()
        self.wm.wait(timeout=10)

    # input
    def keycode(self, name):
        code = self.d.keysym_to_keycode(XK.string_to_keysym(name))
        if not code:
            raise ValueError("no key for " + name)
        return code

    def key(self, name, modifiers=()):
        codes = [self.keycode(m) for m in modifiers]
        for c in codes:
            xtest.fake_input(self.d, X.KeyPress, c)
        code = self.keycode(name)
        xtest.fake_input(self.d, X.KeyPress, code)
        xtest.fake_input(self.d, X.KeyRelease, code)
        for c in reversed(codes):
            xtest.fake_input(self.d, X.KeyRelease, c)
        self.d.sync()

    def move(self, x, y):
        xtest.fake_input(self.d, X.MotionNotify, x=int(x), y=int(y))
        self.d.sync()

    def press(self, button):
        xtest.fake_input(self.d, X.ButtonPress, button)
        self.d.sync()

    def release(self, button):
        xtest.fake_input(self.d, X.ButtonRelease, button)
        self.d.sync()

    def click(self, button=1):
        self.press(button)
        self.release(button)

    # windows
    def window(self, wid):
        return self.d.create_resource_object("window", wid)

    def top_level(self, w):
        """The child of the root that holds w (its frame, when managed)."""
        while True:
            parent = w.query_tree().parent
            if parent.id == self.root.id:
                return w
            w = parent

    def origin(self, wid):
        pos = self.window(wid).translate_coords(self.root, 0, 0)
        return -pos.x, -pos.y

    def client_windows(self):
        """Every client window: unmanaged children of the root and the
        clients inside the window manager's frames."""
        found = []
        for top in self.root.query_tree().children:
            found.append((top, top))
            try:
                for child in top.query_tree().children:
                    found.append((child, top))
            except xerror.BadWindow:
                pass
        return found

    def name_of(self, w):
        try:
            value = w.get_full_property(self.atom("_NET_WM_NAME"), self.atom("UTF8_STRING"))
            if value:
                return value.value.decode("utf-8", "replace")
            value = w.get_wm_name()
            return value.decode("latin-1") if isinstance(value, bytes) else value
        except (xerror.BadWindow, xerror.BadMatch):
            return None

    def is_dialog(self, w):
        """A dialog window, by the type its program gives it as it creates
        it (the program's other windows named alike are hidden helpers)."""
        types = w.get_full_property(self.atom("_NET_WM_WINDOW_TYPE"), Xatom.ATOM)
        return bool(types) and self.atom("_NET_WM_WINDOW_TYPE_DIALOG") in types.value

    def client_message(self, w, type_name, data):
        event = protocol.event.ClientMessage(window=w, client_type=self.atom(type_name), data=(32, data))
        self.root.send_event(event, event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
        self.d.sync()

    def activate(self, w):
        self.client_message(w, "_NET_ACTIVE_WINDOW", [2, X.CurrentTime, 0, 0, 0])

    def iconify(self, w):
        self.client_message(w, "WM_CHANGE_STATE", [3, 0, 0, 0, 0])

    def resize(self, w, width, height):
        # Through the window manager, as a pager or a tiling key would.
        self.client_message(w, "_NET_MOVERESIZE_WINDOW", [(1 << 10) | (1 << 11) | 10, 0, 0, width, height])

    def wm_close(self, w):
        self.client_message(w, "_NET_CLOSE_WINDOW", [X.CurrentTime, 2, 0, 0, 0])

    def focus(self):
        return self.d.get_input_focus().focus


# -- the program -------------------------------------------------------------

def rss_kib(pid):
    try:
        with open("/proc/%d/status" % pid) as status:
            for line in status:
                if line.startswith("VmHWM:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return 0


class Storm:
    KEYS = ["Left", "Right", "Up", "Down", "Home", "End", "Prior", "Next", "Tab", "Return", "Escape", "space",
            "BackSpace", "Delete", "Insert", "F1", "F2", "F5", "F10", "Menu", "a", "x", "z", "y", "c", "v",
            "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "minus", "plus", "period", "comma", "dollar"]
    DIGITS = "0123456789"
    # Held with a key. Alt+F4 would close the window on the spot: it is
    # tried on its own, with the box check, at the end instead.
    MODIFIERS = [("Shift_L",), ("Control_L",), ("Alt_L",), ("Control_L", "Shift_L"), ("Control_L", "Alt_L"),
                 ("Shift_L", "Alt_L"), ("Super_L",)]
    # Foreign digits read as no number.
    PASTES = ["2024", "1999", "0", "-7", "10000", "abc", "  42", "$7E8", "0x7e8", "2147483648", "29", "Среда",
              "1" * 200, "٢٠٢٤", "２０２４"]
    # Cut to the field's longest text, and too long to read back through
    # the accessibility bus in good time: for the runs that check the boxes.
    BIG_PASTES = ["9" * 1000000]

    # Where the controls are when nobody asks the accessibility bus: the
    # stored layout's places (the tab row and the grid as wholes).
    LAYOUT_RECTS = {"tabs": [(16, 112, 289, 44)], "year": (16, 80, 121, 22), "weekday": (179, 80, 121, 21),
                    "cells": [(24, 160, 273, 145)]}

    def __init__(self, seed, today, program, log=print, huge_resizes=False, observed=True):
        self.random = random.Random(seed)
        self.seed = seed
        self.today = today
        self.log = log
        self.huge_resizes = huge_resizes
        self.verbose = False
        self.observed = observed
        self.counts = {}
        self.boxes = 0
        self.history = []
        self.server = XServer(size="1280x1024x24")
        self.desk = Desk(self.server)
        self.runtime = private_runtime("kalendar-storm-")
        env = {
            "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
            "HOME": self.runtime,
            "DISPLAY": self.server.name,
            "XDG_RUNTIME_DIR": self.runtime,
            "LANG": "ru_RU.UTF-8",
            "LC_ALL": "ru_RU.UTF-8",
            "QT_QPA_PLATFORM": "xcb",
            "LD_PRELOAD": FAKETIME_LIB,
            "FAKETIME": "@" + today.isoformat() + " 12:00:00",
            "FAKETIME_DONT_RESET": "1",
        }
        if observed:
            env["DBUS_SESSION_BUS_ADDRESS"] = os.environ["DBUS_SESSION_BUS_ADDRESS"]
            env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
        self.stderr = tempfile.TemporaryFile()
        self.process = subprocess.Popen([program], env=env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                        stderr=self.stderr)
        try:
            self.start(today, observed)
        except BaseException:
            self.close()
            raise

    def start(self, today, observed):
        try:
            self.main = wait_for(self.find_main, timeout=60, what="the main window")
        except AssertionError:
            raise StormFailure("no main window; the program %s\n%s\n%s" % (
                "runs" if self.process.poll() is None else "ended with %s" % self.process.returncode,
                self.errors(), self.stacks()))
        self.model = StormModel(today)
        self.accessible = Accessible(self)
        self.weekday_typed = False
        if observed:
            self.accessible.locate()
            self.seen = self.accessible.observe()
            self.check_state(self.seen, "start-up")
        else:
            time.sleep(0.5)
            self.accessible.rects = self.LAYOUT_RECTS

    def close(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        forget_fixed_clock(self.process.pid)
        self.desk.close()
        self.server.close()
        shutil.rmtree(self.runtime, ignore_errors=True)

    def find_main(self):
        for w, _ in self.desk.client_windows():
            try:
                if self.desk.name_of(w) == WINDOW_TITLE and w.get_attributes().map_state == X.IsViewable:
                    return w
            except xerror.BadWindow:
                pass
        return None

    def stacks(self):
        """Where the program's threads are, when it seems stuck."""
        if self.process.poll() is not None or not shutil.which("gdb"):
            return ""
        return subprocess.run(["gdb", "-batch", "-p", str(self.process.pid), "-ex", "thread apply all bt 25"],
                              capture_output=True, text=True, timeout=60).stdout

    def alive(self):
        if self.process.poll() is not None:
            raise StormFailure("the program ended with exit code %s\n%s" % (self.process.returncode, self.errors()))

    def errors(self):
        self.stderr.seek(0)
        return self.stderr.read().decode(errors="replace")

    # -- where things are -----------------------------------------------------

    def at(self, rect, rx=None, ry=None):
        """A point inside rect (window coordinates), relative or random."""
        x, y, w, h = rect
        rx = self.random.random() if rx is None else rx
        ry = self.random.random() if ry is None else ry
        ox, oy = self.desk.origin(self.main.id)
        return ox + x + int(rx * max(0, w - 1)), oy + y + int(ry * max(0, h - 1))

    def button_width(self):
        """The year field's buttons' width: two thirds of its height."""
        return max(9, (2 * self.accessible.rects["year"][3] + 2) // 3)

    def spin_button(self, up):
        x, y, w, h = self.accessible.rects["year"]
        bw = self.button_width()
        half = h // 2
        return (x + w - bw, y, bw, half) if up else (x + w - bw, y + half, bw, h - half)

    def text_area(self, field):
        """Where a click only puts the cursor: the year field without its buttons."""
        x, y, w, h = self.accessible.rects[field]
        if field == "year":
            w -= self.button_width()
        return (x, y, w, h)

    def random_place(self):
        kind = self.random.choice(["tab", "tab", "cell", "cell", "cell", "year", "up", "down", "weekday",
                                   "window"])
        rects = self.accessible.rects
        if kind == "tab":
            return self.random.choice(rects["tabs"])
        if kind == "cell":
            return self.random.choice(rects["cells"])
        if kind in ("up", "down"):
            return self.spin_button(kind == "up")
        if kind == "window":
            g = self.main.get_geometry()
            return (0, 0, g.width, g.height)
        return rects[kind]

    # -- actions ----------------------------------------------------------------

    def act(self):
        """One random action; returns its name and what it touched."""
        r = self.random.random()
        if r < 0.40:
            return self.press_key()
        if r < 0.55:
            return self.click()
        if r < 0.62:
            return self.double_click()
        if r < 0.70:
            return self.wheel()
        if r < 0.78:
            return self.hold_button()
        if r < 0.85:
            return self.context_menu()
        if r < 0.89:
            return self.paste()
        if r < 0.93:
            return self.resize()
        return self.activation()

    def press_key(self):
        name = self.random.choice(self.KEYS + list(self.DIGITS) * 2)
        modifiers = self.random.choice(self.MODIFIERS) if self.random.random() < 0.25 else ()
        # The window manager's own keys (desktops, its menus, lowering) act
        # like an activation change: made at rest, and undone by the user.
        wm_key = "Super_L" in modifiers or "Alt_L" in modifiers
        if wm_key:
            self.settle()
        self.desk.key(name, modifiers)
        if wm_key:
            time.sleep(0.1)
            self.close_wm_menus()
            self.desk.activate(self.main)
            time.sleep(0.05)
        return "key", "+".join(modifiers + (name,))

    def settle(self):
        time.sleep(0.1)
        self.answer_boxes("the wait before a window manager's key")

    def click(self):
        self.desk.move(*self.at(self.random_place()))
        # The middle button pastes the X selection, which another program
        # hands over in its own time: for the runs that check the boxes only.
        button = self.random.choice([1, 1, 1, 1, 3] + ([] if self.observed else [2]))
        self.desk.click(button)
        if button == 3:
            self.dismiss_menu()
        self.close_wm_menus()
        return "click", button

    def double_click(self):
        self.desk.move(*self.at(self.random_place()))
        self.desk.click()
        time.sleep(0.02)
        self.desk.click()
        return "double-click", None

    def wheel(self):
        self.desk.move(*self.at(self.random_place()))
        button = self.random.choice([4, 5])
        for _ in range(self.random.randint(1, 30)):
            self.desk.click(button if self.random.random() < 0.85 else 9 - button)
        self.close_wm_menus()  # the wheel on the desktop may open one
        return "wheel", None

    def hold_button(self):
        up = self.random.random() < 0.5
        self.desk.move(*self.at(self.spin_button(up), 0.5, 0.5))
        self.desk.press(1)
        time.sleep(self.random.choice([0.05, 0.3, 0.6, 1.0, 1.5]))
        if self.random.random() < 0.2:  # dragged off and back
            self.desk.move(*self.at(self.accessible.rects["weekday"]))
            time.sleep(0.2)
            self.desk.move(*self.at(self.spin_button(up), 0.5, 0.5))
            time.sleep(0.2)
        self.desk.release(1)
        return "held button", "up" if up else "down"

    def context_menu(self):
        field = self.random.choice(["year", "weekday"])
        self.desk.move(*self.at(self.text_area(field)))
        how = self.random.choice(["right click", "Shift+F10", "Menu"])
        if how == "right click":
            self.desk.click(3)
        else:
            self.desk.click(1)
            self.desk.key("F10", ("Shift_L",)) if how == "Shift+F10" else self.desk.key("Menu")
        choose = self.random.random() >= 0.4
        downs = self.random.randint(0, 8)
        # A user goes through a menu once it is there; keys sent before it
        # opens would step the year field instead (Shift+F10 opens none).
        deadline = time.monotonic() + 2
        while not self.popup_open() and time.monotonic() < deadline:
            time.sleep(0.03)
        if not self.popup_open():
            return "context menu", field + " (none opened)"
        if choose:
            for _ in range(downs):
                self.desk.key("Down")
            self.desk.key("Return")
        else:
            self.desk.key("Escape")
        self.dismiss_menu()
        return "context menu", field

    def dismiss_menu(self):
        # A menu left open would take the next actions; a user closes it. A
        # chosen item closes it by itself, and an Escape sent meanwhile would
        # answer the error box the item raised instead.
        deadline = time.monotonic() + 0.5
        while self.popup_open() and time.monotonic() < deadline:
            time.sleep(0.03)
        # Still open a moment later, and no box on its way meanwhile.
        for _ in range(2):
            if not self.popup_open() or self.boxes_open():
                return
            time.sleep(0.2)
        self.desk.key("Escape")
        time.sleep(0.1)

    def wm_menus(self):
        """The window manager's own menus (a click on the desktop opens
        them): its viewable top-level windows that frame no client."""
        menus = []
        wm_check = self.desk.root.get_full_property(self.desk.atom("_NET_SUPPORTING_WM_CHECK"), Xatom.WINDOW)
        wm_base = wm_check.value[0] & ~0xFFFFF if wm_check else None
        for top in self.desk.root.query_tree().children:
            try:
                if (top.id & ~0xFFFFF) != wm_base or top.get_attributes().map_state != X.IsViewable:
                    continue
                if not any(self.desk.name_of(c) for c in top.query_tree().children) and top.id != wm_check.value[0]:
                    menus.append(top)
            except xerror.BadWindow:
                pass
        return menus

    def close_wm_menus(self):
        # A frame the window manager is still filling looks like a menu for
        # a moment: only a menu that stays is closed, so that an Escape never
        # answers an error box that is just coming up.
        for _ in range(3):
            menus = {m.id for m in self.wm_menus()}
            if not menus:
                return
            time.sleep(0.3)
            if not menus & {m.id for m in self.wm_menus()}:
                return
            self.desk.key("Escape")
            time.sleep(0.1)

    def popup_open(self):
        for w, top in self.desk.client_windows():
            try:
                a = w.get_attributes()
                if a.override_redirect and a.map_state == X.IsViewable and w.get_wm_class():
                    return True
            except xerror.BadWindow:
                pass
        return False

    def paste(self):
        text = self.random.choice(self.PASTES + ([] if self.observed else self.BIG_PASTES))
        subprocess.run(["xclip", "-i", "-selection", "clipboard"], input=text.encode(),
                       env={"DISPLAY": self.server.name}, timeout=10)
        field = self.random.choice(["year", "weekday", None])
        if field:
            self.desk.move(*self.at(self.text_area(field)))
            self.desk.click()
        if self.random.random() < 0.5:
            self.desk.key("a", ("Control_L",))
        self.desk.key("v", ("Control_L",))
        return "paste", text

    def resize(self):
        g = self.main.get_geometry()
        r = self.random.random()
        if r < 0.2:
            size = (1, 1)
        elif r < 0.25 and self.huge_resizes:
            size = (100000, 100000)
        else:
            size = (self.random.randint(1, 1600), self.random.randint(1, 1300))
        self.desk.resize(self.main, *size)
        time.sleep(0.1)
        if self.random.random() < 0.5:  # and back, most of the time
            self.desk.resize(self.main, g.width, g.height)
            time.sleep(0.1)
        return "resize", size

    def activation(self):
        # A user moves the activation away from a window at rest, not while
        # an error box is on its way.
        self.settle()
        what = self.random.choice(["decoy", "iconify", "back", "back", "alt+tab", "show desktop"])
        if what == "decoy":
            self.desk.activate(self.desk.decoy)
        elif what == "iconify":
            self.desk.iconify(self.main)
        elif what == "alt+tab":
            self.desk.key("Tab", ("Alt_L",))
        elif what == "show desktop":
            self.desk.key("d", ("Super_L",))
            time.sleep(0.2)
            self.desk.key("d", ("Super_L",))
        time.sleep(0.1)
        if what == "back" or self.random.random() < 0.5:
            self.desk.activate(self.main)
            time.sleep(0.1)
        return "activation", what

    def restore(self):
        """Brings the main window back where a user would expect it."""
        if self.main.get_attributes().map_state != X.IsViewable or self.desk.focus() != self.main.id:
            self.desk.activate(self.main)
            time.sleep(0.1)

    # -- checks -----------------------------------------------------------------

    def boxes_open(self):
        found = []
        for w, top in self.desk.client_windows():
            try:
                if self.desk.name_of(w) == BOX_TITLE and self.desk.is_dialog(w):
                    found.append((w, top))
            except xerror.BadWindow:
                pass
        return found

    def box_shown(self, w):
        """Why the box is not shown as a user needs it, or None."""
        try:
            top = self.desk.top_level(w)  # the frame, once the window manager has it
            if w.get_attributes().map_state != X.IsViewable:
                return "not mapped"
            state = w.get_full_property(self.desk.atom("WM_STATE"), self.desk.atom("WM_STATE"))
            if not state or state.value[0] != 1:
                return "not in the normal state"
            menus = {m.id for m in self.wm_menus()}
            stack = [c for c in self.desk.root.query_tree().children
                     if c.get_attributes().map_state == X.IsViewable and not c.get_attributes().override_redirect
                     and c.id not in menus]
            if not stack or stack[-1].id != top.id:
                return "not on top"
            focus = self.desk.focus()
            if getattr(focus, "id", focus) != w.id:
                return "without the keyboard focus"
        except xerror.BadWindow:
            return None  # it went away meanwhile
        return None

    def answer_boxes(self, what):
        """Answers every open error box, each once it is shown; returns their
        texts. Called once the window has settled, so a box that the last
        action raised exists by now (its loop answers the bus too)."""
        texts = []
        while True:
            boxes = self.boxes_open()
            if not boxes:
                return texts
            w, top = boxes[0]
            self.close_wm_menus()
            problem = None
            shown_by = time.monotonic() + 15
            while time.monotonic() < shown_by:
                problem = self.box_shown(w)
                if problem is None:
                    break
                time.sleep(0.05)
            if problem:
                raise StormFailure("after %s (the last: %s): an error box is open but %s (window 0x%x, %s)"
                                   % (what, self.history[-8:], problem, w.id, self.describe(w)))
            if self.observed:
                subprocess.run(["xclip", "-i", "-selection", "clipboard"], input=b"",
                               env={"DISPLAY": self.server.name}, timeout=10)
                texts.append(self.copy_box_text())
            else:
                texts.append(None)
            self.desk.key("Return")
            self.boxes += 1
            wait_for(lambda: not any(b[0].id == w.id for b in self.boxes_open()), timeout=15,
                     what="the box to close after Return")
            time.sleep(0.05)
            if self.observed:
                self.accessible.observe()

    def copy_box_text(self):
        # A copy that did not take (a slow sanitizer build under load) is
        # tried again, as a user would.
        for _ in range(3):
            self.desk.key("c", ("Control_L",))
            deadline = time.monotonic() + 4
            while time.monotonic() < deadline:
                text = self.clipboard()
                if text:
                    return text
                time.sleep(0.05)
        raise StormFailure("the error box's text never reached the clipboard")

    def clipboard(self):
        return subprocess.run(["xclip", "-o", "-selection", "clipboard"], capture_output=True,
                              env={"DISPLAY": self.server.name}, timeout=10).stdout.decode()

    def describe(self, w):
        """What X knows of a window, for a failure's report."""
        d = self.desk
        try:
            g = w.get_geometry()
            a = w.get_attributes()
            state = w.get_full_property(d.atom("WM_STATE"), d.atom("WM_STATE"))
            net_state = w.get_full_property(d.atom("_NET_WM_STATE"), Xatom.ATOM)
            transient = w.get_full_property(Xatom.WM_TRANSIENT_FOR, Xatom.WINDOW)
            showing = d.root.get_full_property(d.atom("_NET_SHOWING_DESKTOP"), Xatom.CARDINAL)
            return ("%dx%d, map state %d, WM_STATE %s, _NET_WM_STATE %s, transient for %s, parent 0x%x, "
                    "main window map state %d, showing desktop %s, focus %s; stacking %s"
                    % (g.width, g.height, a.map_state, list(state.value) if state else None,
                       [d.d.get_atom_name(x) for x in net_state.value] if net_state else None,
                       [hex(x) for x in transient.value] if transient else None, w.query_tree().parent.id,
                       self.main.get_attributes().map_state, list(showing.value) if showing else None,
                       self.window_label(d.focus()), self.stacking()))
        except xerror.BadWindow:
            return "gone"

    def window_label(self, w):
        if not hasattr(w, "id"):
            return str(w)
        for client, top in self.desk.client_windows():
            if w.id in (client.id, top.id) and self.desk.name_of(client):
                return "0x%x %r" % (w.id, self.desk.name_of(client))
        return "0x%x" % w.id

    def stacking(self):
        """The viewable top-level windows, bottom to top, by their clients' names."""
        names = []
        for top in self.desk.root.query_tree().children:
            try:
                if top.get_attributes().map_state != X.IsViewable:
                    continue
                inner = [self.desk.name_of(c) for c in top.query_tree().children]
                names.append("/".join(n for n in [self.desk.name_of(top)] + inner if n) or "0x%x" % top.id)
            except xerror.BadWindow:
                pass
        return names

    def check_state(self, seen, what):
        what += " (the last actions: %s)" % (self.history[-6:],)
        y, m, d = seen["date"]
        if (y, m, d) != self.model.date:
            raise StormFailure("after %s: the calendar shows %s, the rules say %s" % (what, seen["date"],
                                                                                     self.model.date))
        if seen["table"] != seen["month name"]:
            raise StormFailure("after %s: the calendar is named %r for %s" % (what, seen["table"], seen["date"]))
        if not self.weekday_typed:
            expected = WEEKDAY_BOX[datetime.date(y, m, d).weekday()]
            if seen["weekday"] != expected:
                raise StormFailure("after %s: the weekday box reads %r for %s" % (what, seen["weekday"],
                                                                                  seen["date"]))

    def step(self, number):
        self.alive()
        kind, detail = self.act()
        what = "action %d (%s %s)" % (number, kind, detail)
        self.counts[kind] = self.counts.get(kind, 0) + 1
        self.history.append((kind, detail))
        if not self.observed:
            # Only the boxes are checked, as fast as a quick user goes: one
            # who sees a box before the next action.
            time.sleep(0.02)
            self.answer_boxes(what)
            if number % 25 == 0:
                self.restore()
            return
        time.sleep(0.03)
        seen = self.accessible.observe()
        texts = self.answer_boxes(what)
        if texts:
            seen = self.accessible.observe()
        self.alive()
        before = self.seen
        expected_boxes = 0
        # The rules, replayed on what the user's controls reported.
        if seen["tab"] != before["tab"]:
            expected_boxes += self.model.write_month(seen["tab"] + 1)
        if seen["year text"] != before["year text"]:
            for value in self.values_passed(before["year text"], seen["year text"], kind, detail):
                boxes = self.model.write_year(value)
                expected_boxes += boxes
                if boxes:
                    break
        if seen["date"][:2] == before["date"][:2] and seen["date"] != before["date"]:
            # Only the grid chooses a day; the model follows it.
            if self.model.date[:2] == seen["date"][:2]:
                self.model.date = seen["date"]
        if len(texts) != expected_boxes:
            raise StormFailure("after %s: %d error boxes, the rules say %d (%s -> %s)"
                               % (what, len(texts), expected_boxes, summary(before), summary(seen)))
        for text in texts:
            # A part of it, when a click of the action selected a word of it.
            if not text or text not in DATE_ERROR:
                raise StormFailure("after %s: an error box says %r" % (what, text))
        if seen["date"] != before["date"]:
            self.weekday_typed = False
        elif seen["weekday"] != before["weekday"]:
            self.weekday_typed = True
        self.check_state(seen, "%s, %s -> %s" % (what, summary(before), summary(seen)))
        if self.verbose:
            self.log("%s: %s%s" % (what, summary(seen), ", %d boxes" % len(texts) if texts else ""))
        self.seen = seen
        if number % 25 == 0:
            self.restore()

    def values_passed(self, before, after, kind, detail):
        """The values the year field's text took on the way: one for a typed
        or pasted change, every step for a held button."""
        end = str_to_int_def(after)
        start = str_to_int_def(before)
        # Several steps of the buttons in one action (held, double-clicked).
        stepped = kind in ("held button", "double-click", "wheel") and after == str(end)
        if not stepped or start == end:
            return [end]
        step = 1 if end >= start else -1
        return list(range(start + step, end + step, step))

    def run(self, minutes=None, actions=None):
        started = time.monotonic()
        number = 0
        while True:
            number += 1
            if actions is not None and number > actions:
                break
            if minutes is not None and time.monotonic() - started > minutes * 60:
                break
            self.step(number)
            if number % 500 == 0:
                self.log("storm seed %d: %d actions, %d boxes, %.0f s" % (self.seed, number, self.boxes,
                                                                          time.monotonic() - started))
        peak = rss_kib(self.process.pid)
        self.restore()
        self.desk.wm_close(self.main)
        try:
            code = self.process.wait(timeout=30)
        except subprocess.TimeoutExpired:
            raise StormFailure("the window manager's close did not end the program")
        if code != 0:
            raise StormFailure("the program ended with exit code %d\n%s" % (code, self.errors()))
        errors = self.errors()
        for report in REPORTS:
            if report in errors:
                raise StormFailure("a sanitizer report:\n" + errors)
        return {"actions": number - 1, "boxes": self.boxes, "counts": dict(self.counts), "peak_kib": peak,
                "seconds": round(time.monotonic() - started)}


def summary(seen):
    return "tab %d, year %r, %s" % (seen["tab"], seen["year text"], seen["date"])


class Accessible:
    """The window as the accessibility bus shows it."""

    def __init__(self, storm):
        self.storm = storm

    def locate(self):
        app = wait_for(accessible_application, timeout=60, what="kalendar on the accessibility bus")
        frame = wait_for(lambda: find(app, pyatspi.ROLE_FRAME, WINDOW_TITLE), timeout=30, what="its window")
        strip = find(frame, pyatspi.ROLE_PAGE_TAB_LIST)
        self.tabs = [strip.getChildAtIndex(i) for i in range(strip.childCount)
                     if strip.getChildAtIndex(i).getRole() == pyatspi.ROLE_PAGE_TAB]
        self.year = find(frame, pyatspi.ROLE_SPIN_BUTTON)
        self.weekday = find(frame, pyatspi.ROLE_TEXT)
        self.table = find(frame, pyatspi.ROLE_TABLE)
        grid = self.table.queryTable()
        self.cells = [grid.getAccessibleAt(r, c) for r in range(grid.nRows) for c in range(grid.nColumns)]
        origin = self.storm.desk.origin(self.storm.main.id)
        self.rects = {
            "tabs": [extents(t, origin) for t in self.tabs],
            "year": extents(self.year, origin),
            "weekday": extents(self.weekday, origin),
            "cells": [extents(c, origin) for c in self.cells] + [extents(self.table, origin)],
        }

    def observe(self):
        """The state, once two readings in a row agree."""
        last = None
        for _ in range(40):
            now = self.read()
            if now == last:
                return now
            last = now
            time.sleep(0.02)
        raise StormFailure("the window does not settle: %s" % (last,))

    def read(self):
        selected = [i for i, t in enumerate(self.tabs) if pyatspi.STATE_SELECTED in t.getState().getStates()]
        days = [c.name for c in self.cells if pyatspi.STATE_SELECTED in c.getState().getStates()]
        if len(selected) != 1 or len(days) != 1:
            raise StormFailure("selected tabs %s, selected days %s" % (selected, days))
        match = SPOKEN_DATE.match(days[0])
        if not match:
            raise StormFailure("a selected day named %r" % days[0])
        day, month_name, year = match.groups()
        date = (int(year), MONTHS_GENITIVE.index(month_name) + 1, int(day))
        return {
            "tab": selected[0],
            "year text": self.year.queryText().getText(0, -1),
            "weekday": self.weekday.queryText().getText(0, -1),
            "table": self.table.name,
            "date": date,
            "month name": "%s %d г." % (MONTH_NAMES[date[1] - 1], date[0]),
        }


MONTH_NAMES = ["январь", "февраль", "март", "апрель", "май", "июнь", "июль", "август", "сентябрь", "октябрь",
               "ноябрь", "декабрь"]


def extents(accessible, origin):
    # Screen coordinates: the bridge's window coordinates get the size wrong.
    e = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return (e.x - origin[0], e.y - origin[1], e.width, e.height)


def in_own_session():
    """Runs this script again inside a D-Bus session of its own, with a
    runtime folder of its own: the accessibility bus's launcher names its
    socket there after the display, so two sessions sharing one folder
    would take each other's bus."""
    if os.environ.get("KALENDAR_STORM_SESSION"):
        return
    runtime = private_runtime("kalendar-storm-session-")
    env = dict(os.environ, XDG_RUNTIME_DIR=runtime, KALENDAR_STORM_SESSION="1")
    env.pop("DBUS_SESSION_BUS_ADDRESS", None)
    command = ["dbus-run-session", "--", sys.executable, "-W", "ignore", os.path.abspath(__file__)] + sys.argv[1:]
    code = subprocess.run(command, env=env, stdin=subprocess.DEVNULL).returncode
    shutil.rmtree(runtime, ignore_errors=True)
    sys.exit(code)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--minutes", type=float, default=3)
    parser.add_argument("--actions", type=int)
    parser.add_argument("--today", default="2024-01-31")
    parser.add_argument("--program", default=PROGRAM)
    parser.add_argument("--no-huge-resizes", dest="huge_resizes", action="store_false",
                        help="leave out resize requests of 100000 x 100000")
    parser.add_argument("--verbose", action="store_true", help="log every action")
    parser.add_argument("--unobserved", action="store_true",
                        help="no accessibility bus: only the error boxes are checked, at full speed")
    args = parser.parse_args()
    if not args.unobserved:
        in_own_session()
    # Several X servers and accessibility buses starting at once have been
    # seen to leave the first window unseen (the program idle in its loop):
    # a start is tried twice, and the first failure is shown.
    for attempt in (1, 2):
        try:
            storm = Storm(args.seed, datetime.date.fromisoformat(args.today), args.program,
                          log=lambda s: print(s, flush=True), huge_resizes=args.huge_resizes,
                          observed=not args.unobserved)
            break
        except AssertionError as failure:
            print("storm seed %d: start %d failed: %s" % (args.seed, attempt, failure), flush=True)
            if attempt == 2:
                return 1
    storm.verbose = args.verbose
    try:
        result = storm.run(minutes=None if args.actions else args.minutes, actions=args.actions)
    except AssertionError as failure:  # a StormFailure, or a wait that timed out
        print("storm seed %d FAILED: %s" % (args.seed, failure), flush=True)
        return 1
    finally:
        storm.close()
    print("storm seed %d passed: %s" % (args.seed, result), flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
