"""Where bench/startup-instructions puts one program's excess over another,
on two small call trees written as callgrind_annotate prints them."""

import importlib.machinery
import importlib.util
import os
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
loader = importlib.machinery.SourceFileLoader("startup_instructions", os.path.join(HERE, "startup-instructions"))
spec = importlib.util.spec_from_loader(loader.name, loader)
instructions = importlib.util.module_from_spec(spec)
loader.exec_module(instructions)

K = 1000


def caller_tree(functions):
    """callgrind_annotate --inclusive=yes --tree=caller output for
    [(entry as printed, inclusive cost, [(caller as printed, cost, calls)])]."""
    lines = ["-" * 80, "Ir                   file:function", "-" * 80, ""]
    total = max(cost for _, cost, _ in functions)
    for entry, cost, callers in functions:
        for caller, edge, calls in callers:
            lines.append("%s (%5.2f%%)  < %s (%dx)" % (f"{edge:,}", 100.0 * edge / total, caller, calls))
        lines.append("%s (%5.2f%%)  *  %s" % (f"{cost:,}", 100.0 * cost / total, entry))
        lines.append("")
    return "\n".join(lines)


# Both start the same way and both pay fontconfig's start once: ours while
# starting its application (whose code is partly inlined from a header),
# the bare window on its first text. Ours also decodes an icon.
OURS = caller_tree([
    ("???:entry [/lib/ld.so]", 1700 * K, []),
    ("???:link [/lib/ld.so]", 700 * K, [("???:entry", 700 * K, 1)]),
    ("/src/main.cpp:main [/bin/ours]", 990 * K, [("???:entry", 990 * K, 1)]),
    ("/src/Program.cpp:Start() [/bin/ours]", 700 * K, [("/src/main.cpp:main", 700 * K, 1)]),
    ("/usr/include/memory.h:Start()", 650 * K, []),
    ("???:FcInit [/lib/libfontconfig.so]", 600 * K, [("/usr/include/memory.h:Start()", 600 * K, 1)]),
    ("???:parseConfig [/lib/libfontconfig.so]", 590 * K, [("???:FcInit", 590 * K, 1)]),
    ("???:readFile [/lib/libfontconfig.so]", 300 * K, [("???:parseConfig", 300 * K, 3)]),
    ("/src/Icon.cpp:Icon() [/bin/ours]", 150 * K, [("/src/main.cpp:main", 150 * K, 1)]),
    ("???:paint [/lib/libgui.so]", 140 * K, [("/src/main.cpp:main", 140 * K, 1)]),
    ("???:drawText [/lib/libgui.so]", 100 * K, [("???:paint", 100 * K, 1)]),
])
BARE = caller_tree([
    ("???:entry [/lib/ld.so]", 1550 * K, []),
    ("???:link [/lib/ld.so]", 700 * K, [("???:entry", 700 * K, 1)]),
    ("/bench/bare.cpp:main [/bin/bare]", 840 * K, [("???:entry", 840 * K, 1)]),
    ("???:paint [/lib/libgui.so]", 830 * K, [("/bench/bare.cpp:main", 830 * K, 1)]),
    ("???:drawText [/lib/libgui.so]", 820 * K, [("???:paint", 820 * K, 1)]),
    ("???:FcInit [/lib/libfontconfig.so]", 600 * K, [("???:drawText", 600 * K, 1)]),
    ("???:parseConfig [/lib/libfontconfig.so]", 590 * K, [("???:FcInit", 590 * K, 1)]),
    ("???:readFile [/lib/libfontconfig.so]", 280 * K, [("???:parseConfig", 280 * K, 3)]),
])


class ExcessTest(unittest.TestCase):
    def setUp(self):
        self.higher, self.lower = instructions.excess(instructions.Profile(OURS), instructions.Profile(BARE), 15)
        self.difference = {r["function"]: r["difference"] for r in self.higher + self.lower}

    def test_work_done_once_by_both_is_not_charged_to_its_caller(self):
        # Start's own 100 K, not the 700 K of fontconfig's start below it;
        # the bare window's text is dearer by its own 120 K, not by 720 K.
        self.assertEqual(self.difference.get("Start()"), 100 * K)
        self.assertEqual(self.difference.get("drawText"), -120 * K)
        self.assertIn("drawText", [r["function"] for r in self.lower])

    def test_work_only_one_program_does_is_charged_whole(self):
        self.assertEqual(self.higher[0]["function"], "Icon()")
        self.assertEqual(self.higher[0]["difference"], 150 * K)
        self.assertEqual(self.higher[0]["ours"], 150 * K)
        self.assertEqual(self.higher[0]["peer"], 0)

    def test_the_shared_work_itself_and_what_runs_inside_it_are_not_listed(self):
        for name in ("FcInit", "parseConfig", "readFile", "link", "entry"):
            self.assertNotIn(name, self.difference)

    def test_a_caller_that_hands_its_difference_to_one_callee_is_shown_as_it(self):
        # paint is cheaper in ours by 90 K, all of it in drawText.
        self.assertNotIn("paint", self.difference)

    def test_an_inlined_part_does_not_count_the_function_twice(self):
        profile = instructions.Profile(OURS)
        self.assertEqual(profile.cost["Start()"], 700 * K)
        self.assertEqual(profile.calls("FcInit"), 1)
        self.assertEqual(profile.chain("parseConfig"), ["FcInit", "Start()", "main", "entry"])


if __name__ == "__main__":
    unittest.main(verbosity=2)
