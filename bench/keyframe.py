#!/usr/bin/env python3
"""Key press to frame: ours, the stock calendar window and a floor, under Xvfb.

All the windows run at once in one private X server, in the start-up runs'
environment with today pinned: ours, the stock window three times over (the
focus at start on its calendar, its tab strip or its year field, so that no
case has to move the focus in it) and the floor. bench/keyframe times each
press from outside (XTest in, XDamage out). One round visits every case
once, in an order rotated from round to round, with the given number of
presses each; an optional warm-up round before them is not counted.

    keyframe.py --keyframe BUILD/bench/keyframe --kalendar BUILD/kalendar \
        --stock BUILD/bench/peer_qt_calendar --floor BUILD/bench/peer_qt_floor \
        --out keyframe.json [--plot keyframe.png] [--rounds 8] [--presses 40]

Writes every figure, the medians and quartiles of each case and its ratios
to the floor and to the stock window's matching change as JSON, and a plot
of the distributions when matplotlib is there.
"""

import argparse
import datetime
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "tests", "e2e"))
import startup  # noqa: E402  (the same X server and environment)
from harness import FAKETIME_LIB, forget_fixed_clock  # noqa: E402  (the end-to-end tests' fixed clock)

# Our window's focus chain, from the tab strip, which has the focus at start.
FOCUS_CHAIN = ["tabs", "grid", "year", "weekday"]


class Case:
    def __init__(self, name, label, program, keys, focus=None, prepare=(), stock=None):
        self.name, self.label, self.program, self.keys = name, label, program, keys
        self.focus, self.prepare, self.stock = focus, list(prepare), stock


# Today in every window: mid-month, mid-week, mid-year, so that every step
# below exists both ways (on the 31st a step to a shorter month is refused
# with an error box, on 29 February every year step is refused, and the
# grid steps only within a week's row).
TODAY = datetime.date(2024, 6, 12)


def cases():
    # Typed over the last digit: 2024 -> (202) -> 2023 -> (202) -> 2024.
    digit = ["BackSpace 3", "BackSpace 4"]
    return [
        Case("kalendar_day", "ours: day, in the grid", "kalendar", ["Left", "Right"], focus="grid",
             stock="stock_day"),
        Case("kalendar_month", "ours: month, on the tab strip", "kalendar", ["Left", "Right"], focus="tabs",
             stock="stock_month_tabs"),
        Case("kalendar_year_step", "ours: year step, in the year field", "kalendar", ["Down", "Up"],
             focus="year", stock="stock_year_step"),
        Case("kalendar_year_digit", "ours: typed year digit", "kalendar", digit, focus="year", prepare=["End"],
             stock="stock_year_digit"),
        Case("stock_day", "stock: day, in the calendar", "stock", ["Left", "Right"]),
        Case("stock_month_tabs", "stock: month, on the tab strip", "stock_tabs", ["Left", "Right"]),
        Case("stock_year_step", "stock: year step, in the year field", "stock_year", ["Down", "Up"]),
        Case("stock_year_digit", "stock: typed year digit", "stock_year", digit, prepare=["End"]),
        Case("stock_month", "stock: month, the calendar's own step", "stock", ["Page_Down", "Page_Up"]),
        Case("floor", "floor: a label's number", "floor", ["Right", "Left"]),
    ]


def environment(tmp, display):
    """The start-up runs' environment, with today pinned to TODAY."""
    env = startup.base_environment(tmp, display)
    # The fixed clock leaves the monotonic one alone, which event loops and
    # timers read.
    env.update(LD_PRELOAD=FAKETIME_LIB, FAKETIME=TODAY.strftime("@%Y-%m-%d 12:00:00"), FAKETIME_DONT_RESET="1",
               FAKETIME_DONT_FAKE_MONOTONIC="1")
    return env


class Driver:
    def __init__(self, args, display, processes, logs):
        self.args, self.display, self.processes, self.logs = args, display, processes, logs
        self.focus = "tabs"

    def keyframe(self, program, options, what):
        cmd = [self.args.keyframe, "--display", self.display, "--pid", str(self.processes[program].pid),
               "--title", startup.TITLE, "--quiet", str(self.args.quiet), "--timeout", str(self.args.timeout)]
        done = subprocess.run(cmd + options, capture_output=True, text=True)
        if done.returncode != 0:
            ended = ""
            for name, p in self.processes.items():
                if p.poll() is not None:
                    with open(os.path.join(self.logs, name + ".log"), errors="replace") as log:
                        ended += "; %s ended (%d): %s" % (name, p.returncode, log.read().strip()[-300:])
            raise RuntimeError("%s: keyframe exit %d: %s%s" % (what, done.returncode,
                                                               done.stderr.strip()[-500:], ended))
        return done.stdout

    def settle(self):
        """Waits until every window is up: a program takes the focus as its
        window comes up, and would take it from the one being timed."""
        for program in self.processes:
            self.keyframe(program, ["--presses", "0"], program + " settling")

    def press(self, case, presses, shot=None):
        prepare = list(case.prepare)
        if case.focus:
            tabs = (FOCUS_CHAIN.index(case.focus) - FOCUS_CHAIN.index(self.focus)) % len(FOCUS_CHAIN)
            prepare = ["Tab"] * tabs + prepare
        options = ["--keys", ",".join(case.keys), "--presses", str(presses)]
        if prepare:
            options += ["--prepare", ",".join(prepare)]
        if shot:
            options += ["--shot", shot]
        out = self.keyframe(case.program, options, case.name)
        if case.focus:
            self.focus = case.focus
        figures = [int(line) for line in out.split()]
        if len(figures) != presses:
            raise RuntimeError("%s: %d figures for %d presses" % (case.name, len(figures), presses))
        return figures


def quartiles(values):
    if len(values) < 2:
        return values[0], values[0]
    q = statistics.quantiles(values, n=4, method="inclusive")
    return q[0], q[2]


def summarise(cases, samples):
    out = []
    for c in cases:
        rounds = samples[c.name]
        pooled = [v for r in rounds for v in r]
        q1, q3 = quartiles(pooled)
        out.append({"name": c.name, "label": c.label, "program": c.program, "keys": c.keys,
                    "prepare": c.prepare, "focus": c.focus, "stock": c.stock,
                    "samples_us": rounds, "median_us": statistics.median(pooled), "q1_us": q1, "q3_us": q3,
                    "min_us": min(pooled), "max_us": max(pooled),
                    "round_medians_us": [statistics.median(r) for r in rounds]})
    by_name = {c["name"]: c for c in out}
    floor = by_name.get("floor")
    for c in out:
        c["ratio_to_floor"] = c["median_us"] / floor["median_us"] if floor else None
        stock = by_name.get(c["stock"]) if c["stock"] else None
        c["ratio_to_stock"] = c["median_us"] / stock["median_us"] if stock else None
    return out


def plot(result, path):
    try:
        import matplotlib
        matplotlib.use("Agg")
        import matplotlib.pyplot as plt
    except ImportError:
        return False
    cases = result["cases"]
    data = [[v / 1000.0 for r in c["samples_us"] for v in r] for c in cases]
    fig, ax = plt.subplots(figsize=(8, 0.55 * len(cases) + 1.3))
    ax.boxplot(data, vert=False, labels=[c["label"] for c in cases], showfliers=False, whis=(5, 95),
               medianprops={"color": "black"})
    for i, c in enumerate(cases, start=1):
        # Each round in its own colour, spread a little, to show how rounds differ.
        for r, round_values in enumerate(c["samples_us"]):
            ys = [i - 0.25 + 0.5 * (r + 0.5) / len(c["samples_us"])] * len(round_values)
            ax.scatter([v / 1000.0 for v in round_values], ys, s=4, alpha=0.5, color="C%d" % (r % 10))
    ax.set_xlim(0, max(max(d) for d in data) * 1.05)
    ax.set_xlabel("key press to frame, ms")
    ax.set_title("box: quartiles and median; whiskers: 5th to 95th percentile; dots: presses, by round",
                 fontsize="small")
    ax.invert_yaxis()
    ax.grid(axis="x", alpha=0.3)
    fig.tight_layout()
    fig.savefig(path, dpi=100)
    plt.close(fig)
    return True


def stop(processes):
    for p in processes.values():
        if p.poll() is None:
            p.terminate()
    for p in processes.values():
        try:
            p.wait(timeout=10)
        except subprocess.TimeoutExpired:
            p.kill()
            p.wait()
        forget_fixed_clock(p.pid)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--keyframe", required=True)
    ap.add_argument("--kalendar", required=True)
    ap.add_argument("--stock", required=True)
    ap.add_argument("--floor", required=True)
    ap.add_argument("--rounds", type=int, default=8)
    ap.add_argument("--presses", type=int, default=40, help="timed presses per case and round")
    ap.add_argument("--warmup", type=int, default=4, help="presses per case in an uncounted first round; 0: none")
    ap.add_argument("--quiet", type=int, default=50, help="ms without drawing before each press")
    ap.add_argument("--timeout", type=int, default=10000)
    ap.add_argument("--shots", help="folder for a screenshot of each case after its first press")
    ap.add_argument("--plot")
    ap.add_argument("--out", required=True)
    args = ap.parse_args()
    if args.rounds < 1 or args.presses < 1:
        ap.error("at least one round of one press")

    tmp = tempfile.mkdtemp(prefix="kalendar-keyframe-")
    xvfb, display = startup.start_xvfb(tmp)
    processes = {}
    try:
        env = environment(tmp, display)
        all_cases = cases()
        logs = os.path.join(tmp, "logs")
        os.makedirs(logs)
        commands = {"kalendar": [os.path.abspath(args.kalendar)],
                    "stock": [os.path.abspath(args.stock), "--focus", "calendar"],
                    "stock_tabs": [os.path.abspath(args.stock)],
                    "stock_year": [os.path.abspath(args.stock), "--focus", "year"],
                    "floor": [os.path.abspath(args.floor)]}
        for name, cmd in commands.items():
            log = open(os.path.join(logs, name + ".log"), "wb")
            processes[name] = subprocess.Popen(cmd, env=env, stdin=subprocess.DEVNULL, stdout=log, stderr=log)
        driver = Driver(args, display, processes, logs)
        driver.settle()
        load_before = os.getloadavg()

        if args.warmup > 0:
            for c in all_cases:
                driver.press(c, args.warmup)
            print("key to frame: warm-up done", file=sys.stderr, flush=True)
        samples = {c.name: [] for c in all_cases}
        if args.shots:
            os.makedirs(args.shots, exist_ok=True)
        for r in range(args.rounds):
            shift = r % len(all_cases)
            for c in all_cases[shift:] + all_cases[:shift]:
                shot = os.path.join(args.shots, c.name + ".ppm") if args.shots and r == 0 else None
                samples[c.name].append(driver.press(c, args.presses, shot))
            print("key to frame: round %d/%d done" % (r + 1, args.rounds), file=sys.stderr, flush=True)
        load_after = os.getloadavg()
    finally:
        stop(processes)
        xvfb.terminate()
        xvfb.wait()
        shutil.rmtree(tmp, ignore_errors=True)

    result = {"rounds": args.rounds, "presses": args.presses, "warmup_presses": args.warmup,
              "quiet_ms": args.quiet, "date": TODAY.isoformat(),
              "display_env": {k: v for k, v in env.items() if k != "PATH"},
              "load_avg": {"before": load_before, "after": load_after},
              "cases": summarise(all_cases, samples),
              "finished": time.strftime("%Y-%m-%d %H:%M:%S %z")}
    if args.plot:
        result["plot"] = args.plot if plot(result, args.plot) else None
    with open(args.out, "w") as f:
        json.dump(result, f, indent=1)


if __name__ == "__main__":
    main()
