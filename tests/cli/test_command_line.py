"""The built program's command line: --help and --version are answered, and
anything else refused, before any window, so they work with no display at
all and a window system that would fail to start."""

import os
import subprocess
import unittest

PROGRAM = os.environ["KALENDAR"]
VERSION = os.environ["KALENDAR_VERSION"]
ENVIRONMENT_NAMED = ("QT_QPA_PLATFORM", "QT_SCALE_FACTOR", "QT_STYLE_OVERRIDE", "LANG")


def headless_environments():
    """No display; the platform unset (Qt's default, X11) or X11 by name."""
    base = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    return {"unset": base, "xcb": dict(base, QT_QPA_PLATFORM="xcb")}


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

    def test_a_window_would_fail_here(self):
        # Without this, an option that opened the window could pass unseen.
        for env in self.each_environment():
            result = run([], env)
            self.assertNotEqual(result.returncode, 0)
            self.assertIn(b"display", result.stderr)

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
