"""A private desktop with Orca speaking, for the benchmarks: the screen
reader test's session (its own Xvfb, openbox, speech-dispatcher writing to a
text file, Orca with its debug log on a pseudo-terminal) on the private
D-Bus session this runs in, with every line of Orca's log kept and stamped
the moment it arrives.

Orca runs once per user and refuses while another of the same user runs:
then OrcaBusy is raised, and nothing of the other one is touched."""

import contextlib
import html
import os
import re
import select
import socket
import subprocess
import sys
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "desktop"))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "e2e"))
from harness import wait_for  # noqa: E402
from test_screen_reader import (OrcaBusy, PrivateDesktop, SpeechLog,  # noqa: E402
                                end, parse_speech, require_private_bus)

__all__ = ["OrcaBusy", "OrcaSession", "StampedLog", "SpeechTap", "Entry", "require_private_bus", "end", "wait_for"]

# The same marker the screen reader test skips on.
BUSY_MESSAGE = "another Orca of this user is running"


class Entry:
    """One entry of Orca's log: its text (continuation lines joined), Orca's
    own time of day in seconds, or None for an entry Orca wrote without one,
    and when its first line reached us (time.monotonic())."""

    __slots__ = ("text", "orca_time", "arrived")

    def __init__(self, text, orca_time, arrived):
        self.text, self.orca_time, self.arrived = text, orca_time, arrived


class StampedLog(SpeechLog):
    """SpeechLog whose phrases carry the arrival of their first line, and
    which keeps every entry of the log besides the phrases: the time of a
    phrase is when Orca wrote it, not when the next line told us it was
    whole."""

    def __init__(self):
        self.entries = []
        super().__init__()

    def _entry(self, text, orca_time, arrived):
        entry = Entry(text, orca_time, arrived)
        phrase = parse_speech(text) if orca_time is not None else None
        with self.lock:
            self.entries.append(entry)
            if phrase is not None:
                phrase.at = arrived
                self.phrases.append(phrase)

    def phrases_since(self, mark):
        """The phrases themselves (text, echo, at) since mark."""
        with self.lock:
            return list(self.phrases[mark:])

    def settle_all(self, quiet, timeout=60.0):
        """Waits until Orca has written nothing for quiet seconds: its
        speech and its work on what it was sent both done."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if time.monotonic() - self.last_arrival >= quiet:
                return
            time.sleep(0.02)
        raise RuntimeError("Orca's log did not settle in %.0f s" % timeout)

    def entry_mark(self):
        with self.lock:
            return len(self.entries)

    def entries_since(self, mark):
        with self.lock:
            return list(self.entries[mark:])


class Spoken:
    """A text Orca handed to the speech server, and when its SPEAK came."""

    __slots__ = ("text", "echo", "at")

    def __init__(self, text, at):
        self.text, self.echo, self.at = text, False, at


class SpeechTap:
    """What Orca sends the speech server, read on the way: a socket Orca
    connects to in place of speech-dispatcher's, every byte passed on both
    ways. A SPEAK command is stamped as it arrives (Orca has then made up
    its mind what to say) and its data, Orca's SSML, kept as plain text.
    This needs no debug log, which costs Orca time on every event."""

    def __init__(self, server_socket, path):
        self.server_socket, self.path = server_socket, path
        self.phrases, self.lock = [], threading.Lock()
        self.last_arrival = time.monotonic()
        self.listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.listener.bind(path)
        self.listener.listen(8)
        self.closing = False
        threading.Thread(target=self._accept, daemon=True).start()

    def _accept(self):
        while not self.closing:
            try:
                client, _ = self.listener.accept()
            except OSError:
                return
            server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
            server.connect(self.server_socket)
            threading.Thread(target=self._pass, args=(client, server), daemon=True).start()

    def _pass(self, client, server):
        pending, data, said_at = b"", None, None
        with client, server:
            while True:
                ready, _, _ = select.select([client, server], [], [])
                if server in ready:
                    chunk = server.recv(65536)
                    if not chunk:
                        return
                    client.sendall(chunk)
                if client not in ready:
                    continue
                chunk = client.recv(65536)
                now = time.monotonic()
                if not chunk:
                    return
                server.sendall(chunk)
                self.last_arrival = now
                pending += chunk
                *lines, pending = pending.split(b"\r\n")
                for line in lines:
                    if data is None:
                        if line.strip().upper() == b"SPEAK":
                            data, said_at = [], now
                    elif line == b".":
                        self._add("\n".join(data), said_at)
                        data = None
                    else:
                        data.append(line[1:].decode("utf-8", "replace") if line.startswith(b"..")
                                    else line.decode("utf-8", "replace"))

    def _add(self, ssml, at):
        text = html.unescape(re.sub(r"<[^>]*>", "", ssml))
        with self.lock:
            self.phrases.append(Spoken(text, at))

    def mark(self):
        with self.lock:
            return len(self.phrases)

    def phrases_since(self, mark):
        with self.lock:
            return list(self.phrases[mark:])

    def since(self, mark):
        return [p.text for p in self.phrases_since(mark)]

    def settle_all(self, quiet, timeout=60.0):
        """Waits until Orca has sent the speech server nothing for quiet seconds."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if time.monotonic() - self.last_arrival >= quiet:
                return
            time.sleep(0.02)
        raise RuntimeError("Orca's speech did not settle in %.0f s" % timeout)

    def close(self):
        self.closing = True
        self.listener.close()


class OrcaSession(contextlib.ExitStack):
    """The desktop, set up on entering and taken down on leaving: what it
    started, it ends; nothing else."""

    def __init__(self, debug_log=True):
        """debug_log: Orca writes its debug log (at the level --debug-file
        sets: every event with its details, which costs Orca AT-SPI calls of
        its own) and self.log reads it; without it, only self.speech tells
        what Orca says."""
        super().__init__()
        self.dir = None
        self.debug_log = debug_log
        self.log = None

    def __enter__(self):
        super().__enter__()
        try:
            self._start()
        except BaseException:
            self.close()
            raise
        return self

    def _start(self):
        self.desktop = PrivateDesktop("kalendar-speech-", self.callback)
        self.dir, self.server, self.env = self.desktop.dir, self.desktop.server, self.desktop.env
        self.speech = SpeechTap(self.desktop.socket, os.path.join(self.dir, "speech-tap.sock"))
        self.callback(self.speech.close)
        options = []
        if self.debug_log:
            self.log = StampedLog()
            self.callback(self.log.close)  # after Orca has ended
            options = ["--debug-file", self.log.path]
        self.orca = self.desktop.start_orca(self.speech.path, lambda: self.speech.since(0), *options)
        self.settle(1.0)

    def spawn(self, args, name, **env):
        return self.desktop.spawn(args, name, **env)

    def output(self, name):
        return self.desktop.output(name)

    def settle(self, quiet):
        """Until Orca has been quiet for that long: its speech, and its log
        if it writes one."""
        deadline = time.monotonic() + 60.0
        while time.monotonic() < deadline:
            last = max([self.speech.last_arrival] + ([self.log.last_arrival] if self.log else []))
            if time.monotonic() - last >= quiet:
                return
            time.sleep(0.02)
        raise RuntimeError("Orca did not settle in 60 s")

    def a11y_bus_address(self):
        """The accessibility bus's address, as its launcher tells it."""
        bus = subprocess.run(["dbus-send", "--session", "--print-reply=literal", "--dest=org.a11y.Bus", "/org/a11y/bus",
                              "org.a11y.Bus.GetAddress"], env=self.env, capture_output=True, text=True, timeout=10)
        return bus.stdout.strip()
