#!/usr/bin/env python3
"""Start-up to first frame of several programs, interleaved, under Xvfb.

Each program is started by bench/startwatch (which times it from its fork
to its first complete frame, and reads its memory then and after settling)
in a private X server, with one fixed environment shared by all of them.
One round starts every program once, in an order rotated from round to
round; the first round is a warm-up, kept apart from the figures.

    startup.py --watch BUILD/bench/startwatch --out results.json \
        --program kalendar=BUILD/kalendar --program qt_bare=... [--runs 20]

With --a11y-runs N, N more rounds follow on a private D-Bus session bus with
the accessibility bridges on, reported separately.
"""

import argparse
import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time


def start_xvfb(tmp):
    """A private X server that never resets; returns (process, display)."""
    read_fd, write_fd = os.pipe()
    log = open(os.path.join(tmp, "xvfb.log"), "wb")
    xvfb = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_fd), "-noreset", "-br", "-nolisten", "tcp",
         "-screen", "0", "1280x1024x24"],
        pass_fds=(write_fd,), stdout=log, stderr=log)
    os.close(write_fd)
    number = b""
    with os.fdopen(read_fd, "rb") as pipe:
        while not number.endswith(b"\n"):
            chunk = pipe.read(1)
            if not chunk:
                raise RuntimeError("Xvfb did not start; see " + log.name)
            number += chunk
    return xvfb, ":" + number.decode().strip()


FONTS_CONF = """<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <cachedir>%s</cachedir>
  <include ignore_missing="no">/etc/fonts/fonts.conf</include>
</fontconfig>
"""


def base_environment(tmp, display):
    """The same environment for every program: fixed language, private
    home and runtime directory, no session bus, no accessibility bridge.

    Fonts are the system's, but their cache is private and filled by the
    warm-up round: on a shared machine other processes rewrite the system
    cache at any time, and a program that meets a stale one scans every
    font file first (a fifth of a second, far more than a start)."""
    home = os.path.join(tmp, "home")
    runtime = os.path.join(tmp, "runtime")
    os.makedirs(home, exist_ok=True)
    os.makedirs(runtime, mode=0o700, exist_ok=True)
    fonts_conf = os.path.join(tmp, "fonts.conf")
    with open(fonts_conf, "w") as f:
        f.write(FONTS_CONF % os.path.join(tmp, "fontconfig-cache"))
    return {
        "FONTCONFIG_FILE": fonts_conf,
        "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
        "HOME": home,
        "LANG": "ru_RU.UTF-8",
        "DISPLAY": display,
        "XDG_RUNTIME_DIR": runtime,
        "XDG_SESSION_TYPE": "x11",
        # An address that leads nowhere: no bus, and no bus started on demand.
        "DBUS_SESSION_BUS_ADDRESS": "unix:path=" + os.path.join(runtime, "no-bus"),
        "NO_AT_BRIDGE": "1",
        "QT_QPA_PLATFORM": "xcb",
        "GDK_BACKEND": "x11",
    }


def start_session_bus(tmp):
    """A private session bus on which the accessibility bus can start."""
    out = subprocess.run(
        ["dbus-daemon", "--session", "--fork", "--nopidfile", "--print-address=1", "--print-pid=1"],
        check=True, capture_output=True, text=True).stdout.split()
    return out[0], int(out[1])


def children_of(pid):
    found = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open("/proc/%s/stat" % entry) as f:
                fields = f.read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        if int(fields[1]) == pid:
            found.append(int(entry))
    return found


def stop_session_bus(pid):
    """Ends the bus we started and the services it started, by their ids."""
    started = []
    pending = [pid]
    while pending:
        p = pending.pop()
        started.append(p)
        pending.extend(children_of(p))
    for p in reversed(started):
        try:
            os.kill(p, signal.SIGTERM)
        except ProcessLookupError:
            pass


# Every program opens one window of this title and size.
TITLE = "Календарь"
SIZE = (328, 360)


def measure(watch, path, env, settle_ms, timeout_ms, shot=None):
    cmd = [watch, "--title", TITLE, "--settle", str(settle_ms), "--timeout", str(timeout_ms)]
    if shot:
        cmd += ["--shot", shot]
    cmd += ["--", path]
    done = subprocess.run(cmd, env=env, capture_output=True, text=True)
    if done.returncode != 0:
        raise RuntimeError("%s: startwatch exit %d: %s" % (path, done.returncode, done.stderr.strip()[-500:]))
    line = done.stdout.strip().splitlines()[-1]
    sample = {k: int(v) for k, v in (pair.split("=") for pair in line.split())}
    if (sample["width"], sample["height"]) != SIZE:
        raise RuntimeError("%s: its window is %dx%d, not %dx%d" % (path, sample["width"], sample["height"], *SIZE))
    return sample


def rounds(programs, count, first_round, watch, env, settle_ms, timeout_ms, label):
    samples = {name: [] for name, _ in programs}
    for r in range(count):
        shift = (first_round + r) % len(programs)
        order = programs[shift:] + programs[:shift]
        for name, path in order:
            sample = measure(watch, path, env, settle_ms, timeout_ms)
            sample["round"] = first_round + r
            samples[name].append(sample)
        print("%s round %d/%d done" % (label, r + 1, count), file=sys.stderr, flush=True)
    return samples


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--watch", required=True)
    ap.add_argument("--program", action="append", required=True, metavar="NAME=PATH")
    ap.add_argument("--runs", type=int, default=20, help="timed rounds after the warm-up")
    ap.add_argument("--a11y-runs", type=int, default=0)
    ap.add_argument("--settle", type=int, default=1000, help="ms before the settled memory is read")
    ap.add_argument("--timeout", type=int, default=20000)
    ap.add_argument("--shots", help="folder for a screenshot of each program's first frame")
    ap.add_argument("--out", required=True)
    args = ap.parse_args()

    programs = []
    for item in args.program:
        name, _, path = item.partition("=")
        programs.append((name, os.path.abspath(path)))

    tmp = tempfile.mkdtemp(prefix="kalendar-bench-")
    xvfb, display = start_xvfb(tmp)
    bus_pid = None
    try:
        env = base_environment(tmp, display)
        result = {"display_env": {k: v for k, v in env.items() if k not in ("PATH",)},
                  "programs": [name for name, _ in programs],
                  "settle_ms": args.settle}
        warmup = rounds(programs, 1, 0, args.watch, env, args.settle, args.timeout, "warm-up")
        result["warmup"] = {name: s[0] for name, s in warmup.items()}
        result["samples"] = rounds(programs, args.runs, 1, args.watch, env, args.settle, args.timeout, "start-up")

        if args.shots:
            os.makedirs(args.shots, exist_ok=True)
            for name, path in programs:
                measure(args.watch, path, env, 0, args.timeout, os.path.join(args.shots, name + ".ppm"))

        if args.a11y_runs > 0:
            address, bus_pid = start_session_bus(tmp)
            a11y_env = dict(env)
            a11y_env["DBUS_SESSION_BUS_ADDRESS"] = address
            del a11y_env["NO_AT_BRIDGE"]
            # Qt starts its bridge only when a reader asks for it; on a desktop
            # with one running it does, as GTK's always does.
            a11y_env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
            rounds(programs, 1, 0, args.watch, a11y_env, args.settle, args.timeout, "a11y warm-up")
            result["a11y_samples"] = rounds(programs, args.a11y_runs, 1, args.watch, a11y_env, args.settle,
                                            args.timeout, "a11y")
    finally:
        if bus_pid:
            stop_session_bus(bus_pid)
        xvfb.terminate()
        xvfb.wait()
        shutil.rmtree(tmp, ignore_errors=True)

    result["finished"] = time.strftime("%Y-%m-%d %H:%M:%S %z")
    with open(args.out, "w") as f:
        json.dump(result, f, indent=1)


if __name__ == "__main__":
    main()
