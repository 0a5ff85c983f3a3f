"""Drives the built kalendar as a person would: a real X server (Xvfb), real
key presses and clicks (xdotool), the clipboard (xclip) and screenshots.
"today" is pinned by preloading a fixed clock (libfaketime)."""

import os
import shutil
import subprocess
import tempfile
import time
import unittest

import Xlib.error
from Xlib import X, display as xdisplay, protocol

FAKETIME_LIB = "/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1"


def forget_fixed_clock(pid):
    """The fixed clock keeps a shared memory and a semaphore in /dev/shm for
    each process, named by its number, and removes them only when the process
    exits by itself: those of one that was killed go here, once it is gone."""
    for name in ("faketime_shm_%d" % pid, "sem.faketime_sem_%d" % pid):
        try:
            os.unlink(os.path.join("/dev/shm", name))
        except FileNotFoundError:
            pass


def private_runtime(prefix):
    """A new runtime folder (XDG_RUNTIME_DIR) that only we may enter, as Qt
    and the D-Bus and Wayland sockets placed there want it; the caller
    removes it."""
    runtime = tempfile.mkdtemp(prefix=prefix)
    os.chmod(runtime, 0o700)
    return runtime


# Generous: a sanitizer build on a loaded two-core machine starts slowly.
def wait_for(predicate, timeout=30.0, interval=0.05, what="condition"):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        value = predicate()
        if value:
            return value
        time.sleep(interval)
    raise AssertionError("timed out waiting for " + what)


def find(accessible, role, name=None):
    """The first accessible object of role (and name) at or below accessible,
    as an AT-SPI client sees the tree."""
    if accessible.getRole() == role and (name is None or accessible.name == name):
        return accessible
    for i in range(accessible.childCount):
        found = find(accessible.getChildAtIndex(i), role, name)
        if found is not None:
            return found
    return None


def accessible_application(name="kalendar"):
    """The application of that name on the accessibility bus, or None. The
    client learns of new applications through events, so they are taken
    in first."""
    import pyatspi
    from gi.repository import GLib
    context = GLib.MainContext.default()
    while context.iteration(False):
        pass
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        child = desktop.getChildAtIndex(i)
        if child is not None and child.name == name:
            return child
    return None


def find_window(display, title):
    """The first viewable window of that title, or None. The title is read
    from _NET_WM_NAME, which Qt writes in UTF-8 whatever the program's
    locale (its WM_NAME is in the locale's own encoding)."""
    name_atom, utf8 = display.intern_atom("_NET_WM_NAME"), display.intern_atom("UTF8_STRING")
    pending = [display.screen().root]
    while pending:
        window = pending.pop(0)
        try:
            name = window.get_full_property(name_atom, utf8)
            if (name is not None and name.value.decode("utf-8", "replace") == title
                    and window.get_attributes().map_state == X.IsViewable):
                return window.id
            pending.extend(window.query_tree().children)
        except Xlib.error.XError:
            continue  # gone while we looked
    return None


def outer_geometry(display, window):
    """(left, top, width, height) of the window's outermost frame."""
    w = display.create_resource_object("window", window)
    root = display.screen().root
    while True:
        parent = w.query_tree().parent
        if parent.id == root.id:
            break
        w = parent
    g = w.get_geometry()
    pos = w.translate_coords(root, 0, 0)
    return (-pos.x - g.border_width, -pos.y - g.border_width, g.width + 2 * g.border_width,
            g.height + 2 * g.border_width)


def start_window_manager(server, home):
    """openbox on the server, once it manages new windows; the caller ends it."""
    manager = subprocess.Popen(["openbox", "--sm-disable"],
                               env={"DISPLAY": server.name, "PATH": os.environ["PATH"], "HOME": home},
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        wait_for(lambda: subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env={"DISPLAY": server.name},
                                        capture_output=True, text=True).stdout.count("window id"),
                 what="the window manager")
        wait_until_managing(server.display)
    except AssertionError:
        manager.terminate()
        manager.wait()
        raise
    return manager


def wait_until_managing(display):
    """Returns once the window manager frames a window that is mapped now.
    openbox names itself on the root before it has finished starting, and a
    window mapped in between is never shown; a probe window mapped (again)
    until it is framed tells when that time is over."""
    root = display.screen().root
    probe = root.create_window(0, 0, 1, 1, 0, X.CopyFromParent)

    def framed():
        return probe.query_tree().parent != root and probe.get_attributes().map_state == X.IsViewable
    try:
        deadline = time.monotonic() + 60
        while time.monotonic() < deadline:
            probe.map()
            display.sync()
            try:
                wait_for(framed, timeout=1, what="the probe window framed")
                return
            except AssertionError:
                probe.unmap()
                display.sync()
        raise AssertionError("timed out waiting for the window manager to frame a window")
    finally:
        probe.destroy()
        display.sync()


class XServer:
    """A private Xvfb; -noreset keeps it alive between clients."""

    def __init__(self, size="1024x768x24"):
        read_fd, write_fd = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", size, "-noreset", "-nolisten", "tcp"],
            pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_fd)
        with os.fdopen(read_fd) as pipe:
            self.name = ":" + pipe.readline().strip()
        self.display = xdisplay.Display(self.name)

    def close(self):
        self.display.close()
        self.process.terminate()
        self.process.wait(timeout=10)


class Kalendar:
    """One run of the program under a fixed date."""

    def __init__(self, server, program, today, extra_env=None):
        self.server = server
        self.runtime = private_runtime("kalendar-e2e-")
        env = {
            "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
            "HOME": self.runtime,
            "DISPLAY": server.name,
            "XDG_RUNTIME_DIR": self.runtime,
            "LANG": "ru_RU.UTF-8",
            "LC_ALL": "ru_RU.UTF-8",
            "QT_QPA_PLATFORM": "xcb",
            "LD_PRELOAD": FAKETIME_LIB,
            "FAKETIME": "@" + today + " 12:00:00",
            "FAKETIME_DONT_RESET": "1",
        }
        env.update(extra_env or {})
        self.process = subprocess.Popen([program], env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                        stdin=subprocess.DEVNULL)
        try:
            self.window = wait_for(lambda: self.find_window("Календарь"), what="the main window")
        except AssertionError:
            # Whatever the program said, if it ended without a window.
            if self.process.poll() is not None:
                raise AssertionError("the program ended with %d before its window: %s" % (
                    self.process.returncode, self.process.stderr.read().decode(errors="replace")))
            raise
        wait_for(lambda: self.xdotool("getwindowfocus") == str(self.window) or self.focus_window(),
                 what="the main window to have the focus")
        time.sleep(0.2)

    # -- the X side --------------------------------------------------------

    def tool_env(self):
        # Window names are Russian: the tools read them in UTF-8 whatever
        # locales the machine has generated.
        return {"DISPLAY": self.server.name, "LC_ALL": "C.UTF-8"}

    def xdotool(self, *args):
        result = subprocess.run(["xdotool", *args], env=self.tool_env(), capture_output=True,
                                text=True, timeout=20)
        return result.stdout.strip()

    def find_window(self, title):
        return find_window(self.server.display, title)

    def focus_window(self):
        self.xdotool("windowactivate", "--sync", str(self.window))
        self.xdotool("windowfocus", "--sync", str(self.window))
        return False

    def window_title(self, window):
        return self.xdotool("getwindowname", str(window))

    def outer_geometry(self, window):
        return outer_geometry(self.server.display, window)

    def wm_class(self, window):
        w = self.server.display.create_resource_object("window", window)
        return w.get_wm_class()

    def key(self, *keys):
        for k in keys:
            self.xdotool("key", "--clearmodifiers", k)
            time.sleep(0.08)

    def type(self, text):
        self.xdotool("type", "--delay", "60", text)
        time.sleep(0.1)

    def click(self, x, y, window=None):
        """A left click at (x, y) of the window's client area."""
        self.xdotool("mousemove", "--window", str(window or self.window), str(x), str(y))
        time.sleep(0.05)
        self.xdotool("click", "1")
        time.sleep(0.15)

    def clipboard(self):
        result = subprocess.run(["xclip", "-o", "-selection", "clipboard"], env=self.tool_env(),
                                capture_output=True, text=True, timeout=10)
        return result.stdout

    def copy_focused_text(self):
        """What the focused text field holds, as a user would copy it."""
        subprocess.run(["xclip", "-i", "-selection", "clipboard"], input="", text=True,
                       env=self.tool_env(), timeout=10)
        self.key("ctrl+a", "ctrl+c")
        time.sleep(0.2)
        return self.clipboard()

    def screenshot(self, path):
        subprocess.run(["import", "-window", "root", path], env=self.tool_env(), check=True,
                       timeout=20)

    def close(self, window=None):
        """What a window manager's close button does: WM_DELETE_WINDOW."""
        d = self.server.display
        w = d.create_resource_object("window", window or self.window)
        event = protocol.event.ClientMessage(
            window=w, client_type=d.intern_atom("WM_PROTOCOLS"),
            data=(32, [d.intern_atom("WM_DELETE_WINDOW"), X.CurrentTime, 0, 0, 0]))
        w.send_event(event, event_mask=X.NoEventMask)
        d.flush()

    def wait_exit(self, timeout=10):
        return self.process.wait(timeout=timeout)

    def stop(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        forget_fixed_clock(self.process.pid)
        self.process.stdout.close()
        self.process.stderr.close()
        shutil.rmtree(self.runtime, ignore_errors=True)


PROGRAM = os.environ.get("KALENDAR", os.path.join(os.path.dirname(__file__), "..", "..", "build", "kalendar"))


class ProgramTestCase(unittest.TestCase):
    """Tests that share one X server and start the program per test."""

    @classmethod
    def setUpClass(cls):
        cls.server = XServer()

    @classmethod
    def tearDownClass(cls):
        cls.server.close()

    def start(self, today="2024-03-15", **env):
        app = Kalendar(self.server, PROGRAM, today, extra_env=env)
        self.addCleanup(app.stop)
        return app
