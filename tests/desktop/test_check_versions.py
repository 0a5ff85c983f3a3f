"""The version check itself: it passes only when all three agree, and says
which file is behind."""

import os
import subprocess
import sys
import tempfile
import unittest

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "check_versions.py")

METAINFO = """<?xml version="1.0" encoding="UTF-8"?>
<component type="desktop-application">
  <id>kalendar</id>
  <releases>
%s  </releases>
</component>
"""
CHANGELOG = """%s

  * A release.

 -- kalendar developers <kalendar@example.org>  Thu, 24 Dec 2026 00:00:00 +0000
"""


def release(version):
    return '    <release version="%s" date="2026-12-24"/>\n' % version


class CheckVersionsTest(unittest.TestCase):
    def check(self, metainfo_releases, changelog_head, version="1.0"):
        with tempfile.TemporaryDirectory() as tmp:
            metainfo = os.path.join(tmp, "kalendar.metainfo.xml")
            changelog = os.path.join(tmp, "changelog")
            with open(metainfo, "w", encoding="utf-8") as f:
                f.write(METAINFO % metainfo_releases)
            if changelog_head is not None:
                with open(changelog, "w", encoding="utf-8") as f:
                    f.write(CHANGELOG % changelog_head)
            result = subprocess.run([sys.executable, CHECK, version, metainfo, changelog], capture_output=True,
                                    text=True, timeout=30)
            return result.returncode, result.stderr.replace(tmp + "/", "")

    def test_agreeing_versions_pass(self):
        cases = [
            ("kalendar (1.0) unstable; urgency=medium", "native"),
            ("kalendar (1.0-1) unstable; urgency=medium", "with a Debian revision"),
            ("kalendar (2:1.0-3) unstable; urgency=low", "with an epoch"),
        ]
        for head, what in cases:
            with self.subTest(what):
                self.assertEqual(self.check(release("1.0") + release("0.9"), head), (0, ""))

    def test_each_file_behind_is_named(self):
        good_head = "kalendar (1.0) unstable; urgency=medium"
        cases = [
            ("changelog behind", release("1.0"), "kalendar (0.9) unstable; urgency=medium",
             "changelog: the first entry is 0.9, not 1.0"),
            ("revision of another upstream", release("1.0"), "kalendar (1.0.1-1) unstable; urgency=medium",
             "changelog: the first entry is 1.0.1-1, not 1.0"),
            ("metainfo behind", release("0.9"), good_head, "kalendar.metainfo.xml: the newest release is 0.9, not 1.0"),
            ("the newest is listed first", release("0.9") + release("1.0"), good_head,
             "kalendar.metainfo.xml: the newest release is 0.9, not 1.0"),
            ("no release", "", good_head, "kalendar.metainfo.xml: no <release version=...> in <releases>"),
            ("no changelog entry", release("1.0"), "kalendar 1.0 unstable", "changelog: the first line is no"),
            ("no changelog", release("1.0"), None, "changelog"),
        ]
        for what, releases, head, complaint in cases:
            with self.subTest(what):
                code, err = self.check(releases, head)
                self.assertEqual(code, 1)
                self.assertIn(complaint, err)

    def test_both_behind_are_both_named(self):
        code, err = self.check(release("0.9"), "kalendar (0.8) unstable; urgency=medium")
        self.assertEqual(code, 1)
        self.assertEqual(len(err.splitlines()), 2, err)


if __name__ == "__main__":
    unittest.main()
