"""Terminal emulators on a test Display, running atbasic in a folder of its
own: kitty, read back through its remote control, and xterm, read back
through its log of everything the program wrote.

    with Display() as d, Kitty(d, folder, [ATBASIC, "p.bas"]) as k:
        k.wait_for_text("Press Return")
"""
import itertools
import json
import os
import shlex
import signal
import time

from desktop import wait_for


_serial = itertools.count(1)


class _Terminal:
    def __init__(self, display, folder, command):
        self.display = display
        self.folder = folder
        # The program starts once the window is up and focused, as it does
        # for a user who types its name: a terminal still starting may answer
        # the keyboard query too late for the keys pressed first.
        self.command = "cd %s && while [ ! -e .go ]; do sleep 0.05; done && exec %s" % (
            shlex.quote(folder), " ".join(shlex.quote(c) for c in command))
        self.title = "atbasic-%s-%d" % (type(self).__name__.lower(), next(_serial))
        self.window = None
        self.process = None

    def __enter__(self):
        self.process = self.display.popen(self.arguments(), log=self.title + ".log")
        self.window = self.display.find_window(name="^%s$" % self.title)
        self.display.activate(self.window)
        open(os.path.join(self.folder, ".go"), "w").close()
        return self

    def __exit__(self, *exc):
        try:
            os.killpg(self.process.pid, signal.SIGTERM)
            self.process.wait(timeout=10)
        except (ProcessLookupError, OSError):
            pass

    def wait_for_text(self, needle, timeout=30):
        """Waits until the program's output shows the text; gives all of it."""
        return wait_for(lambda: needle in self.text() and self.text(), timeout, repr(needle) + " in " + self.title)


class Kitty(_Terminal):
    """kitty, its size in cells fixed at the start, answering remote control on a socket."""

    def __init__(self, display, folder, command, columns=80, rows=25):
        super().__init__(display, folder, command)
        self.socket = os.path.join(folder, "kitty.sock")
        self.columns, self.rows = columns, rows

    def arguments(self):
        return ["kitty", "--config", "NONE", "--title", self.title, "--listen-on", "unix:" + self.socket,
                "-o", "allow_remote_control=yes", "-o", "remember_window_size=no",
                "-o", "initial_window_width=%dc" % self.columns, "-o", "initial_window_height=%dc" % self.rows,
                "sh", "-c", self.command]

    def remote(self, *args):
        p = self.display.run(["kitty", "@", "--to", "unix:" + self.socket] + list(args),
                             capture_output=True, text=True)
        if p.returncode != 0:
            raise RuntimeError("kitty @ %s: %s" % (" ".join(args), p.stderr))
        return p.stdout

    def text(self, extent="screen"):
        """What the window shows (extent "all": with the scroll-back)."""
        try:
            return self.remote("get-text", "--extent", extent)
        except RuntimeError:
            return ""  # not listening yet

    def lines(self):
        return self.text().split("\n")

    def resize(self, columns, rows):
        """Resizes the window to a size in cells, and waits until its screen has it."""
        self.remote("resize-os-window", "--width", str(columns), "--height", str(rows), "--unit", "cells")
        wait_for(lambda: self.size() == (columns, rows), 30, "kitty at %dx%d" % (columns, rows))

    def size(self):
        """The window's size in cells, as kitty tells it."""
        window = json.loads(self.remote("ls"))[0]["tabs"][0]["windows"][0]
        return window["columns"], window["lines"]


class XTerm(_Terminal):
    """xterm, logging everything the program writes to a file."""

    def arguments(self):
        self.log = os.path.join(self.folder, "xterm-output.log")
        return ["xterm", "-T", self.title, "-l", "-lf", self.log, "-e", "sh", "-c", self.command]

    def text(self):
        try:
            with open(self.log, errors="replace") as f:
                return f.read()
        except OSError:
            return ""


