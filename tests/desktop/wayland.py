"""A private headless Wayland compositor (weston with its headless backend
and the CPU renderer) whose screen the tests can photograph."""

import glob
import os
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from harness import private_runtime, wait_for  # noqa: E402,F401  (the tests use wait_for through this module too)

BACKGROUND = (0x20, 0x40, 0x60)  # a flat desktop: whatever differs is a window


def read_rgb(png):
    """(width, height, bytes of RGB) of a PNG, decoded by ImageMagick."""
    size = subprocess.run(["identify", "-format", "%w %h", png], capture_output=True, text=True, check=True,
                          timeout=20).stdout.split()
    pixels = subprocess.run(["convert", png, "-depth", "8", "rgb:-"], capture_output=True, check=True,
                            timeout=20).stdout
    return int(size[0]), int(size[1]), pixels


def bounds_apart_from(width, height, pixels, colour):
    """The smallest (left, top, width, height) holding every pixel that is not colour, or None."""
    key = bytes(colour)
    rows = [y for y in range(height) if pixels[3 * width * y:3 * width * (y + 1)] != key * width]
    if not rows:
        return None
    left, right = width, -1
    for y in rows:
        row = pixels[3 * width * y:3 * width * (y + 1)]
        xs = [x for x in range(width) if row[3 * x:3 * x + 3] != key]
        left, right = min(left, xs[0]), max(right, xs[-1])
    return left, rows[0], right - left + 1, rows[-1] - rows[0] + 1


class Weston:
    def __init__(self, scale=1, size=(1024, 768), photographed=True):
        self.runtime = private_runtime("kalendar-wayland-")
        config = os.path.join(self.runtime, "weston.ini")
        with open(config, "w") as f:
            f.write("[core]\nidle-time=0\n[shell]\npanel-position=none\nbackground-color=0xff%02x%02x%02x\n"
                    "locking=false\n" % BACKGROUND)
        self.socket = "wayland-kalendar"
        self.log = open(os.path.join(self.runtime, "weston.log"), "w")
        # --debug lets an ordinary client take screenshots.
        self.process = subprocess.Popen(
            ["weston", "--backend=headless-backend.so", "--use-pixman", "--socket=" + self.socket,
             "--width=%d" % size[0], "--height=%d" % size[1], "--scale=%d" % scale, "--config=" + config,
             "--debug"],
            env={"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "XDG_RUNTIME_DIR": self.runtime, "HOME": self.runtime},
            stdout=self.log, stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL)
        wait_for(lambda: os.path.exists(os.path.join(self.runtime, self.socket)), what="the compositor's socket")
        # The desktop is drawn once its shell client has started. (At a huge
        # scale the compositor is too slow to photograph.)
        if photographed:
            wait_for(self.desktop_is_empty, what="an empty desktop")

    def desktop_is_empty(self):
        shot = self.screenshot()
        return shot is not None and bounds_apart_from(*shot, BACKGROUND) is None

    def env(self):
        return {"XDG_RUNTIME_DIR": self.runtime, "WAYLAND_DISPLAY": self.socket, "QT_QPA_PLATFORM": "wayland"}

    def screenshot(self):
        """The whole output as (width, height, RGB bytes), in device pixels."""
        shots = os.path.join(self.runtime, "shots")
        os.makedirs(shots, exist_ok=True)
        for old in glob.glob(os.path.join(shots, "*.png")):
            os.remove(old)
        subprocess.run(["weston-screenshooter"], cwd=shots, env={**os.environ, **self.env()},
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=20)
        taken = glob.glob(os.path.join(shots, "*.png"))
        if not taken:
            return None
        self.last_shot = taken[0]
        return read_rgb(taken[0])

    def window_bounds(self):
        shot = self.screenshot()
        return bounds_apart_from(*shot, BACKGROUND) if shot else None

    def close(self):
        self.process.terminate()
        self.process.wait(timeout=10)
        self.log.close()
        shutil.rmtree(self.runtime, ignore_errors=True)
