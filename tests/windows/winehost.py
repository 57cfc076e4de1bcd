"""Wine for the Windows tests: a prefix of the test run's own, outside the
source tree, whose server is kept running between cases; atbasic.exe and the
probe run in it; a sound card made of ALSA's file plugin; and the measures of
what was played there."""
import array
import math
import os
import re
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(REPO, "tests", "desktop"))
sys.path.insert(0, os.path.join(REPO, "tests", "reliability"))
from desktop import wait_for  # noqa: E402,F401  (re-exported for the cases)
from riff_files import RATE, tone, write_wav  # noqa: E402,F401  (re-exported for the cases)

MINGW = "x86_64-w64-mingw32-g++-posix"


class Wine:
    """A Wine prefix under root, and atbasic.exe to run in it."""

    def __init__(self, root, exe):
        self.root = root
        self.prefix = os.path.join(root, "prefix")
        self.exe = os.path.abspath(exe)
        self.probe = os.path.join(root, "probe.exe")

    def env(self, display=None, **extra):
        """The environment for Wine: this prefix, no debug output, UTF-8
        text, and a display only when one is given."""
        env = {k: v for k, v in os.environ.items()
               if k not in ("DISPLAY", "WAYLAND_DISPLAY", "LC_ALL", "ALSA_CONFIG_PATH")}
        env.update(WINEPREFIX=self.prefix, WINEDEBUG="-all", LANG="C.UTF-8")
        if display:
            env["DISPLAY"] = display
        env.update(extra)
        return env

    def create(self):
        """Makes the prefix (some 20 s) and builds the probe meanwhile."""
        env = self.env(WINEDLLOVERRIDES="mscoree,mshtml=")  # no Mono or Gecko installers
        boot = subprocess.Popen(["wineboot", "--init"], env=env, stdin=subprocess.DEVNULL,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        subprocess.run([MINGW, "-municode", "-O2", "-static", "-Wall", "-Wextra", "-Werror",
                        os.path.join(HERE, "probe.cpp"), "-o", self.probe, "-lcomctl32", "-lversion", "-lshlwapi"], check=True)
        boot.wait(timeout=600)
        self.server("-w")

    def server(self, *args):
        subprocess.run(["wineserver"] + list(args), env=self.env(), timeout=120,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def keep_server(self):
        """Keeps the server running between programs, and starts the Wine
        session (its services and desktop) with one program alone: several
        programs starting a session at once can leave one of them hanging."""
        self.server("-p")
        subprocess.run(["wine", "cmd", "/c", "exit"], env=self.env(), timeout=300, stdin=subprocess.DEVNULL,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def stop_server(self):
        """Ends every Wine process of the prefix and the server with them."""
        self.server("-k")
        self.server("-w")

    def windows_dir(self):
        return os.path.join(self.prefix, "drive_c", "windows")

    def atbasic(self, args, cwd, **kwargs):
        """atbasic.exe with these arguments: a subprocess.run under Wine."""
        kwargs.setdefault("env", self.env())
        if "input" not in kwargs:
            kwargs.setdefault("stdin", subprocess.DEVNULL)
        kwargs.setdefault("capture_output", True)
        kwargs.setdefault("timeout", 60)
        return subprocess.run(["wine", self.exe] + list(args), cwd=cwd, **kwargs)

    def command(self, *args):
        """A shell command line that runs the arguments under Wine here."""
        env = " ".join("%s=%s" % (k, shell_quote(v)) for k, v in
                       (("WINEPREFIX", self.prefix), ("WINEDEBUG", "-all"), ("LANG", "C.UTF-8")))
        return "env -u DISPLAY -u WAYLAND_DISPLAY %s wine %s" % (env, " ".join(shell_quote(a) for a in args))


def shell_quote(s):
    return "'" + s.replace("'", "'\\''") + "'"


NOISE = re.compile(rb"^(wine: |ALSA lib |\(wine:\d+\): GStreamer-|\s*$)")


def without_wine_noise(stderr):
    """stderr without the lines that Wine, its ALSA driver and GStreamer
    under its DirectShow write themselves (a drive's volume label, a missing
    sequencer, a file GStreamer cannot open), which no Windows program can
    keep quiet."""
    return b"".join(l for l in stderr.splitlines(keepends=True) if not NOISE.match(l))


def write_program(folder, name, text):
    path = os.path.join(folder, name)
    with open(path, "wb") as f:
        f.write(text if isinstance(text, bytes) else text.encode())
    return path


# -- sound -----------------------------------------------------------------

WINDOW = RATE // 20  # 50 ms


def swelling_tone(seconds, hz, low, high):
    """A tone whose amplitude grows evenly from low to high: its level tells
    how far into the sound a playback is."""
    n = int(seconds * RATE)
    return ((low + (high - low) * i / n) * math.sin(2 * math.pi * hz * i / RATE) for i in range(n))


def sound_card(folder):
    """Environment entries that make ALSA's default device, for Wine, a file
    plugin writing 16-bit stereo at 44100 Hz to folder/out.<pid>, paced in
    real time by pacer.py."""
    conf = os.path.join(folder, "alsa.conf")
    with open(conf, "w") as f:
        f.write("</usr/share/alsa/alsa.conf>\n"
                'pcm.paced { type file; slave.pcm "null"; format "raw"; '
                'file "|exec %s %s %s" }\n'
                'pcm.!default { type plug; slave { pcm "paced"; format S16_LE; rate %d; channels 2 } }\n'
                % (sys.executable, os.path.join(HERE, "pacer.py"), os.path.join(folder, "out"), RATE))
    return {"ALSA_CONFIG_PATH": conf}


def played(folder):
    """The left channel of what the device played: the largest of the files
    (one per opening of the device)."""
    files = [os.path.join(folder, f) for f in os.listdir(folder) if f.startswith("out.")]
    if not files:
        return array.array("h")
    # The pacer may still be writing the end of the last samples.
    wait_for(lambda: all(not os.path.exists("/proc/%s" % f.rsplit(".", 1)[1]) for f in files), 30,
             "the sound files to be complete")
    biggest = max(files, key=os.path.getsize)
    data = array.array("h")
    with open(biggest, "rb") as f:
        raw = f.read()
    data.frombytes(raw[:len(raw) // 4 * 4])
    if sys.byteorder != "little":
        data.byteswap()
    return data[0::2]


def levels(left):
    """The RMS of each 50 ms of the samples."""
    return [math.sqrt(sum(x * x for x in left[i:i + WINDOW]) / WINDOW)
            for i in range(0, len(left) - WINDOW + 1, WINDOW)]


def peaks(left):
    """The largest magnitude in each 50 ms of the samples: a tone's amplitude
    even in a window that it fills only in part."""
    return [max((abs(x) for x in left[i:i + WINDOW]), default=0) for i in range(0, len(left) - WINDOW + 1, WINDOW)]


def crossings_per_second(left, first, last):
    """Zero crossings per second between two sample indexes: twice the pitch."""
    part = left[first:last]
    n = sum(1 for a, b in zip(part, part[1:]) if (a < 0) != (b < 0))
    return n * RATE / max(1, len(part))


def runs(windows, threshold, gap=1):
    """The runs of consecutive windows above the threshold, as (first, end)
    pairs; runs apart by fewer than gap quiet windows are one."""
    found = []
    for i, level in enumerate(windows):
        if level > threshold:
            if found and i - found[-1][1] < gap:
                found[-1] = (found[-1][0], i + 1)
            else:
                found.append((i, i + 1))
    return found


def show_levels(windows):
    return " ".join("%d" % w for w in windows)
