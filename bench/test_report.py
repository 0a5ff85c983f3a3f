"""The report's verdicts on the targets, from small results of one run: each
target is met at its limit, missed just past it, and left not measured when
its part of the run is missing."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import report  # noqa: E402

MIB = 1024.0


def startup(ours_kb=28000, ours_peak_kb=None, settled_kb=28000, bare_kb=28000):
    """Start-up results of one round, resident figures in KiB; ours like
    the bare window's unless given."""
    def sample(rss, hwm, settled):
        return [{"rss_kb": rss, "hwm_kb": hwm, "settled_rss_kb": settled, "settled_hwm_kb": settled}]
    return {"samples": {"kalendar": sample(ours_kb, ours_peak_kb or ours_kb, settled_kb),
                        "qt_bare": sample(bare_kb, bare_kb, bare_kb)}}


def instructions(ours, bare):
    return {"programs": ["kalendar", "qt_bare"], "median": {"kalendar": ours, "qt_bare": bare}}


def keys(floor=80e3, day=150e3, month=600e3, year=700e3):
    cases = [("floor", floor), ("kalendar_day", day), ("kalendar_month", month), ("kalendar_year_step", year)]
    return {"floor": "floor", "cases": [{"name": n, "per_press": v} for n, v in cases]}


def keyframe(floor=1000, **times):
    """Medians in us; ours and the stock window's matching step."""
    figures = {"day": (1100, 1500), "month": (1200, 3000), "year_step": (1200, 2800), "year_digit": (1300, 2600)}
    cases = [{"name": "floor", "median_us": floor, "stock": None}]
    for step, (ours, stock) in figures.items():
        ours, stock = times.get(step, (ours, stock))
        cases += [{"name": "kalendar_" + step, "median_us": ours, "stock": "stock_" + step},
                  {"name": "stock_" + step, "median_us": stock, "stock": None}]
    return {"cases": cases}


def verdicts(startup_result=None, instructions_result=None, keys_result=None, keyframe_result=None):
    rows = report.target_rows(startup_result or startup(), instructions_result, keys_result, keyframe_result)
    return {row["target"]: row["met"] for row in rows}


def verdict(rows, start):
    found = [met for target, met in rows.items() if target.startswith(start)]
    assert len(found) == 1, (start, list(rows))
    return found[0]


class Targets(unittest.TestCase):
    def test_every_target_stands_in_the_table_even_unmeasured(self):
        rows = verdicts()
        self.assertEqual(len(rows), 10)
        for target, met in rows.items():
            if not target.startswith("Resident memory"):
                self.assertIsNone(met, target)

    def test_start_up_instructions(self):
        for ours, met in ((110e6, True), (110.1e6, False)):
            with self.subTest(ours=ours):
                self.assertIs(verdict(verdicts(instructions_result=instructions(ours, 100e6)),
                                      "Start-up: instructions"), met)

    def test_memory_counts_resident_and_peak_at_frame_and_settled(self):
        allowance = int(1.25 * MIB)
        cases = [
            ("at the limit", startup(28000 + allowance, settled_kb=28000 + allowance), True, True),
            ("resident past it", startup(28001 + allowance), False, True),
            ("only the peak past it", startup(28000, ours_peak_kb=28001 + allowance), False, True),
            ("only settled past it", startup(28000, settled_kb=28001 + allowance), True, False),
        ]
        for name, result, at_frame, settled in cases:
            with self.subTest(name):
                rows = verdicts(startup_result=result)
                self.assertIs(verdict(rows, "Resident memory at the first frame"), at_frame)
                self.assertIs(verdict(rows, "Resident memory settled"), settled)

    def test_key_instructions(self):
        cases = [
            ("all at their limits", keys(floor=200e3 / 2.4, day=200e3, month=650e3, year=725e3),
             (True, True, True)),
            ("each just past", keys(floor=200e3 / 2.4, day=200.1e3, month=650.1e3, year=725.1e3),
             (False, False, False)),
            ("day under 200 k but over 2.4 x the floor", keys(floor=80e3, day=193e3), (False, True, True)),
        ]
        for name, result, expected in cases:
            with self.subTest(name):
                rows = verdicts(keys_result=result)
                self.assertEqual(tuple(verdict(rows, "Key, instructions a press: " + step)
                                       for step in ("day", "month", "year step")), expected)

    def test_key_to_frame(self):
        steps = ("day", "month", "year step", "typed year digit")
        cases = [
            ("each no slower than stock, day within the floor's limit", keyframe(), (True, True, True, True)),
            ("as fast as stock", keyframe(floor=1300, day=(1400, 1400), month=(3000, 3000)), (True, True, True, True)),
            ("day faster than stock but past 1.15 x the floor", keyframe(day=(1160, 1500)),
             (False, True, True, True)),
            ("slower than stock", keyframe(month=(3100, 3000), year_step=(2900, 2800), year_digit=(2700, 2600)),
             (True, False, False, False)),
        ]
        for name, result, expected in cases:
            with self.subTest(name):
                rows = verdicts(keyframe_result=result)
                self.assertEqual(tuple(verdict(rows, "Key to frame: " + step) for step in steps), expected)


if __name__ == "__main__":
    unittest.main()
