"""Installs the build into a temporary prefix and checks that the pieces a
desktop needs are where it looks for them and name each other correctly."""

import configparser
import os
import shutil
import struct
import subprocess
import tempfile
import unittest
import xml.etree.ElementTree as ET

BUILD = os.environ.get("KALENDAR_BUILD_DIR", os.path.join(os.path.dirname(__file__), "..", "..", "build"))
CMAKE = os.environ.get("KALENDAR_CMAKE", "cmake")
HICOLOR_SIZES = (16, 22, 24, 32, 48, 64, 128, 256, 512)


def png_size(path):
    with open(path, "rb") as f:
        header = f.read(24)
    if header[:8] != b"\x89PNG\r\n\x1a\n" or header[12:16] != b"IHDR":
        raise AssertionError(path + " is no PNG")
    return struct.unpack(">II", header[16:24])


class InstallTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.prefix = tempfile.mkdtemp(prefix="kalendar-install-")
        result = subprocess.run([CMAKE, "--install", BUILD, "--prefix", cls.prefix], capture_output=True,
                                text=True, timeout=120)
        if result.returncode != 0:
            raise AssertionError("cmake --install failed:\n" + result.stdout + result.stderr)
        cls.share = os.path.join(cls.prefix, "share")
        entry = configparser.ConfigParser(interpolation=None)
        entry.optionxform = str  # keys are case-sensitive
        with open(os.path.join(cls.share, "applications", "kalendar.desktop"), encoding="utf-8") as f:
            entry.read_file(f)
        cls.entry = entry["Desktop Entry"]

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.prefix, ignore_errors=True)

    def test_program_is_installed_where_the_entry_starts_it(self):
        program = os.path.join(self.prefix, "bin", self.entry["Exec"].split()[0])
        self.assertTrue(os.path.isfile(program) and os.access(program, os.X_OK), program)

    def test_entry_keeps_the_title_and_is_russian_for_the_rest(self):
        self.assertEqual(self.entry["Type"], "Application")
        # The taskbar shows the application title, which is also the class.
        self.assertEqual(self.entry["Name"], "kalendar")
        self.assertEqual(self.entry["StartupWMClass"], "kalendar")
        self.assertEqual(self.entry["GenericName"], "Календарь")
        self.assertRegex(self.entry["Comment"], "^[А-ЯЁа-яё ,.:-]+$")
        self.assertEqual(self.entry["Categories"].split(";")[:2], ["Utility", "Calendar"])

    def test_icon_is_in_the_theme_in_every_size(self):
        apps = os.path.join(self.share, "icons", "hicolor")
        name = self.entry["Icon"]
        svg = os.path.join(apps, "scalable", "apps", name + ".svg")
        self.assertTrue(os.path.isfile(svg), svg)
        ET.parse(svg)  # well-formed
        for size in HICOLOR_SIZES:
            with self.subTest(size=size):
                png = os.path.join(apps, "%dx%d" % (size, size), "apps", name + ".png")
                self.assertEqual(png_size(png), (size, size))

    def test_manual_page_is_found_by_man(self):
        manpath = os.path.join(self.share, "man")
        found = subprocess.run(["man", "--manpath=" + manpath, "-w", "1", self.entry["Exec"]], capture_output=True,
                               text=True, timeout=30)
        self.assertEqual(found.returncode, 0, found.stderr)
        page = found.stdout.strip()
        self.assertEqual(page, os.path.join(manpath, "man1", "kalendar.1"))
        with open(page, encoding="utf-8") as f:
            self.assertRegex(f.read(), r"(?m)^\.TH KALENDAR 1 ")

    def test_metainfo_launches_the_installed_entry(self):
        root = ET.parse(os.path.join(self.share, "metainfo", "kalendar.metainfo.xml")).getroot()
        self.assertEqual(root.get("type"), "desktop-application")
        launchable = root.find("launchable")
        self.assertEqual(launchable.get("type"), "desktop-id")
        self.assertTrue(os.path.isfile(os.path.join(self.share, "applications", launchable.text)))
        self.assertEqual(root.findtext("provides/binary"), self.entry["Exec"])
        description = " ".join(p.text for p in root.findall("description/p"))
        self.assertRegex(description, "[А-Яа-я]{5,}")
        # Nowhere real to point a screenshot at.
        self.assertIsNone(root.find("screenshots"))


if __name__ == "__main__":
    unittest.main()
