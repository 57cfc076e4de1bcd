#!/usr/bin/env python3
"""A real movie (a one-second H.264 MP4 made with ffmpeg) as mov1, played
through libmpv in a window on an Xvfb screen managed by openbox.

    movie_window.py ATBASIC"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "reliability"))
from common import Results  # noqa: E402
from desktop import Display, wait_for  # noqa: E402

WIDTH, HEIGHT = 64, 48


def make_movie(path):
    subprocess.run(["ffmpeg", "-loglevel", "error", "-y",
                    "-f", "lavfi", "-i", "testsrc=size=%dx%d:rate=10:duration=1" % (WIDTH, HEIGHT),
                    "-f", "lavfi", "-i", "sine=f=660:d=1", "-c:v", "libx264", "-pix_fmt", "yuv420p",
                    "-c:a", "aac", "-b:a", "32k", "-shortest", "-f", "mp4", path], check=True, timeout=120)


def atbasic(d, folder, program, stdin=b"\n"):
    with open(os.path.join(folder, "p.bas"), "w") as f:
        f.write(program)
    p = d.run([EXE, "p.bas"], cwd=folder, stdin=None, input=stdin, capture_output=True, timeout=60)
    return p.returncode, p.stdout, p.stderr


def first_line_seconds(d, folder):
    """Seconds from the start of a run to its first line of output."""
    with open(os.path.join(folder, "p.bas"), "w") as f:
        f.write("10 PRINT 1\n")
    start = time.monotonic()
    p = d.popen([EXE, "p.bas"], cwd=folder, stdin=subprocess.PIPE, stdout=subprocess.PIPE)
    p.stdout.readline()
    took = time.monotonic() - start
    p.communicate(b"\n", timeout=60)
    return took


def main():
    global EXE
    EXE = os.path.abspath(sys.argv[1])
    r = Results()
    folder = tempfile.mkdtemp(prefix="atbasic_movie_")
    with_movie = without = 0
    plain = tempfile.mkdtemp(prefix="atbasic_movie_")
    try:
        make_movie(os.path.join(folder, "mov1"))
        with Display(1280, 800) as d:
            # The video output's start must leave the program its input.
            status, out, err = atbasic(d, folder, "10 INPUT A\n20 PRINT A*2\n", b"21\n\n")
            r.check("INPUT reads stdin with a movie loaded", status == 0 and out.startswith(b"A       42\n") and
                    err == b"", "status %s, stdout %r, stderr %r" % (status, out, err[-300:]))

            # Movies open in the background: the first line comes as soon
            # as without them (best of three, so a busy moment weighs nothing).
            with_movie = min(first_line_seconds(d, folder) for _ in range(3))
            without = min(first_line_seconds(d, plain) for _ in range(3))
            r.check("a movie does not hold back the first line", with_movie < without + 0.15,
                    "%.3f s with a movie, %.3f s without" % (with_movie, without))

            # PLAY shows the window at the screen's top-left corner, at the video's size.
            with open(os.path.join(folder, "p.bas"), "w") as f:
                f.write("10 A=PLAY(1)\n20 PRINT \"PLAYING\"\n30 A=WAIT(30000)\n")
            p = d.popen([EXE, "p.bas"], cwd=folder, stdin=subprocess.PIPE, stdout=subprocess.PIPE)
            window = d.find_window(name="mov1")
            x, y, w, h = d.geometry(window)
            fx, fy, fw, fh = d.frame_geometry(window)
            hints = d.run(["xprop", "-id", str(window), "WM_NORMAL_HINTS"], capture_output=True, text=True).stdout
            r.check("the movie's window has the video's own size", (w, h) == (WIDTH, HEIGHT), "%dx%d" % (w, h))
            r.check("the window asks for the top-left corner", re.search(r"location: 0, 0", hints) is not None,
                    hints)
            r.check("the window lies at the top-left corner", (fx, fy) == (0, 0), "frame at %d,%d" % (fx, fy))
            p.kill()
            p.wait()
    finally:
        shutil.rmtree(folder, ignore_errors=True)
        shutil.rmtree(plain, ignore_errors=True)
    print("first line: %.3f s with a movie, %.3f s without" % (with_movie, without))
    return r.finish()


if __name__ == "__main__":
    sys.exit(main())
