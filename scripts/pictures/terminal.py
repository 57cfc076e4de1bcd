#!/usr/bin/env python3
"""The README's picture of the example game in a terminal: chase.bas in
kitty on an Xvfb screen, the @ moved a little with the arrow keys, the
window taken as a PNG (scripts/pictures.sh makes it small).

    terminal.py ATBASIC OUT.png"""
import os
import shutil
import signal
import sys
import tempfile
import time

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
sys.path.insert(0, os.path.join(ROOT, "tests", "desktop"))
from desktop import Display, wait_for  # noqa: E402
from terminals import Kitty  # noqa: E402


class PictureKitty(Kitty):
    """kitty with a font large enough to read in the picture."""

    def arguments(self):
        args = super().arguments()
        at = args.index("sh")
        return args[:at] + ["-o", "font_size=13", "-o", "window_padding_width=4"] + args[at:]


def grab(display, window, out):
    """The window's area of the screen, as a PNG."""
    x, y, width, height = display.geometry(window)
    display.run(["ffmpeg", "-nostdin", "-loglevel", "error", "-y", "-f", "x11grab",
                 "-video_size", "%dx%d" % (width, height), "-i", "%s+%d,%d" % (display.name, x, y),
                 "-frames:v", "1", out], check=True, timeout=60)


def children(pid):
    """The processes a process started."""
    found = []
    for task in os.listdir("/proc/%d/task" % pid):
        with open("/proc/%d/task/%s/children" % (pid, task)) as f:
            found += [int(c) for c in f.read().split()]
    return found


def main():
    exe, out = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    folder = tempfile.mkdtemp(prefix="atbasic_picture_")
    try:
        shutil.copy(os.path.join(ROOT, "examples", "chase.bas"), folder)
        # The game's field and its score line fill 60 by 21 cells.
        with Display(1280, 800) as d, PictureKitty(d, folder, [exe, "chase.bas"], columns=60, rows=21) as k:
            # Once the field is drawn, a few steps right and down take the @
            # from its corner, and the game is stopped where it stands (the E
            # needs some 15 s to catch a still @) to be taken at leisure.
            wait_for(lambda: "ESC ENDS" in k.text(), 10, "the game's field")
            d.hold("Right", 1.2)
            d.hold("Down", 0.8)
            game = children(k.process.pid)
            for pid in game:
                os.kill(pid, signal.SIGSTOP)
            try:
                shown = wait_for(lambda: "ESC ENDS" in k.text() and k.text(), 60, "the game's field")
                if "GAME OVER" in shown:
                    raise RuntimeError("the game was over before it could be stopped:\n" + shown)
                time.sleep(0.5)  # kitty's last frame drawn
                grab(d, k.window, out)
            finally:
                for pid in game:
                    os.kill(pid, signal.SIGCONT)
    finally:
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    main()
