"""A real X desktop for tests: Xvfb on a display number of its own choosing,
a session bus, openbox managing the windows, xdotool to find, focus and type
into them, and the accessibility tree to read what they show.

    with Display(1280, 800) as d:
        d.popen(["zenity", "--info", "--text=hi"])
        window = d.find_window(name="^Information$")
        d.activate(window)
        d.key("Return")

Every process started through a Display (the server, the bus, the window
manager, and each program given to popen with whatever it starts in turn)
is ended when the with-block ends, a failed check included, and its
temporary folder is removed. Should the test process itself be killed, the
kernel kills its direct children (PR_SET_PDEATHSIG), and the rest lose their
display with them.
"""
import ctypes
import json
import os
import re
import select
import shutil
import signal
import subprocess
import tempfile
import time

_HERE = os.path.dirname(os.path.abspath(__file__))
_PR_SET_PDEATHSIG = 1
_libc = ctypes.CDLL(None, use_errno=True)


def _die_with_parent():
    # Runs in the child between fork and exec.
    _libc.prctl(_PR_SET_PDEATHSIG, signal.SIGKILL)


def wait_for(condition, timeout, what, interval=0.05):
    """Polls until condition() gives something true and returns that; raises
    TimeoutError naming what was awaited once timeout seconds have passed."""
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() >= deadline:
            raise TimeoutError("waited %g s for %s" % (timeout, what))
        time.sleep(interval)


def _read_line(fd, timeout, what):
    """Reads what a process writes to a pipe up to its first line end."""
    data = b""
    deadline = time.monotonic() + timeout
    while not data.endswith(b"\n"):
        left = deadline - time.monotonic()
        if left <= 0 or not select.select([fd], [], [], left)[0]:
            raise RuntimeError("no answer from " + what)
        chunk = os.read(fd, 256)
        if not chunk:
            raise RuntimeError(what + " ended")
        data += chunk
    return data.decode().strip()


class Display:
    """An Xvfb screen of the given size with a session bus and openbox.

    env is the environment for programs meant to run on this display:
    DISPLAY and the bus set, no Wayland, UTF-8 text, and a HOME and XDG
    folders of its own, so nothing a program remembers leaks between tests."""

    def __init__(self, width=1280, height=800, depth=24, window_manager=True):
        self.width, self.height = width, height
        self._depth = depth
        self._window_manager = window_manager
        self._children = []  # each leads its own process group; ended last first
        self._wm_check = ""
        self.tmp = None
        self.name = None
        self.env = None

    def __enter__(self):
        try:
            self._start()
        except BaseException:
            self.close()
            raise
        return self

    def __exit__(self, *exc):
        self.close()

    def _start(self):
        self.tmp = tempfile.mkdtemp(prefix="atbasic_desktop_")
        env = {k: v for k, v in os.environ.items() if k not in ("WAYLAND_DISPLAY", "LC_ALL", "NO_AT_BRIDGE")}
        env.update(HOME=self.tmp, LANG="C.UTF-8")
        for var, sub in (("XDG_CONFIG_HOME", "config"), ("XDG_DATA_HOME", "data"),
                         ("XDG_CACHE_HOME", "cache"), ("XDG_RUNTIME_DIR", "runtime")):
            env[var] = os.path.join(self.tmp, sub)
            os.makedirs(env[var], mode=0o700)
        self.env = env
        # Xvfb takes the first free display number and says which once it
        # accepts clients. Without -noreset it would reset whenever its last
        # client leaves (a short xprop, say), and a client connecting just
        # then would fail.
        number = self._start_and_read(["Xvfb", "-displayfd", "{fd}", "-screen", "0",
                                       "%dx%dx%d" % (self.width, self.height, self._depth),
                                       "-nolisten", "tcp", "-noreset"], "xvfb.log")
        env["DISPLAY"] = self.name = ":" + number
        env["DBUS_SESSION_BUS_ADDRESS"] = self._start_and_read(
            ["dbus-daemon", "--session", "--nofork", "--print-address={fd}"], "dbus.log")
        if self._window_manager:
            wm = self.popen(["openbox", "--sm-disable"], log="openbox.log")
            try:
                wait_for(lambda: wm.poll() is not None or self._window_manager_up(), 30, "openbox")
            except TimeoutError:
                pass
            if not self._window_manager_up():
                raise RuntimeError("openbox does not manage %s (status %s); xprop: %s\nopenbox: %s" % (
                    self.name, wm.poll(), self._wm_check, self.log("openbox.log")))

    def _start_and_read(self, args, log):
        """Starts a program that writes one line to the pipe named {fd} in its arguments; gives that line."""
        read_end, write_end = os.pipe()
        try:
            self.popen([a.replace("{fd}", str(write_end)) for a in args], log=log, pass_fds=(write_end,))
            os.close(write_end)
            write_end = -1
            return _read_line(read_end, 30, args[0])
        except RuntimeError as e:
            raise RuntimeError("%s\n%s" % (e, self.log(log))) from None
        finally:
            os.close(read_end)
            if write_end >= 0:
                os.close(write_end)

    def _window_manager_up(self):
        # A window manager that follows the EWMH names its check window on the root.
        p = self.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], capture_output=True, text=True)
        self._wm_check = p.stdout + p.stderr
        return "window id #" in p.stdout

    def close(self):
        """Ends every process started here, last first, and removes the folder."""
        for child in reversed(self._children):
            for sig in (signal.SIGTERM, signal.SIGKILL):
                try:
                    os.killpg(child.pid, sig)
                except ProcessLookupError:
                    pass
                try:
                    child.wait(timeout=5)
                    break
                except subprocess.TimeoutExpired:
                    continue
            try:
                os.killpg(child.pid, signal.SIGKILL)  # what the leader left behind in its group
            except ProcessLookupError:
                pass
        self._children.clear()
        if self.tmp:
            shutil.rmtree(self.tmp, ignore_errors=True)
            self.tmp = None

    def log(self, name):
        """The end of a log file written by a program started with log=name."""
        try:
            with open(os.path.join(self.tmp, name), errors="replace") as f:
                return f.read()[-3000:]
        except OSError:
            return ""

    # -- programs on the display -------------------------------------------

    def popen(self, args, log=None, **kwargs):
        """Starts a program on this display (subprocess.Popen), in a process
        group of its own, to be ended with the display. With log, its stdout
        and stderr go to that file of the temporary folder (see log())."""
        kwargs.setdefault("env", self.env)
        kwargs.setdefault("stdin", subprocess.DEVNULL)
        kwargs.update(start_new_session=True, preexec_fn=_die_with_parent)
        if log is None:
            child = subprocess.Popen(args, **kwargs)
        else:
            with open(os.path.join(self.tmp, log), "ab") as f:
                child = subprocess.Popen(args, stdout=f, stderr=f, **kwargs)
        self._children.append(child)
        return child

    def run(self, args, timeout=30, **kwargs):
        """Runs a short program on this display to its end (subprocess.run)."""
        kwargs.setdefault("env", self.env)
        kwargs.setdefault("stdin", subprocess.DEVNULL)
        return subprocess.run(args, timeout=timeout, preexec_fn=_die_with_parent, **kwargs)

    def xdotool(self, *args):
        """Runs xdotool and gives its output; raises when it fails."""
        p = self.run(["xdotool"] + [str(a) for a in args], capture_output=True, text=True)
        if p.returncode != 0:
            raise RuntimeError("xdotool %s: status %d %s" % (" ".join(map(str, args)), p.returncode, p.stderr))
        return p.stdout

    # -- windows -----------------------------------------------------------

    def windows(self, name=None, class_=None):
        """The visible windows whose name (or else class) matches the regular expression."""
        args = ["--name", name] if name is not None else ["--class", class_]
        p = self.run(["xdotool", "search", "--onlyvisible"] + args, capture_output=True, text=True)
        return [int(w) for w in p.stdout.split()]  # none found is status 1

    def find_window(self, name=None, class_=None, timeout=30):
        """Waits for a visible window whose name (or else class) matches; gives its id."""
        what = "a window named %r" % name if name is not None else "a window of class %r" % class_
        return wait_for(lambda: self.windows(name, class_), timeout, what)[0]

    def window_name(self, window):
        return self.xdotool("getwindowname", window).rstrip("\n")

    def active_window(self):
        p = self.run(["xdotool", "getactivewindow"], capture_output=True, text=True)
        return int(p.stdout) if p.returncode == 0 and p.stdout.strip() else None

    def activate(self, window, timeout=30):
        """Has the window manager raise the window and give it the keyboard; waits until it has."""
        def active():
            self.run(["xdotool", "windowactivate", str(window)], capture_output=True)
            return self.active_window() == window
        wait_for(active, timeout, "window %d to become active" % window, interval=0.2)

    def key(self, *keys):
        """Presses and releases keys, by xdotool's names (Return, Escape, ctrl+l), in the active window."""
        self.xdotool("key", "--delay", "50", *keys)

    def type(self, text):
        """Types text into the active window."""
        self.xdotool("type", "--delay", "20", text)

    def hold(self, key, seconds):
        """Holds a key down for a time, then lets it go; the server's
        auto-repeat sends repeats meanwhile, as a real keyboard does."""
        self.xdotool("keydown", key)
        try:
            time.sleep(seconds)
        finally:
            self.xdotool("keyup", key)

    def geometry(self, window):
        """(x, y, width, height) of the window's own area, x and y from the screen's corner."""
        out = self.run(["xwininfo", "-id", str(window)], capture_output=True, text=True).stdout
        values = []
        for field in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"):
            m = re.search(r"^\s*%s:\s+(-?\d+)" % field, out, re.M)
            if not m:
                raise RuntimeError("xwininfo gave no %s for window %d:\n%s" % (field, window, out))
            values.append(int(m.group(1)))
        return tuple(values)

    def frame_extents(self, window):
        """(left, right, top, bottom): what the window manager's frame adds around the window."""
        out = self.run(["xprop", "-id", str(window), "_NET_FRAME_EXTENTS"], capture_output=True, text=True).stdout
        m = re.search(r"=\s*(\d+),\s*(\d+),\s*(\d+),\s*(\d+)", out)
        return tuple(int(g) for g in m.groups()) if m else (0, 0, 0, 0)

    def frame_geometry(self, window):
        """(x, y, width, height) of the window with its frame: what it covers of the screen."""
        x, y, w, h = self.geometry(window)
        left, right, top, bottom = self.frame_extents(window)
        return (x - left, y - top, w + left + right, h + top + bottom)

    def on_screen(self, x, y, width, height):
        """Whether a rectangle lies wholly inside the screen."""
        return x >= 0 and y >= 0 and x + width <= self.width and y + height <= self.height

    # -- what windows show -------------------------------------------------

    def accessible(self, application):
        """The accessibility tree of the running applications of that name
        (zenity, ...), as accessible.py gives it; [] while there is none."""
        try:
            p = self.run(["/usr/bin/python3", os.path.join(_HERE, "accessible.py"), application],
                         capture_output=True, text=True)
        except subprocess.TimeoutExpired:
            return []  # an application too busy to answer: asked again on the next poll
        if p.returncode != 0:
            raise RuntimeError("accessible.py: " + p.stderr[-2000:])
        return json.loads(p.stdout or "[]")

    def find_accessible(self, application, timeout=30, **match):
        """Waits for a part of the application's windows whose fields equal
        the given ones (role="push button", name="OK", showing=True) and gives it."""
        def found():
            return [n for n in self.accessible(application) if all(n.get(k) == v for k, v in match.items())]
        return wait_for(found, timeout, "%s to show %r" % (application, match), interval=0.2)[0]
