#!/usr/bin/env python3
"""Writes the performance report from the results of one benchmark run.

    report.py --startup startup.json --interaction interaction.json \
        --datemodel datemodel.json --out docs/performance.md [--plot FILE.png] \
        [--instructions instructions.json] [--keyframe keyframe.json] \
        [--key-instructions key-instructions.json] [--notes bench/notes.md]

Every figure compared is a ratio to a peer measured in the same run.
"""

import argparse
import datetime
import json
import os
import platform
import re
import statistics
import subprocess

NAMES = {
    "kalendar": "kalendar (ours)",
    "qt_bare": "bare Qt Widgets window",
    "qt_calendar": "Qt stock calendar + same controls",
    "gtk3_calendar": "GTK 3 calendar window",
    "gtk4_calendar": "GTK 4 calendar window",
}

MIB = 1024.0


def run(cmd):
    try:
        return subprocess.run(cmd, capture_output=True, text=True, check=True).stdout.strip()
    except (OSError, subprocess.CalledProcessError):
        return ""


def package_version(name):
    return run(["dpkg-query", "-W", "-f=${Version}", name]) or "?"


def machine():
    cpu = "?"
    for line in run(["lscpu"]).splitlines():
        if line.startswith("Model name:"):
            cpu = line.split(":", 1)[1].strip()
    mem = "?"
    with open("/proc/meminfo") as f:
        for line in f:
            if line.startswith("MemTotal:"):
                mem = "%.1f GiB" % (int(line.split()[1]) / MIB / MIB)
    debian = "?"
    if os.path.exists("/etc/debian_version"):
        debian = open("/etc/debian_version").read().strip()
    return [
        ("CPU", "%s, %d cores" % (cpu, os.cpu_count() or 0)),
        ("Memory", mem),
        ("System", "Debian %s, Linux %s" % (debian, platform.release())),
        ("Qt", package_version("libqt6widgets6")),
        ("GTK", "3: %s, 4: %s" % (package_version("libgtk-3-0"), package_version("libgtk-4-1"))),
        ("Compiler", (run(["c++", "--version"]).splitlines() or ["?"])[0]),
        ("X server", "Xvfb %s, 1280x1024x24, -noreset" % package_version("xvfb")),
    ]


def ms(us):
    return "%.1f" % (us / 1000.0)


def mib(kb):
    return "%.1f" % (kb / MIB)


def median_of(samples, key):
    return statistics.median(s[key] for s in samples)


def table(header, rows):
    lines = ["| " + " | ".join(header) + " |", "|" + "|".join("---" for _ in header) + "|"]
    lines += ["| " + " | ".join(str(c) for c in row) + " |" for row in rows]
    return "\n".join(lines)


def gbench(path):
    """Median real time (us) and counters of every benchmark, by short name."""
    with open(path) as f:
        data = json.load(f)
    scale = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}
    found = {}
    singles = {}
    for b in data["benchmarks"]:
        if b.get("error_occurred"):
            raise SystemExit("%s: %s failed: %s" % (path, b["name"], b.get("error_message")))
        name = re.sub(r"^BM_", "", b.get("run_name", b["name"]))
        if b.get("run_type") == "aggregate":
            if b.get("aggregate_name") == "median":
                found[name] = dict(b, us=b["real_time"] * scale[b["time_unit"]])
        else:
            singles.setdefault(name, []).append(dict(b, us=b["real_time"] * scale[b["time_unit"]]))
    for name, runs in singles.items():
        if name not in found:  # a run without repetitions
            found[name] = runs[0]
        found[name]["repetitions"] = len(runs)
    return found, data["context"]


def verdict(ok):
    return "**met**" if ok else "**not met**"


def startup_section(result, plot):
    samples = result["samples"]
    programs = [p for p in result["programs"] if p in samples]
    bare = median_of(samples["qt_bare"], "startup_us")
    rows = []
    for p in programs:
        s = samples[p]
        times = [x["startup_us"] for x in s]
        warm = result["warmup"].get(p, {}).get("startup_us")
        cpu = [x["cpu_us"] for x in s if x.get("cpu_us", -1) >= 0]
        rows.append([NAMES.get(p, p), len(s), ms(min(times)), ms(statistics.median(times)), ms(max(times)),
                     "%.2f" % (statistics.median(times) / bare), ms(statistics.median(cpu)) if cpu else "-",
                     ms(warm) if warm else "-"])
    out = ["## Start-up to first frame",
           "",
           "From the fork of the program to the first damage after which its main window is no longer "
           "one flat colour, seen from outside by `bench/startwatch` (X events only: map and damage "
           "notifications). %d interleaved rounds, the order rotated each round; one warm-up round "
           "before them is not counted and is shown apart. Times in ms; CPU is the time the program's "
           "threads ran until then (from /proc/PID/task/*/schedstat), which other load on the machine "
           "disturbs less than the elapsed time." % len(samples[programs[0]]),
           "",
           table(["program", "runs", "min", "median", "max", "median / bare Qt", "CPU, median", "warm-up run"],
                 rows),
           ""]
    if plot:
        out += ["![start-up distributions](%s)" % os.path.basename(plot), ""]

    rows = []
    for p in programs:
        s = samples[p]
        rows.append([NAMES.get(p, p),
                     mib(median_of(s, "hwm_kb")), mib(median_of(s, "rss_kb")),
                     mib(median_of(s, "settled_hwm_kb")), mib(median_of(s, "settled_rss_kb")),
                     mib(median_of(s, "private_kb")), mib(median_of(s, "settled_private_kb")),
                     mib(median_of(s, "private_dirty_kb")), mib(median_of(s, "pss_kb")),
                     "%+.1f" % ((median_of(s, "settled_rss_kb") - median_of(samples["qt_bare"], "settled_rss_kb"))
                                / MIB)])
    out += ["### Memory",
            "",
            "Medians in MiB, read from `/proc/PID/status` and `/proc/PID/smaps_rollup` at the first frame "
            "and again after %d ms left alone. Peak is VmHWM, resident is VmRSS; private is "
            "Private_Clean + Private_Dirty (pages no other process maps: fair across toolkits, though "
            "the clean part shrinks whenever another process on the machine maps the same library), "
            "private dirty alone does not depend on other processes, PSS shares each page among its users."
            % result["settle_ms"],
            "",
            table(["program", "peak at frame", "resident at frame", "peak settled", "resident settled",
                   "private at frame", "private settled", "private dirty", "PSS", "resident settled - bare Qt"],
                  rows),
            ""]

    if "a11y_samples" in result:
        a = result["a11y_samples"]
        rows = []
        abare = median_of(a["qt_bare"], "startup_us")
        for p in programs:
            if p in a:
                rows.append([NAMES.get(p, p), len(a[p]), ms(median_of(a[p], "startup_us")),
                             "%.2f" % (median_of(a[p], "startup_us") / abare),
                             ms(median_of(a[p], "startup_us") - median_of(samples[p], "startup_us")),
                             mib(median_of(a[p], "settled_rss_kb"))])
        out += ["### With a session bus and the accessibility bridge",
                "",
                "Measured apart from the timed runs above: a private D-Bus session bus, on which the "
                "accessibility bus starts on demand (the GTK programs of the warm-up round start it), "
                "GTK's bridge left on, Qt's forced on (`QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1`, as when a "
                "screen reader runs).",
                "",
                table(["program", "runs", "median ms", "median / bare Qt", "cost of the bridge, ms",
                       "resident settled MiB"], rows),
                ""]
    return out


def short_name(name):
    """A function's name with its long parameter lists elided, for a table."""
    out, depth, start = [], 0, 0
    for i, ch in enumerate(name):
        if ch == "(":
            if depth == 0:
                start = i
                out.append(ch)
            depth += 1
        elif ch == ")" and depth:
            depth -= 1
            if depth == 0:
                inner = name[start + 1:i]
                out.append(inner if len(inner) <= 24 else "\u2026")
                out.append(ch)
        elif depth == 0:
            out.append(ch)
    return "".join(out)


def instructions_section(result):
    ours, peer = result["programs"]
    counts, median = result["counts"], result["median"]
    rows = [[NAMES.get(p, p), len(counts[p]), "%.1f" % (median[p] / 1e6), "%.1f" % (min(counts[p]) / 1e6),
             "%.1f" % (max(counts[p]) / 1e6), "%.3f" % (median[p] / median[peer])] for p in (ours, peer)]

    def excess_rows(items):
        return [["`%s`" % short_name(r["function"]).replace("|", "\\|"), "%+.2f" % (r["difference"] / 1e6),
                 "%.2f" % (r["ours"] / 1e6), "%.2f" % (r["peer"] / 1e6)] for r in items]

    header = ["function", "difference, M", "%s, M" % ours, "%s, M" % peer]
    return ["### Instructions to the first frame",
            "",
            "Counted by callgrind (`bench/startup-instructions`) from the process's first instruction, the "
            "dynamic linker's, to the return of Qt's first `%s`, which paints the window and hands it to "
            "the X server; the program is ended there. Same X server set-up and environment as above, the "
            "fontconfig cache filled by plain starts first; %d run%s of each, the median counts. Unlike the "
            "times, these counts hardly move with the load on the machine." % (
                result["first_frame"], len(counts[ours]), "" if len(counts[ours]) == 1 else "s"),
            "",
            table(["program", "runs", "median, M", "min, M", "max, M", "ratio"], rows),
            "",
            "Where %s's %.1f M more go: inclusive cost per function (callgrind_annotate --inclusive=yes on the "
            "median run of each), the difference from the %s by function name. Work that both do once but "
            "under different callers (Qt's start, fontconfig's, filling the font database) is taken out of "
            "the callers' costs on the way to it, so that it does not show as dearer in one program and "
            "cheaper in the other; the costs in the two right-hand columns are callgrind's own. A function "
            "that hands nearly all of its difference to one callee is shown as that callee, and the rows "
            "overlap: a caller's difference holds its callees'." % (
                ours, (median[ours] - median[peer]) / 1e6, NAMES.get(peer, peer)),
            "",
            table(header, excess_rows(result["higher"])),
            "",
            "Cheaper in %s: work that the %s does in a way of its own, or pays where %s paid it "
            "earlier." % (ours, NAMES.get(peer, peer), ours),
            "",
            table(header, excess_rows(result["lower"])),
            ""]


KEY_NAMES = {"Left": "Left", "Right": "Right", "Up": "Up", "Down": "Down", "Page_Down": "Page Down",
             "Page_Up": "Page Up", "BackSpace": "Backspace", "End": "End"}


def keys_text(case):
    """The keys of a case as a reader would name them; untimed keys in brackets."""
    steps = []
    for step in case["keys"]:
        names = [KEY_NAMES.get(k, k) for k in step.split()]
        steps.append(" ".join(["(%s)" % n for n in names[:-1]] + names[-1:]))
    return " / ".join(steps)


def keyframe_section(result):
    def ms2(us):
        return "%.2f" % (us / 1000.0)

    rows = []
    for c in result["cases"]:
        rounds = c["round_medians_us"]
        rows.append([c["label"], keys_text(c), ms2(c["median_us"]), "%s - %s" % (ms2(c["q1_us"]), ms2(c["q3_us"])),
                     "%s - %s" % (ms2(min(rounds)), ms2(max(rounds))),
                     "%.2f" % c["ratio_to_floor"] if c["ratio_to_floor"] is not None else "-",
                     "%.2f" % c["ratio_to_stock"] if c["ratio_to_stock"] is not None else "-"])
    warmup = result.get("warmup_presses")
    out = ["## Key to frame",
           "",
           "From a key press to the first frame it brings, seen from outside by `bench/keyframe`: an XTest "
           "key press and release, then the window's first XDamage notification. Before every press the "
           "window has drawn nothing for %d ms, so that no two presses overlap. All the windows run at "
           "once in one private Xvfb, in the start-up environment, with today pinned to %s in every "
           "window by the end-to-end tests' preloaded fixed clock (a day from which every step below "
           "exists): ours, the stock calendar window (one per control that has the focus at start: its "
           "calendar, its tab strip, its year field) and a floor, a Qt window whose one label, of our "
           "weekday box's size, shows a number that Right and Left step. Each run raises its window and "
           "gives it the focus; no window manager is involved. %d round%s of %d presses per case, each "
           "round visiting every case in a rotated order%s. Keys in brackets are pressed untimed first: "
           "the typed digit replaces the year's last one, so the year goes to a three-digit one and on to "
           "the other year. The steps alternate, so the date comes back. Times in ms; \"/ stock\" compares "
           "the same change in the stock window; \"round medians\" is the range of the per-round medians."
           % (result["quiet_ms"], result["date"], result["rounds"], "s" if result["rounds"] != 1 else "",
              result["presses"],
              "; a warm-up round of %d presses per case before them is not counted" % warmup if warmup else ""),
           "",
           table(["case", "keys", "median", "quartiles", "round medians", "/ floor", "/ stock"], rows),
           ""]
    load = result.get("load_avg")
    if load:
        out += ["Load average of the machine before and after: %s; %s." % tuple(
            ", ".join("%.2f" % x for x in load[k]) for k in ("before", "after")), ""]
    if result.get("plot"):
        out += ["![key to frame distributions](%s)" % os.path.basename(result["plot"]), ""]
    return out


def key_instructions_section(result):
    floor = next(c for c in result["cases"] if c["name"] == result["floor"])
    rows = [[c["label"], " / ".join(KEY_NAMES.get(k, k) for k in c["keys"]), "%.0f k" % (c["per_press"] / 1e3),
             "%.2f" % (c["per_press"] / floor["per_press"])] for c in result["cases"]]
    return ["### Instructions per key press",
            "",
            "Counted by callgrind (`bench/key-instructions`) in the running window under a private Xvfb, "
            "in the environment above: each window is given the focus on the control, %d untimed "
            "press%s first, then the count runs over %d presses. It holds all the process does for a "
            "press, from Qt's reading of the X events to the flush of the frame. Unlike the times, the "
            "counts hardly move with the load." % (
                result["warmup_presses"], "" if result["warmup_presses"] == 1 else "es", result["presses"]),
            "",
            table(["case", "keys", "instructions per press", "/ floor"], rows),
            ""]


def load(path):
    if not path:
        return None
    with open(path) as f:
        return json.load(f)


def plot_startup(result, path):
    try:
        import matplotlib
        matplotlib.use("Agg")
        import matplotlib.pyplot as plt
        import matplotlib.ticker
    except ImportError:
        return False
    samples = result["samples"]
    programs = [p for p in result["programs"] if p in samples]
    data = [[x["startup_us"] / 1000.0 for x in samples[p]] for p in programs]
    fig, ax = plt.subplots(figsize=(8, 0.7 * len(programs) + 1.2))
    ax.boxplot(data, vert=False, labels=[NAMES.get(p, p) for p in programs], showfliers=False)
    for i, values in enumerate(data, start=1):
        ax.scatter(values, [i] * len(values), s=10, alpha=0.6)
    ax.set_xscale("log")
    ticks = [t for t in (20, 30, 40, 50, 60, 80, 100, 150, 200, 300, 400, 600)
             if min(min(d) for d in data) * 0.8 <= t <= max(max(d) for d in data) * 1.2]
    ax.xaxis.set_major_locator(matplotlib.ticker.FixedLocator(ticks))
    ax.xaxis.set_major_formatter(matplotlib.ticker.ScalarFormatter())
    ax.xaxis.set_minor_formatter(matplotlib.ticker.NullFormatter())
    ax.set_xlabel("start-up to first frame, ms (log scale)")
    ax.invert_yaxis()
    ax.grid(axis="x", alpha=0.3, which="both")
    fig.tight_layout()
    fig.savefig(path, dpi=100)
    plt.close(fig)
    return True


# The targets, each against a peer of the same run. Start-up is counted in
# instructions, which hardly move with the load; memory is allowed a fixed
# amount over the bare window's; a key press is counted in instructions
# against Qt's floor and timed against the stock window and the floor.
STARTUP_INSTRUCTIONS = 1.10  # x the bare window's
MEMORY_ALLOWANCE_MIB = 1.25  # over the bare window's resident and peak
KEY_INSTRUCTIONS = {  # case: (at most, instructions a press; at most, x the floor's)
    "kalendar_day": (200e3, 2.4),
    "kalendar_month": (650e3, None),
    "kalendar_year_step": (725e3, None),
}
KEY_TIME_TO_FLOOR = {"kalendar_day": 1.15}  # x the floor's median; every step also no slower than stock's
KEY_STEPS = [("kalendar_day", "day (Right / Left in the grid)"),
             ("kalendar_month", "month (Right / Left on the tab strip)"),
             ("kalendar_year_step", "year step (Up / Down in the year field)"),
             ("kalendar_year_digit", "typed year digit (in the year field)")]


def target_row(target, limit, measured, ratio, met):
    """met: True, False, or None where this run could not measure it."""
    return {"target": target, "limit": limit, "measured": measured, "ratio": ratio, "met": met}


def target_rows(startup, instructions, keys, keyframe):
    """The targets' rows from one run's results; a result missing from the
    run (None) leaves its targets standing as not measured."""
    rows = []
    limit = "<= %.2f x bare Qt" % STARTUP_INSTRUCTIONS
    label = "Start-up: instructions to the first frame"
    if instructions:
        ours, peer = instructions["programs"]
        ir = instructions["median"]
        r = ir[ours] / ir[peer]
        rows.append(target_row(label, limit, "%.1f M; %s %.1f M" % (ir[ours] / 1e6, NAMES.get(peer, peer),
                                                                    ir[peer] / 1e6),
                               "%.3f x bare Qt" % r, r <= STARTUP_INSTRUCTIONS))
    else:
        rows.append(target_row(label, limit, "not counted (no valgrind)", "-", None))

    s = startup["samples"]
    allowance = MEMORY_ALLOWANCE_MIB * MIB
    for keys_kb, label in ((("rss_kb", "hwm_kb"), "at the first frame"),
                           (("settled_rss_kb", "settled_hwm_kb"), "settled")):
        parts, ratio = [], 0.0
        for key, what in zip(keys_kb, ("resident", "peak")):
            ours, bare = median_of(s["kalendar"], key), median_of(s["qt_bare"], key)
            parts.append("%s %s MiB, %+.2f MiB over bare Qt" % (what, mib(ours), (ours - bare) / MIB))
            ratio = max(ratio, ours / (bare + allowance))
        rows.append(target_row("Resident memory " + label, "<= bare Qt + %.2f MiB" % MEMORY_ALLOWANCE_MIB,
                               "; ".join(parts), "%.3f x limit" % ratio, ratio <= 1.0))

    key_cases = {c["name"]: c for c in keys["cases"]} if keys else {}
    floor = key_cases.get(keys["floor"]) if keys else None
    for name, step in KEY_STEPS:
        if name not in KEY_INSTRUCTIONS:
            continue
        most, most_to_floor = KEY_INSTRUCTIONS[name]
        limit = "<= %.0f k" % (most / 1e3) + (" and <= %.2f x floor" % most_to_floor if most_to_floor else "")
        label = "Key, instructions a press: " + step
        c = key_cases.get(name)
        if not c or not floor:
            rows.append(target_row(label, limit, "not counted (no valgrind)", "-", None))
            continue
        r = c["per_press"] / floor["per_press"]
        rows.append(target_row(label, limit, "%.0f k; floor %.0f k" % (c["per_press"] / 1e3, floor["per_press"] / 1e3),
                               "%.2f x floor" % r,
                               c["per_press"] <= most and (most_to_floor is None or r <= most_to_floor)))

    time_cases = {c["name"]: c for c in keyframe["cases"]} if keyframe else {}
    for name, step in KEY_STEPS:
        to_floor = KEY_TIME_TO_FLOOR.get(name)
        limit = "<= stock" + (" and <= %.2f x floor" % to_floor if to_floor else "")
        label = "Key to frame: " + step
        c = time_cases.get(name)
        stock = time_cases.get(c["stock"]) if c and c.get("stock") else None
        floor = time_cases.get("floor")
        if not c or not stock or not floor:
            rows.append(target_row(label, limit, "not timed", "-", None))
            continue
        to_stock = c["median_us"] / stock["median_us"]
        r = c["median_us"] / floor["median_us"]
        measured = "%.2f ms; stock %.2f ms; floor %.2f ms" % (c["median_us"] / 1e3, stock["median_us"] / 1e3,
                                                               floor["median_us"] / 1e3)
        ratio = "%.2f x stock" % to_stock + (", %.2f x floor" % r if to_floor else "")
        rows.append(target_row(label, limit, measured, ratio,
                               c["median_us"] <= stock["median_us"] and (to_floor is None or r <= to_floor)))
    return rows


def window_sizes(startup):
    """The sizes in pixels the windows mapped at, which show the device pixel ratio."""
    s = startup["samples"]
    sizes = sorted({"%d x %d" % (x["width"], x["height"]) for p in ("kalendar", "qt_bare") for x in s.get(p, [])
                    if "width" in x})
    return "both windows mapped at " + " and ".join(sizes) + " pixels" if sizes else "window sizes not recorded"


def verdict_text(met):
    return "**not measured**" if met is None else verdict(met)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--startup", required=True)
    ap.add_argument("--interaction", required=True)
    ap.add_argument("--datemodel", required=True)
    ap.add_argument("--instructions", help="bench/startup-instructions' results; left out when not counted")
    ap.add_argument("--keyframe", help="bench/keyframe.py's results")
    ap.add_argument("--key-instructions", help="bench/key-instructions' results; left out when not counted")
    ap.add_argument("--notes")
    ap.add_argument("--plot")
    ap.add_argument("--command", default="bench/run")
    ap.add_argument("--out", required=True)
    args = ap.parse_args()

    with open(args.startup) as f:
        startup = json.load(f)
    inter, inter_ctx = gbench(args.interaction)
    model, _ = gbench(args.datemodel)
    instructions, keyframe, keys = (load(path) for path in (args.instructions, args.keyframe, args.key_instructions))
    plot = args.plot if args.plot and plot_startup(startup, args.plot) else None

    targets = target_rows(startup, instructions, keys, keyframe)
    cal = next((v for n, v in model.items() if n.startswith("DateModel_Calendar")), None)
    ref = next((v for n, v in model.items() if n.startswith("DateModel_Reference")), None)

    # The run's date, as the start-up runs recorded it.
    now = datetime.datetime.now().astimezone()
    if startup.get("finished"):
        now = datetime.datetime.strptime(startup["finished"], "%Y-%m-%d %H:%M:%S %z")
    out = ["# Performance",
           "",
           "Written by `%s` on %s. Absolute times mean little on a shared machine: every comparison "
           "below is a ratio to a peer measured in the same run, with the runs of all programs "
           "interleaved. Numbers from another run or machine are not comparable with these." %
           (args.command, now.strftime("%Y-%m-%d %H:%M %Z")),
           "",
           "## Machine",
           "",
           table(["", ""], machine() + [("Load average at the interaction run", ", ".join(
               "%.2f" % x for x in inter_ctx.get("load_avg", [])))]),
           "",
           "Start-up environment, the same for every program: `LANG=ru_RU.UTF-8`, a private `HOME` and "
           "`XDG_RUNTIME_DIR`, a session bus address that leads nowhere (no bus, none started on demand), "
           "`NO_AT_BRIDGE=1`, `QT_QPA_PLATFORM=xcb`, `GDK_BACKEND=x11`, and the system's fonts with a "
           "private fontconfig cache that the warm-up round fills (see below); the program itself takes "
           "no arguments and reads no environment of its own.",
           "",
           "## Targets",
           "",
           "Each limit is against a peer measured in this run: the bare Qt window, the stock calendar "
           "window (`peer_qt_calendar`), or Qt's floor (`peer_qt_floor`, a window whose one label a key "
           "changes). Times are the medians of all the presses of the key-to-frame rounds below; "
           "instructions are counted by callgrind. Memory is judged on the resident and the peak figure "
           "alike, the ratio being ours over the bare window's plus the allowance, at the device pixel "
           "ratio of this X server (%s). A target this run could not measure says so." % window_sizes(startup),
           "",
           table(["target", "limit", "measured", "ratio", "verdict"],
                 [[t["target"], t["limit"], t["measured"], t["ratio"], verdict_text(t["met"])] for t in targets]),
           ""]
    out += startup_section(startup, plot)
    if instructions:
        out += instructions_section(instructions)

    rows = []
    for op, label in (("MonthChangeViaTabs", "month change through the tab strip"),
                      ("NextMonth", "the stock widget's own step to the next month"),
                      ("DayChangeByKey", "day change by key"),
                      ("YearTyped", "year typed digit by digit (4 digits, 4 repaints)"),
                      ("FullRepaint", "full repaint of the calendar grid")):
        o, st = inter.get("Ours_" + op), inter.get("Stock_" + op)
        if not o and not st:
            continue
        rows.append([label, "%.0f" % o["us"] if o else "-", "%.0f" % st["us"] if st else "-",
                     "%.2f" % (o["us"] / st["us"]) if o and st else "-",
                     " / ".join("%.2g" % v["paints_per_step"] if v else "-" for v in (o, st))])
    reps = max((v.get("repetitions", 1) for v in inter.values()), default=1)
    out += ["## Interaction costs",
            "",
            "Google Benchmark, offscreen, one process holding both windows; each step is a real event "
            "(a key press) followed by the event round that completes the repaint; paint events of the "
            "calendar grid are counted to prove that every step painted. Median of %d repetitions, "
            "randomly interleaved; microseconds per step. Debian's Google Benchmark is a debug build, "
            "fine at this scale. These figures are information, not targets: the key presses are judged "
            "in the running window, in instructions and in time to the frame." % reps,
            "",
            table(["operation", "ours, us", "stock, us", "ours / stock", "paints per step (ours / stock)"], rows),
            ""]

    if keyframe:
        out += keyframe_section(keyframe)
    if keys:
        out += key_instructions_section(keys)

    if cal and ref:
        out += ["## The date model at scale",
                "",
                "Every month from year 1 to 9999 under all seven week starts (839,916 layouts): the "
                "calendar's own path (SelectedDate written, RefreshLayout, then the 49 CellCaption texts, "
                "each read splitting SelectedDate anew, nothing cached, overridable operations called "
                "through dispatch) beside the same 49 texts computed directly with std::chrono calendar "
                "types. Before timing, every text of the calendar is checked against the reference. "
                "A guard against regressions, not a target: a month's layout takes well under a "
                "microsecond, which no user sees, and the ratio to the reference depends on the compiler's "
                "optimisation flags.",
                "",
                table(["path", "ns per month", "ratio"],
                      [["calendar", "%.0f" % (cal["per_month"] * 1e9), "%.2f" % (cal["per_month"] / ref["per_month"])],
                       ["reference", "%.0f" % (ref["per_month"] * 1e9), "1.00"]]),
                ""]

    met = [t["target"] for t in targets if t["met"] is True]
    missed = [t["target"] for t in targets if t["met"] is False]
    unmeasured = [t["target"] for t in targets if t["met"] is None]
    out += ["## Closing note",
            "",
            "Met in this run: %s." % ("; ".join(met) if met else "none"),
            "",
            "Not met in this run: %s. What the measurements show stands in the way is set out below, "
            "with every gain on the way." % ("; ".join(missed) if missed else "none"),
            ""]
    if unmeasured:
        out += ["Not measured in this run: %s." % "; ".join(unmeasured), ""]
    if args.notes and os.path.exists(args.notes):
        out += [open(args.notes).read().rstrip(), ""]

    with open(args.out, "w") as f:
        f.write("\n".join(out))


if __name__ == "__main__":
    main()
