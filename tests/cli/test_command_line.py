"""The built program's command line: --help and --version are answered, and
anything else refused, before any window, so they work with no display at
all and a window system that would fail to start; and where no window
system can be reached, the program says so in one line."""

import os
import shutil
import subprocess
import tempfile
import unittest

PROGRAM = os.environ["KALENDAR"]
VERSION = os.environ["KALENDAR_VERSION"]
ENVIRONMENT_NAMED = ("GTK_THEME", "QT_QPA_PLATFORM", "QT_SCALE_FACTOR", "QT_STYLE_OVERRIDE", "LANG")


def headless_environments():
    """No display; the platform unset (Qt's default, X11) or X11 by name."""
    base = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    return {"unset": base, "xcb": dict(base, QT_QPA_PLATFORM="xcb")}


def unused_display():
    """An X display name with no server behind it."""
    taken = set(os.listdir("/tmp/.X11-unix")) if os.path.isdir("/tmp/.X11-unix") else set()
    number = next(n for n in range(4242, 5000) if "X%d" % n not in taken and not os.path.exists("/tmp/.X%d-lock" % n))
    return ":%d" % number


def run(args, env, stdout=subprocess.PIPE):
    return subprocess.run([PROGRAM, *args], env=env, stdin=subprocess.DEVNULL, stdout=stdout,
                          stderr=subprocess.PIPE, timeout=20)


class CommandLineTest(unittest.TestCase):
    def each_environment(self):
        for name, env in headless_environments().items():
            with self.subTest(QT_QPA_PLATFORM=name):
                yield env

    def help_text(self):
        return run(["--help"], headless_environments()["unset"]).stdout.decode()

    def test_no_display_is_one_line_and_exit_1(self):
        # Each way of finding no window system: one line that says which,
        # exit 1, and no abort, no Qt advice and none of Qt's warnings.
        base = headless_environments()["unset"]
        runtime = tempfile.mkdtemp(prefix="kalendar-cli-")
        self.addCleanup(shutil.rmtree, runtime, ignore_errors=True)
        broken = os.path.join(runtime, "lib")
        os.mkdir(broken)
        open(os.path.join(broken, "libQt6XcbQpa.so.6"), "wb").close()  # Qt's X11 plugin then cannot load
        display = unused_display()
        cases = [
            ({}, "no X11 or Wayland session (DISPLAY and WAYLAND_DISPLAY are unset)"),
            ({"QT_QPA_PLATFORM": "wayland;xcb"}, "no X11 or Wayland session (DISPLAY and WAYLAND_DISPLAY are unset)"),
            ({"DISPLAY": display}, "no X server answers at DISPLAY=" + display),
            ({"QT_QPA_PLATFORM": "wayland", "WAYLAND_DISPLAY": "kalendar-none", "XDG_RUNTIME_DIR": runtime},
             "no Wayland compositor answers at WAYLAND_DISPLAY=kalendar-none"),
            ({"QT_QPA_PLATFORM": "xcb", "WAYLAND_DISPLAY": "kalendar-none"}, "no X server (DISPLAY is unset)"),
            ({"QT_QPA_PLATFORM": "nosuch"},
             'no Qt platform plugin "nosuch" is installed (QT_QPA_PLATFORM: xcb for X11, wayland for Wayland)'),
            ({"QT_QPA_PLATFORM": "no\x1b[2Jsuch"},
             'no Qt platform plugin "no\\x1b[2jsuch" is installed (QT_QPA_PLATFORM: xcb for X11, wayland for Wayland)'),
            ({"DISPLAY": display, "LD_LIBRARY_PATH": broken}, 'Qt\'s platform plugin "xcb" cannot be loaded'),
        ]
        for settings, why in cases:
            with self.subTest(**settings):
                result = run([], dict(base, **settings))
                self.assertEqual((result.returncode, result.stdout, result.stderr.decode()),
                                 (1, b"", "kalendar: cannot connect to a display: %s\n" % why))

    def test_version(self):
        for env in self.each_environment():
            result = run(["--version"], env)
            self.assertEqual((result.returncode, result.stdout, result.stderr),
                             (0, ("kalendar %s\n" % VERSION).encode(), b""))

    def test_help_names_the_options_and_the_environment(self):
        for env in self.each_environment():
            result = run(["--help"], env)
            self.assertEqual((result.returncode, result.stderr), (0, b""))
            text = result.stdout.decode()
            self.assertTrue(text.startswith("Usage: kalendar [--help | --version]\n"), text)
            for word in ("--help", "--version", *ENVIRONMENT_NAMED):
                self.assertRegex(text, r"(?m)^\s+(\S+, )*%s[,\s]" % word)

    def test_anything_else_is_refused_on_stderr_with_the_usage(self):
        cases = [
            (["--foo"], "unknown option '--foo'"),
            (["-h"], "unknown option '-h'"),
            # Qt's own options must not reach Qt.
            (["-platform", "offscreen"], "unknown option '-platform'"),
            (["--version", "extra"], "unexpected argument 'extra'"),
            (["--help", "--version"], "unexpected argument '--version'"),
            (["--version", "--version"], "unexpected argument '--version'"),
            (["march.txt"], "unexpected argument 'march.txt'"),
            ([""], "unexpected argument ''"),
            # A terminal is not handed control bytes to act on.
            (["-\x1b[2J"], "unknown option '-\\x1b[2J'"),
        ]
        usage = self.help_text()
        for args, complaint in cases:
            for env in self.each_environment():
                with self.subTest(args=args):
                    result = run(args, env)
                    self.assertEqual((result.returncode, result.stdout), (2, b""))
                    self.assertEqual(result.stderr.decode(), "kalendar: %s\n%s" % (complaint, usage))

    def test_an_answer_that_cannot_be_written_fails(self):
        env = headless_environments()["unset"]
        for option in ("--version", "--help"):
            with self.subTest(option=option), open("/dev/full", "wb") as full:
                result = run([option], env, stdout=full)
                self.assertEqual(result.returncode, 1)
                self.assertRegex(result.stderr.decode(), r"^kalendar: cannot write the answer: .+\n$")


if __name__ == "__main__":
    unittest.main()
