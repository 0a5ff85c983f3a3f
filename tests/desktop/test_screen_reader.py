"""What a user of the Orca screen reader hears: the built program under Orca
and speech-dispatcher, on a private X server with a window manager and on the
private D-Bus session this runs in (dbus-run-session), driven with real keys.

Orca is told to write its debug log to a pseudo-terminal we read: Python
buffers a log file by the block but a terminal by the line, so every phrase
reaches us the moment Orca says it, and a key is pressed only once the speech
of the last one has settled."""

import os
import re
import select
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import tty
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "e2e"))
from harness import PROGRAM, Kalendar, XServer, wait_for, wait_until_managing  # noqa: E402
from russian_words import MONTHS_GENITIVE, WEEKDAYS, spoken  # noqa: E402

from gi.repository import Gio, GLib  # noqa: E402

AWAIT = 20.0  # for a phrase that should come; generous, a loaded machine is slow
QUIET = 1.0   # speech has settled once nothing new was said for this long


def end(process, timeout=10):
    """Ends a process we started: asked first, killed if it will not go."""
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


# -- Orca's debug log ---------------------------------------------------------

# An entry starts with the time; Orca indents the further lines of a text
# with a newline in it by the width of that time.
ENTRY = re.compile(r"\d\d:\d\d:\d\d\.\d{6} - (.*)\Z", re.S)
STAMP = re.compile(r"(\d\d):(\d\d):(\d\d)\.(\d{6}) - ")
CONTINUATION = " " * 18
# "SPEECH OUTPUT: 'text'" then the voice: "{...}" right after the quote for
# speech, " {...}" for the echo of a key or a typed character. The text may
# hold quotes and braces itself: the greedy match keeps all of it, leaving
# only what reads as the voice after its last quote.
SPEECH = re.compile(r"SPEECH OUTPUT: '(?P<text>.*)'(?: voice=\S+)?(?P<echo> )?(?P<voice>\{.*\})?\Z", re.S)


class Phrase:
    def __init__(self, text, echo):
        self.text, self.echo, self.at = text, echo, time.monotonic()

    def __repr__(self):
        return repr(self.text) + (" (echo)" if self.echo else "")


def parse_speech(entry):
    """The phrase an entry of the log records, or None if it is no speech."""
    if not entry.startswith("SPEECH OUTPUT: '"):
        return None
    m = SPEECH.match(entry)
    if m is None:  # malformed: keep what there is rather than lose a phrase
        return Phrase(entry[len("SPEECH OUTPUT: '"):], False)
    return Phrase(m["text"], bool(m["echo"] and m["voice"]))


class SpeechLog:
    """The phrases Orca speaks, read from its debug log as it writes it."""

    def __init__(self):
        self.master, self.slave = os.openpty()
        tty.setraw(self.slave)  # the bytes as written: no CR added, nothing echoed
        self.path = os.ttyname(self.slave)
        self.phrases = []
        self.last_arrival = time.monotonic()  # of any line, a pending entry's too
        self.lock = threading.Lock()
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()

    def _read(self):
        # entry: the text of the entry read so far (its lines after the
        # time, continuation lines joined), Orca's time of day in seconds
        # (None for a line written without one), and when its first line
        # reached us.
        rest, entry = b"", None
        while True:
            ready, _, _ = select.select([self.master], [], [], 0.1)
            now = time.monotonic()
            if not ready:
                # A whole phrase on its last line so far: told now, not
                # when Orca next writes.
                if entry is not None and SPEECH.match(entry[0]):
                    self._entry(*entry)
                    entry = None
                continue
            try:
                chunk = os.read(self.master, 65536)
            except OSError:  # every writer has gone
                break
            if not chunk:
                break
            self.last_arrival = now
            rest += chunk
            *lines, rest = rest.split(b"\n")
            for raw in lines:
                line = raw.decode("utf-8", "replace").rstrip("\r")
                if line.startswith(CONTINUATION) and entry is not None:
                    entry[0] += "\n" + line[len(CONTINUATION):]
                    continue
                if entry is not None:
                    self._entry(*entry)
                m = ENTRY.match(line)
                if m:
                    h, mi, sec, us = (int(g) for g in STAMP.match(line).groups())
                    entry = [m.group(1), h * 3600 + mi * 60 + sec + us / 1e6, now]
                else:
                    entry = [line, None, now]
        if entry is not None:
            self._entry(*entry)

    def _entry(self, text, orca_time, arrived):
        """One whole entry of the log; a phrase is kept."""
        phrase = parse_speech(text) if orca_time is not None else None
        if phrase is not None:
            with self.lock:
                self.phrases.append(phrase)

    def mark(self):
        with self.lock:
            return len(self.phrases)

    def since(self, mark, echo=False):
        """The texts spoken since mark, without the key echo unless asked."""
        with self.lock:
            return [p.text for p in self.phrases[mark:] if echo or not p.echo]

    def await_all(self, mark, parts, timeout=AWAIT):
        """Waits until every part was spoken since mark; False if it was not in time."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            heard = "\n".join(self.since(mark))
            if all(part in heard for part in parts):
                return True
            time.sleep(0.05)
        return False

    def settle(self, quiet=QUIET, timeout=60.0):
        """Waits until nothing new has been said for quiet seconds."""
        began = time.monotonic()
        while time.monotonic() - began < timeout:
            with self.lock:
                last = self.phrases[-1].at if self.phrases else began
            now = time.monotonic()
            if now - max(last, began) >= quiet:
                return
            time.sleep(0.05)
        raise AssertionError("speech did not settle in %.0f s" % timeout)

    def close(self):
        os.close(self.slave)
        self.reader.join(timeout=10)
        os.close(self.master)


# -- the session -----------------------------------------------------------

# speech-dispatcher with a "synthesiser" that writes each text to a file: the
# test needs no audio, and that file shows the speech left Orca. A module
# must still open an audio output to load; libao's opens a device only to
# play, which this one never does.
SPEECHD_CONF = """\
LogLevel 2
LogDir "{logs}"
AudioOutputMethod "libao"
AddModule "textfile" "sd_generic" "textfile.conf"
DefaultModule textfile
"""
TEXTFILE_CONF = """\
GenericExecuteSynth "printf '%s\\\\n' \\'$DATA\\' >> {output}"
GenericLanguage "en" "en" "utf-8"
GenericLanguage "ru" "ru" "utf-8"
AddVoice "en" "MALE1" "text"
AddVoice "ru" "MALE1" "text"
"""


def bus_call(method, *args, signature=None):
    bus = Gio.bus_get_sync(Gio.BusType.SESSION)
    reply = bus.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", method,
                          GLib.Variant(signature, args) if signature else None, None, Gio.DBusCallFlags.NONE,
                          10000, None)
    return reply.unpack()


def require_private_bus():
    """This session's services are started with our environment and Orca
    takes the accessibility bus: a user's own session, where services own
    names already, must not be used."""
    if "DBUS_SESSION_BUS_ADDRESS" not in os.environ:
        raise RuntimeError("run under dbus-run-session: a private D-Bus session is needed")
    owned = [n for n in bus_call("ListNames")[0] if not n.startswith(":") and n != "org.freedesktop.DBus"]
    if owned:
        raise RuntimeError("the D-Bus session is in use (%s): run under dbus-run-session" % ", ".join(owned[:5]))


class OrcaBusy(RuntimeError):
    """Another Orca of this user runs: Orca refuses to start a second one."""


class PrivateDesktop:
    """What a screen reader needs, private to us: folders for every process
    we start (and for what the D-Bus session starts on demand), an X server
    with a window manager, speech-dispatcher writing to a file, Orca.
    cleanup(function, *args, **kwargs) registers what undoes each step; the
    steps are undone last first."""

    def __init__(self, prefix, cleanup):
        require_private_bus()
        self.cleanup = cleanup
        self.dir = tempfile.mkdtemp(prefix=prefix)
        cleanup(shutil.rmtree, self.dir, ignore_errors=True)
        session = {name: os.path.join(self.dir, sub) for name, sub in (
            ("HOME", "home"), ("XDG_RUNTIME_DIR", "runtime"), ("XDG_CONFIG_HOME", "config"),
            ("XDG_DATA_HOME", "data"), ("XDG_CACHE_HOME", "cache"))}
        for path in session.values():
            os.makedirs(path, mode=0o700)
        # What we start inherits it (the X server too), and so does what the
        # D-Bus session starts on demand: the accessibility bus, settings.
        saved = dict(os.environ)
        cleanup(os.environ.update, saved)
        cleanup(os.environ.clear)
        os.environ.update(session)
        bus_call("UpdateActivationEnvironment", session, signature="(a{ss})")

        self.server = XServer()
        cleanup(end, self.server.process)
        cleanup(self.server.display.close)  # before the server goes
        self.env = dict(session, PATH=os.environ.get("PATH", "/usr/bin:/bin"), DISPLAY=self.server.name,
                        DBUS_SESSION_BUS_ADDRESS=os.environ["DBUS_SESSION_BUS_ADDRESS"])
        self.start_window_manager()
        self.synthesised = os.path.join(self.dir, "synthesised.txt")
        self.socket = self.start_speech_server()

    def spawn(self, args, name, **env):
        out = open(os.path.join(self.dir, name + ".out"), "wb")
        self.cleanup(out.close)
        process = subprocess.Popen(args, env=dict(self.env, **env), stdin=subprocess.DEVNULL, stdout=out,
                                   stderr=subprocess.STDOUT)
        self.cleanup(end, process)
        return process

    def output(self, name):
        with open(os.path.join(self.dir, name + ".out"), "rb") as f:
            return f.read().decode("utf-8", "replace")

    def start_window_manager(self):
        self.spawn(["openbox", "--sm-disable"], "openbox")
        d = self.server.display
        check = d.intern_atom("_NET_SUPPORTING_WM_CHECK")
        wait_for(lambda: d.screen().root.get_full_property(check, 0), what="the window manager")
        wait_until_managing(d)

    def start_speech_server(self):
        """speech-dispatcher on a socket of ours; its socket."""
        config = os.path.join(self.dir, "speech")
        os.makedirs(os.path.join(config, "modules"))
        logs = os.path.join(self.dir, "speech-logs")
        os.makedirs(logs)
        with open(os.path.join(config, "speechd.conf"), "w") as f:
            f.write(SPEECHD_CONF.format(logs=logs))
        with open(os.path.join(config, "modules", "textfile.conf"), "w") as f:
            f.write(TEXTFILE_CONF.format(output=self.synthesised))
        socket = os.path.join(self.dir, "speechd.sock")
        # In the foreground (-s), for good (-t 0): ours to end.
        speechd = self.spawn(["speech-dispatcher", "-s", "-t", "0", "-c", "unix_socket", "-S", socket,
                              "-C", config], "speech-dispatcher", LANG="C.UTF-8", LC_ALL="C.UTF-8")
        wait_for(lambda: os.path.exists(socket) or speechd.poll() is not None, what="speech-dispatcher")
        if speechd.poll() is not None:
            raise RuntimeError("speech-dispatcher did not start:\n" + self.output("speech-dispatcher"))
        return socket

    def start_orca(self, speech_socket, heard, *options):
        """Orca, speaking through speech_socket, once heard() (the phrases so
        far) holds its first words; OrcaBusy if another Orca of this user
        runs."""
        prefs = os.path.join(self.dir, "orca-prefs")
        os.makedirs(prefs)
        # Not --replace: that would kill every Orca of this user, a user's
        # own screen reader among them. With one running, Orca refuses.
        self.orca = self.spawn(["orca", "-u", prefs, *options], "orca", LANG="C.UTF-8", LC_ALL="C.UTF-8",
                               SPEECHD_ADDRESS="unix_socket:" + speech_socket)
        began = time.monotonic()
        while not heard() and time.monotonic() - began < 60:
            if self.orca.poll() is not None:
                if "Another screen reader" in self.output("orca"):
                    raise OrcaBusy("another Orca of this user is running")
                raise RuntimeError("Orca ended at start (exit status %d):\n%s" % (self.orca.returncode,
                                                                                  self.output("orca")))
            time.sleep(0.05)
        first = heard()[:1]
        if first != ["Screen reader on."]:
            raise RuntimeError("Orca did not start speaking; first phrase: %r\n%s" % (first, self.output("orca")))
        return self.orca


class ScreenReaderTestCase(unittest.TestCase):
    """One private desktop with Orca speaking, shared by the walks."""

    @classmethod
    def setUpClass(cls):
        desktop = PrivateDesktop("kalendar-orca-", cls.addClassCleanup)
        cls.dir, cls.server, cls.session = desktop.dir, desktop.server, desktop.env
        cls.synthesised, cls.output = desktop.synthesised, desktop.output
        cls.log = SpeechLog()
        cls.addClassCleanup(cls.log.close)  # after Orca has ended: cleanups run last first
        try:
            cls.orca = desktop.start_orca(desktop.socket, lambda: cls.log.since(0), "--debug-file", cls.log.path)
        except OrcaBusy as busy:
            raise unittest.SkipTest(str(busy))
        cls.log.settle()

    # -- the program and the walk -----------------------------------------

    def launch(self, today, *awaited):
        """Starts the program on that day as a user does (no forced
        accessibility), and what was said until awaited and settled."""
        mark = self.log.mark()
        self.app = Kalendar(self.server, PROGRAM, today, extra_env=self.session)
        self.addCleanup(self.app.stop)
        self.addCleanup(end, self.app.process)
        self.log.await_all(mark, awaited)
        self.log.settle()
        return self.log.since(mark)

    def press(self, keys, *awaited):
        """Presses the keys; what was said until awaited and settled."""
        mark = self.log.mark()
        self.app.key(*keys.split())
        self.log.await_all(mark, awaited)
        self.log.settle()
        return self.log.since(mark)

    def act(self, action, *awaited):
        """Does what a user does other than keys; what was said until awaited
        and settled."""
        mark = self.log.mark()
        action(self.app)
        self.log.await_all(mark, awaited)
        self.log.settle()
        return self.log.since(mark)

    def check(self, step, heard, ok, what):
        with self.subTest(step):
            if not ok:
                if self.orca.poll() is not None:  # silence then says nothing of the program
                    what += "\n  (Orca has ended, exit status %d)" % self.orca.returncode
                self.fail("%s\n  spoken in this step:\n%s" % (what, "\n".join("    %r" % p for p in heard)))

    def check_in_order(self, step, heard, *parts):
        """Each part spoken, after the one before it."""
        text, at = "\n".join(heard), 0
        for part in parts:
            found = text.find(part, at)
            if found < 0:
                where = " (said, but not after what comes before it)" if part in text else ""
                self.check(step, heard, False, "expected, in order, %r; missing: %r%s" % (parts, part, where))
                return
            at = found + len(part)
        self.check(step, heard, True, "")

    def check_not_said(self, step, heard, part):
        self.check(step, heard, all(part not in p for p in heard), "%r must not be spoken" % part)


class SpeechLogTest(unittest.TestCase):
    """The log read as Orca writes it, without Orca."""

    def test_phrases_are_read_whole_and_key_echo_is_told_apart(self):
        log = SpeechLog()
        self.addCleanup(log.close)
        voice = "{'established': False}"
        written = [
            "02:47:39.460645 - SPEECH OUTPUT: 'Март page tab.'" + voice,
            "02:47:39.460700 - EVENT MANAGER: no speech here 'x'",
            "02:47:39.461000 - SPEECH OUTPUT: 'tab ' " + voice,
            # Quotes, braces and a tab inside; a newline continues indented.
            "02:47:39.462000 - SPEECH OUTPUT: 'it's '{odd}'\tand\n" + CONTINUATION + "more'" + voice,
            "02:47:39.463000 - SPEECH OUTPUT: 'Апрель' voice=uppercase" + voice,
            "02:47:39.464000 - SPEECH OUTPUT: 'last, with no line after it'" + voice,
        ]
        os.write(log.slave, "\n".join(written).encode() + b"\n")
        wait_for(lambda: len(log.since(0, echo=True)) == 5, timeout=5, what="five phrases")
        self.assertEqual(log.since(0, echo=True), ["Март page tab.", "tab ", "it's '{odd}'\tand\nmore", "Апрель",
                                                   "last, with no line after it"])
        self.assertEqual(log.since(0), ["Март page tab.", "it's '{odd}'\tand\nmore", "Апрель",
                                        "last, with no line after it"])


# Speech length as the speech server receives it, in seconds at Orca's
# default rate: about 18 characters a second.
RATE = 18.0
WEEKDAY_WORDS = WEEKDAYS + ["пн", "вт", "ср", "чт", "пт", "сб", "вс"]
MESSAGE = "Invalid argument to date encode."


def seconds(heard):
    return sum(len(p) for p in heard) / RATE


def weekdays_said_twice(heard):
    """Weekday names (full or abbreviated) that one step says more than once."""
    words = re.findall(r"\w+", " ".join(heard).lower())
    return sorted({w for w in words if w in WEEKDAY_WORDS and words.count(w) > 1})


def back_from_menu(field):
    """What Orca says as a menu closes: the window, by its name alone or with
    its role as its timing has it, then the field that has the focus again."""
    return (["Календарь"] + field, ["Календарь frame."] + field)


def right_click(x, y):
    """A right click at (x, y) of the window's client area."""
    def click(app):
        app.xdotool("mousemove", "--window", str(app.window), str(x), str(y))
        app.xdotool("click", "3")
    return click


def week(numbers, chosen):
    """What a row of the calendar reads as: the days by number, the chosen
    one by its full date, in the week's order."""
    return [chosen if isinstance(n, tuple) else "%d." % n for n in numbers]


class WalkTest(ScreenReaderTestCase):
    def test_speech_reaches_the_speech_server(self):
        def synthesised():
            try:
                with open(self.synthesised, encoding="utf-8") as f:
                    return f.read().splitlines()
            except FileNotFoundError:
                return []
        self.assertIn("Screen reader on.", wait_for(synthesised, timeout=AWAIT, what="speech-dispatcher's text"))

    def walk(self, today, start, steps):
        """Starts the program on today, then presses each step's keys; what
        Orca says in each step must be the step's phrases exactly, in order
        (nothing missing, nothing twice, nothing else), or one of the step's
        alternatives where Orca's timing decides; no longer than the step
        allows, and, in the calendar, with no weekday named twice."""
        heard = self.launch(today, start[-1])
        self.check("start-up", heard, heard == start, "expected exactly %r" % (start,))
        for step in steps:
            name, keys, expected = step[:3]
            longest = step[3] if len(step) > 3 else None
            alternatives = expected if isinstance(expected, tuple) else (expected,)
            heard = self.press(keys, *alternatives[0][-1:]) if isinstance(keys, str) else self.act(keys, *alternatives[0][-1:])
            self.check(name, heard, heard in alternatives, "expected exactly %s" % " or ".join(map(repr, alternatives)))
            if longest is not None:
                self.check(name + ": short enough", heard, seconds(heard) <= longest,
                           "%.1f s of speech, at most %.1f s" % (seconds(heard), longest))
            if any(d in "".join(heard) for d in MONTHS_GENITIVE):  # a date: the calendar's
                twice = weekdays_said_twice(heard)
                self.check(name + ": no weekday twice", heard, not twice, "weekdays said twice: %r" % twice)

    def test_march_walk(self):
        d = spoken
        march_15, march_16 = d(2024, 3, 15), d(2024, 3, 16)
        self.walk("2024-03-15", ["Календарь frame.", "Март page tab.", march_15], [
            ("where am I on the tab strip: the month, 3 of 12", "KP_Enter",
             ["page tab list.", "Март page tab.", "3 of 12 " + march_15]),
            ("Left on the tab strip: February and its date, once", "Left",
             ["Февраль page tab.", d(2024, 2, 15)]),
            ("Right on the tab strip: March again", "Right", ["Март page tab.", march_15]),
            # The table belongs to March's tab now, not to the one Orca read
            # first; the month, then the week short, the chosen day in full.
            ("Tab into the calendar: where the user is, then the week", "Tab",
             ["март 2024 г.", "table with 6 rows 7 columns"] + week([10, 11, 12, 13, 14, (15,), 16], march_15), 5.0),
            ("Up in the calendar: the week before, its day in full", "Up",
             week([3, 4, 5, 6, 7, (8,), 9], d(2024, 3, 8)), 2.6),
            ("Down in the calendar: back", "Down", week([10, 11, 12, 13, 14, (15,), 16], march_15), 2.6),
            ("Right in the calendar: the next day alone", "Right", [march_16]),
            ("Right on a Saturday: refused, the day that stays", "Right", [march_16]),
            ("Ctrl+End: refused, the last cell is empty", "ctrl+End", [march_16]),
            ("Orca's speak-cell mode", "Insert+F11", ["Speak cell"]),
            ("Up in speak-cell mode: the day alone", "Up", [d(2024, 3, 9)]),
            ("Down in speak-cell mode", "Down", [march_16]),
            ("Orca's speak-row mode again", "Insert+F11", ["Speak row"]),
            ("Shift+Tab back to the tab strip: the tab and the date", "shift+Tab", ["Март page tab.", march_16]),
            ("Right to April", "Right", ["Апрель page tab.", d(2024, 4, 16)]),
            ("Tab into April's calendar: April, never March", "Tab",
             ["апрель 2024 г.", "table with 6 rows 7 columns"] + week([14, 15, (16,), 17, 18, 19, 20], d(2024, 4, 16)), 5.0),
            ("Tab to the year field: its name and role, then the date", "Tab",
             ["2024", "selected", "Год 2024 spin button.", d(2024, 4, 16)]),
            ("where am I in the year field: label, role, value and the date", "KP_Enter",
             ["Год spin button Год 2024.", d(2024, 4, 16)]),
            ("Up in the year field: the new year, then the new date", "Up", ["2025", d(2025, 4, 16)]),
            # Nothing selected, nothing to undo, cut, copy, paste (the
            # clipboard of this X server is empty) or delete.
            ("Shift+F10 in the year field: a menu, then its first item", "shift+F10",
             ["popup menu.", "Выделить всё\tCtrl+A."]),
            ("Escape closes the menu: back in the year field", "Escape",
             back_from_menu(["Год 2025 spin button.", d(2025, 4, 16)])),
            ("Tab to the weekday box", "Tab", ["Среда", "selected", "День недели text.", "Среда selected."]),
            ("the Menu key in the weekday box: a menu, then its first item", "Menu",
             ["popup menu.", "Вырезать\tCtrl+X."]),
            ("Escape closes that menu too", "Escape", back_from_menu(["День недели text.", "Среда selected."])),
            ("a right click in the weekday box: a menu, with no item current", right_click(200, 90),
             ["popup menu."]),
            ("Escape closes it: back in the weekday box", "Escape",
             back_from_menu(["День недели text.", "Среда selected."])),
        ])

    def test_refusals_say_where_the_calendar_stays(self):
        january_31 = spoken(2024, 1, 31)
        self.walk("2024-01-31", ["Календарь frame.", "Январь page tab.", january_31], [
            ("Left on January: nothing before it, the date that stays", "Left", [january_31]),
            # February has no 31st: the program refuses with its error box,
            # whose text is the date library's message, said once.
            # Orca names the refused tab first unless the box is up by the
            # time it gets there.
            ("Right to February: the tab, then the box with its message", "Right",
             (["Февраль page tab.", january_31, "alert kalendar.", "OK push button.", MESSAGE],
              ["alert kalendar.", "OK push button.", MESSAGE])),
            ("where am I on the box's button: the button, then the message", "KP_Enter",
             ["OK push button " + MESSAGE]),
            ("Return closes the box: back on February's tab, the date still shown", "Return",
             ["Календарь frame.", "Февраль page tab.", january_31]),
            ("where am I after the box: February's tab, 2 of 12, the date still shown", "KP_Enter",
             ["page tab list.", "Февраль page tab.", "2 of 12 " + january_31]),
        ])


if __name__ == "__main__":
    unittest.main(verbosity=2)
