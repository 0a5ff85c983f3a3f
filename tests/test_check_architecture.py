"""The architecture check itself: small trees laid out like src/, built for real
with g++ -MD, each with one break; the clean tree passes and each broken one
fails with the rule that names its break, and with no other."""

import concurrent.futures
import json
import os
import re
import subprocess
import sys
import tempfile
import unittest

CHECK = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "scripts", "check-architecture")


def pkg_config(*args):
    return subprocess.run(["pkg-config", *args, "Qt6Core"], capture_output=True, text=True, check=True).stdout.strip()


QT_FLAGS = pkg_config("--cflags").split()
QT_ROOT = pkg_config("--variable=includedir")

# One module of each floor, and a program above them; the platform uses Qt
# on its services floor, the way the real one does.
CLEAN = {
    "src/platform/Dates.h": """#pragma once
int DaysIn(int month);
""",
    "src/platform/Dates.cpp": """#include "platform/Dates.h"
int DaysIn(int month) { return month == 2 ? 28 : 31; }
""",
    "src/platform/Keys.h": """#pragma once
enum TKey { kKeyUp = 1 };
""",
    "src/platform/Colors.h": """#pragma once
enum TColor { kColorRed = 1 };
""",
    "src/platform/services/Metrics.h": """#pragma once
int TextWidth(const char* text);
""",
    "src/platform/services/Metrics.cpp": """#include "platform/services/Metrics.h"
#include <QString>
int TextWidth(const char* text) { return int(QString::fromUtf8(text).size()); }
""",
    "src/platform/services/Bevel.h": """#pragma once
int BevelWidth();
""",
    "src/platform/services/Bevel.cpp": """#include "platform/services/Bevel.h"
int BevelWidth() { return 2; }
""",
    "src/platform/peers/Host.h": """#pragma once
struct THostEvents {
  virtual ~THostEvents() = default;
  virtual void KeyDown(int key) = 0;
};
void HostKey(THostEvents& events, int key);
""",
    "src/platform/peers/Host.cpp": """#include "platform/peers/Host.h"
#include "platform/services/Metrics.h"
void HostKey(THostEvents& events, int key) {
  events.KeyDown(key + TextWidth("x"));
}
""",
    "src/platform/Control.h": """#pragma once
#include "platform/Dates.h"
#include "platform/Keys.h"
int ControlValue();
""",
    "src/platform/Control.cpp": """#include "platform/Control.h"
#include "platform/peers/Host.h"
namespace {
struct TEvents : THostEvents {
  int last = 0;
  void KeyDown(int key) override { last = key; }
};
}  // namespace
int ControlValue() {
  TEvents events;
  HostKey(events, kKeyUp);
  return events.last + DaysIn(2);
}
""",
    "src/platform/Form.h": """#pragma once
#include "platform/Control.h"
int FormValue();
int FormPaintWidth(int depth);
""",
    "src/platform/Form.cpp": """#include "platform/Form.h"
#include "platform/services/Bevel.h"
int FormValue() {
  return ControlValue() * 2 + BevelWidth() + FormPaintWidth(0);
}
""",
    # The form's own sources split over two files: one module, whose halves call each other.
    "src/platform/FormPaint.cpp": """#include "platform/Form.h"
int FormPaintWidth(int depth) { return depth > 0 ? FormValue() : 1; }
""",
    "src/platform/Label.h": """#pragma once
int LabelWidth();
""",
    "src/platform/Label.cpp": """#include "platform/Label.h"
int LabelWidth() {
  return 40;
}
""",
    "src/platform/Edit.h": """#pragma once
int EditWidth();
""",
    "src/platform/Edit.cpp": """#include "platform/Edit.h"
int EditWidth() {
  return 80;
}
""",
    "src/platform/accessibility/Access.h": """#pragma once
#include "platform/Control.h"
int Accessible();
""",
    "src/platform/accessibility/Access.cpp": """#include "platform/accessibility/Access.h"
int Accessible() { return ControlValue(); }
""",
    "src/platform/Application.h": """#pragma once
int Run();
""",
    "src/platform/Application.cpp": """#include "platform/Application.h"
#include "platform/Colors.h"
#include "platform/Form.h"
#include "platform/Label.h"
#include "platform/accessibility/Access.h"
int Run() { return FormValue() + Accessible() + LabelWidth() + kColorRed; }
""",
    "src/Calendar.h": """#pragma once
int CalendarDays();
""",
    "src/Calendar.cpp": """#include "Calendar.h"
#include "platform/Dates.h"
int CalendarDays() {
  return DaysIn(3);
}
""",
    "src/Unit1.h": """#pragma once
#include "Calendar.h"
#include "platform/Edit.h"
#include "platform/Form.h"
int Unit1Value();
""",
    "src/Unit1.cpp": """#include "Unit1.h"
int Unit1Value() { return CalendarDays() + FormValue() + EditWidth(); }
""",
    "src/main.cpp": """#include "Unit1.h"
#include "platform/Application.h"
int main() { return Run() + Unit1Value() == 0; }
""",
}

# Sources by target, as the build lists them.
TARGETS = {
    "kalendar_platform": ["platform/Dates.cpp", "platform/services/Metrics.cpp", "platform/services/Bevel.cpp",
                          "platform/peers/Host.cpp", "platform/Control.cpp", "platform/Form.cpp",
                          "platform/FormPaint.cpp", "platform/Label.cpp", "platform/Edit.cpp",
                          "platform/accessibility/Access.cpp", "platform/Application.cpp"],
    "kalendar_core": ["Calendar.cpp", "Unit1.cpp"],
    "kalendar": ["main.cpp"],
}


def main_with_qt(header="<QString>"):
    return edit("src/main.cpp", "int main() { return Run() + Unit1Value() == 0; }",
                f"#include {header}\n"
                'int main() { return Run() + Unit1Value() + int(QString::fromUtf8("x").size()) == 0; }')


QT_IN_PROGRAM = {"program-opens-qt", "program-qt-flags", "program-needs-qt-symbol"}


def edit(name, old, new):
    """CLEAN's file with one piece replaced; the piece must be there."""
    assert old in CLEAN[name], (name, old)
    return {name: CLEAN[name].replace(old, new, 1)}


def add_include(name, header):
    return {name: f"#include {header}\n" + CLEAN[name]}


# (what, files changed, flags added to the program's own target, links made, rules expected: none to pass)
CASES = [
    # The program and Qt.
    ("Qt through -I", main_with_qt(), ["-I", os.path.join(QT_ROOT, "QtCore"), "-I", QT_ROOT], {}, QT_IN_PROGRAM),
    ("Qt through -idirafter", main_with_qt(), ["-idirafter", os.path.join(QT_ROOT, "QtCore"), "-idirafter", QT_ROOT],
     {}, QT_IN_PROGRAM),
    ("Qt through a symlinked folder named otherwise", main_with_qt(),
     ["-I{build}/vendor/QtCore", "-iquote", "{build}/vendor", "-isystem", "{build}/vendor"], {"build/vendor": QT_ROOT},
     QT_IN_PROGRAM),
    ("a Qt header in lower case", main_with_qt("<qstring.h>"),
     ["-isystem", os.path.join(QT_ROOT, "QtCore"), "-isystem", QT_ROOT], {}, QT_IN_PROGRAM),
    ("a Qt header with its folder", main_with_qt("<qt6/QtCore/QString>"), ["-isystem", QT_ROOT], {}, QT_IN_PROGRAM),
    ("a Qt define", {}, ["-DQT_CORE_LIB"], {}, {"program-qt-flags"}),
    ("a Qt folder searched but not used", {}, ["-idirafter" + os.path.join(QT_ROOT, "QtCore")], {},
     {"program-qt-flags"}),
    ("the system's own folder, which holds Qt's too", {}, ["-isystem", os.path.dirname(QT_ROOT)], {}, set()),
    ("a Qt function declared by hand",
     {"src/main.cpp": 'extern "C" const char* qVersion() noexcept;\nint main() { return qVersion() == nullptr; }\n'},
     [], {}, {"program-needs-qt-symbol"}),
    # The program and the platform's inside.
    ("the program includes a service", add_include("src/Calendar.cpp", '"platform/services/Metrics.h"'), [], {},
     {"program-opens-inside"}),
    ("the program includes a peer", add_include("src/Unit1.h", '"platform/peers/Host.h"'), [], {},
     {"program-opens-inside"}),
    ("the program includes accessibility", add_include("src/Unit1.cpp", '"platform/accessibility/Access.h"'), [], {},
     {"program-opens-inside"}),
    ("the program calls a service by a declaration",
     edit("src/Calendar.cpp", "  return DaysIn(3);",
          '  int TextWidth(const char* text);\n  return DaysIn(3) + TextWidth("x");'),
     [], {},
     {"program-needs-inside-symbol"}),
    # The platform and the program.
    ("the platform includes the program through ..", add_include("src/platform/Form.cpp", '"platform/../Calendar.h"'),
     [], {}, {"platform-opens-program"}),
    ("the platform calls the program by a declaration",
     edit("src/platform/Label.cpp", "return 40;", "int CalendarDays();\n  return CalendarDays();"), [], {},
     {"platform-needs-program-symbol"}),
    # A public header the program does not include yet, and Qt.
    ("a public header includes Qt", add_include("src/platform/Colors.h", "<QString>"), [], {}, {"public-opens-qt"}),
    ("a public header includes Qt in lower case", add_include("src/platform/Colors.h", "<qstring.h>"), [], {},
     {"public-opens-qt"}),
    ("a public header includes Qt with its folder", add_include("src/platform/Colors.h", "<QtCore/QString>"), [], {},
     {"public-opens-qt"}),
    ("a public header includes a peer", add_include("src/platform/Label.h", '"platform/peers/Host.h"'), [], {},
     {"public-opens-inside"}),
    # Floors.
    ("a control includes accessibility", add_include("src/platform/Form.cpp", '"platform/accessibility/Access.h"'), [],
     {}, {"control-opens-accessibility"}),
    ("a control calls accessibility by a declaration",
     edit("src/platform/Form.cpp", "  return ControlValue()",
          "  int Accessible();\n  return Accessible() + ControlValue()"),
     [], {},
     {"control-needs-accessibility-symbol"}),
    ("a base value includes a service", add_include("src/platform/Dates.cpp", '"platform/services/Bevel.h"'), [], {},
     {"floor-upward"}),
    ("a header-only base value includes a control", add_include("src/platform/Colors.h", '"platform/Form.h"'), [], {},
     {"floor-upward"}),
    ("a service includes a peer", add_include("src/platform/services/Bevel.cpp", '"platform/peers/Host.h"'), [], {},
     {"floor-upward"}),
    ("a peer includes a control", add_include("src/platform/peers/Host.cpp", '"platform/Label.h"'), [], {},
     {"floor-upward"}),
    ("a control includes the application", add_include("src/platform/Edit.cpp", '"platform/Application.h"'), [], {},
     {"floor-upward"}),
    ("a base value calls a service by a declaration",
     edit("src/platform/Dates.cpp", "return month == 2 ? 28 : 31;", "int BevelWidth();\n  return BevelWidth();"),
     [], {},
     {"floor-upward-symbol"}),
    ("a control calls the application by a declaration",
     edit("src/platform/Edit.cpp", "return 80;", "int Run();\n  return Run();"), [], {}, {"floor-upward-symbol"}),
    ("a peer calls up into a control by a declaration",
     edit("src/platform/peers/Host.cpp", 'events.KeyDown(key + TextWidth("x"));',
          'int LabelWidth();\n  events.KeyDown(key + TextWidth("x") + LabelWidth());'), [], {},
     {"floor-upward-symbol"}),
    ("a peer calls its control back by a declaration, a circle",
     edit("src/platform/peers/Host.cpp", 'events.KeyDown(key + TextWidth("x"));',
          'int ControlValue();\n  events.KeyDown(key + TextWidth("x") + ControlValue());'), [], {},
     {"floor-upward-symbol", "module-circle-symbol"}),
    # Circles.
    ("two controls include each other", add_include("src/platform/Control.h", '"platform/Form.h"'), [], {},
     {"module-circle"}),
    ("two program modules include each other", add_include("src/Calendar.h", '"Unit1.h"'), [], {}, {"module-circle"}),
    ("two controls call each other by a declaration",
     edit("src/platform/Control.cpp", "  return events.last + DaysIn(2);",
          "  int FormValue();\n  return events.last + DaysIn(2) + FormValue();"), [], {}, {"module-circle-symbol"}),
    # What the check reads.
    ("a dependency file missing", {"build/src/CMakeFiles/kalendar_core.dir/Unit1.cpp.o.d": None}, [], {},
     {"incomplete-build"}),
]


def build(root, files, program_flags, links):
    """Writes the tree, compiles it as the build does and writes its compile database."""
    build_dir = os.path.join(root, "build")
    for name, text in CLEAN.items():
        os.makedirs(os.path.dirname(os.path.join(root, name)), exist_ok=True)
        with open(os.path.join(root, name), "w", encoding="utf-8") as f:
            f.write(files.get(name) or text)
    os.makedirs(os.path.join(build_dir, "include"))
    # The platform is reached as "platform/..." through a folder holding only a link to it.
    os.symlink(os.path.join(root, "src", "platform"), os.path.join(build_dir, "include", "platform"))
    for name, target in links.items():
        os.symlink(target, os.path.join(root, name))
    program = ["-I" + os.path.join(root, "src"), "-I" + os.path.join(build_dir, "include")]
    platform = ["-DQT_CORE_LIB", "-I" + os.path.join(build_dir, "include")] + [
        "-isystem" + f[2:] if f.startswith("-I") else f for f in QT_FLAGS]
    entries = []
    for target, sources in TARGETS.items():
        in_platform = target == "kalendar_platform"
        directory = os.path.join(build_dir, "src", "platform" if in_platform else "")
        flags = platform if in_platform else program + (
            [f.replace("{build}", build_dir) for f in program_flags] if target == "kalendar" else [])
        for source in sources:
            path = os.path.join(root, "src", source)
            output = os.path.join("CMakeFiles", f"{target}.dir", os.path.relpath(path, os.path.join(
                root, "src", "platform" if in_platform else "")) + ".o")
            os.makedirs(os.path.join(directory, os.path.dirname(output)), exist_ok=True)
            # The dependency file beside the object, named as CMake names it.
            args = ["g++", "-std=c++20", "-O0", "-fPIC", *flags, "-MD", "-MT", output, "-MF", output + ".d",
                    "-o", output, "-c", path]
            entries.append({"directory": directory, "arguments": args, "file": path})
    with open(os.path.join(build_dir, "compile_commands.json"), "w", encoding="utf-8") as f:
        json.dump(entries, f)

    def compile_one(entry):
        return subprocess.run(entry["arguments"], cwd=entry["directory"], capture_output=True, text=True)

    with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
        for result in pool.map(compile_one, entries):
            if result.returncode != 0:
                raise AssertionError("the tree does not compile:\n" + result.stderr)
    for name, text in files.items():
        if text is None:
            os.remove(os.path.join(root, name))
    return build_dir


def check(root, build_dir):
    result = subprocess.run([sys.executable, CHECK, "--source-root", root, build_dir], capture_output=True,
                            text=True, timeout=60)
    rules = set(re.findall(r": ([a-z]+(?:-[a-z]+)+): ", result.stdout))
    return result.returncode, rules, result.stdout + result.stderr


def build_and_check(case):
    what, files, flags, links, _ = case
    with tempfile.TemporaryDirectory() as root:
        try:
            build_dir = build(root, files, flags, links)
        except AssertionError as error:
            raise AssertionError(f"{what}: {error}") from None
        return check(root, build_dir)


class CheckArchitectureTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        with concurrent.futures.ThreadPoolExecutor(max_workers=3) as pool:
            cls.clean = pool.submit(build_and_check, ("clean", {}, [], {}, set()))
            cls.results = dict(zip((c[0] for c in CASES), pool.map(build_and_check, CASES)))
            cls.clean = cls.clean.result()

    def test_clean_tree_passes(self):
        code, rules, output = self.clean
        self.assertEqual((code, rules), (0, set()), output)

    def test_each_break_is_named_by_its_rule(self):
        for what, _, _, _, expected in CASES:
            with self.subTest(what):
                code, rules, output = self.results[what]
                self.assertEqual((code, rules), (1 if expected else 0, expected), output)

    def test_findings_name_the_file_and_what_it_opened(self):
        _, _, output = self.results["the platform includes the program through .."]
        self.assertIn("src/platform/Form.cpp: platform-opens-program: src/Calendar.h", output)
        _, _, output = self.results["Qt through a symlinked folder named otherwise"]
        self.assertIn(f"src/main.cpp: program-qt-flags: -I {os.path.realpath(QT_ROOT)}/QtCore\n", output)
        self.assertRegex(output, r"program-needs-qt-symbol: .*QString::fromUtf8")
        _, _, output = self.results["two controls call each other by a declaration"]
        self.assertRegex(output, r"platform/Control -> platform/Form -> platform/Control: module-circle-symbol: "
                                 r"\S+Control\.cpp\.o needs FormValue\(\); \S+Form\.cpp\.o needs ControlValue\(\)")


if __name__ == "__main__":
    unittest.main()
