"""atbasic.exe on a real X desktop (Xvfb under openbox,
tests/desktop/desktop.py): the file-open dialog and the message box, driven
with xdotool, what they show read by the probe from inside Wine; and a
movie's window."""
import os
import select
import struct
import subprocess
import time

from common import TIME_END
from desktop import Display
from riff_files import chunk, write_riff
from winehost import wait_for, without_wine_noise, write_program

CHOOSER = "ファイルを開く"
MISSING = "該当するファイルがありません。"


def on_desktop(wine, test):
    """Runs test(display, env) with Wine's session on a fresh desktop: the
    Wine server is started again so that it takes this display."""
    wine.stop_server()
    try:
        with Display(1024, 768) as d:
            test(d, wine.env(display=d.name))
    finally:
        wine.stop_server()
        wine.keep_server()


def start(d, env, wine, folder, args=()):
    return d.popen(["wine", wine.exe] + list(args), cwd=folder, env=env,
                   stdout=subprocess.PIPE, stderr=subprocess.PIPE)


def probe(d, env, wine, *args):
    p = d.run(["wine", wine.probe] + list(args), env=env, capture_output=True, timeout=120)
    assert p.returncode == 0, "probe %s: status %d" % (" ".join(args), p.returncode)
    return p.stdout.decode().splitlines()


def line_within(app, seconds):
    """The next line atbasic writes, waited for no longer than that."""
    line = b""
    deadline = time.monotonic() + seconds
    while not line.endswith(b"\n"):
        left = deadline - time.monotonic()
        assert left > 0 and select.select([app.stdout], [], [], left)[0], "no line, only %r" % line
        byte = os.read(app.stdout.fileno(), 1)
        assert byte, "atbasic ended after %r" % line
        line += byte
    return line


def finish(app):
    out, err = app.communicate(timeout=60)
    return app.returncode, out, without_wine_noise(err)


def choose(wine, folder):
    """Without a file name the dialog opens on the working directory with
    the one filter, shows the program files whatever their letter case and
    nothing else, and the file chosen in it runs."""
    for name, text in (("prog.bas", '10 PRINT "CHOSEN"\n'), ("other.TXT", '10 PRINT "OTHER"\n'),
                       ("third.Bas", '10 PRINT "THIRD"\n'), ("notes.doc", "notes\n")):
        write_program(folder, name, text)

    def test(d, env):
        app = start(d, env, wine, folder)
        dialog = d.find_window(name="^%s$" % CHOOSER, timeout=90)
        programs = {"prog.bas", "other.TXT", "third.Bas"}

        def listed():
            shown = probe(d, env, wine, "dialog", CHOOSER)
            return shown if programs <= {line[5:] for line in shown if line.startswith("file=")} else None
        shown = wait_for(listed, 60, "the program files in the dialog's list", interval=0.5)
        assert {line[5:] for line in shown if line.startswith("file=")} == programs, shown
        assert "filter=BasicFile (*.Bas *.txt)" in shown, shown
        assert "folder=%s" % os.path.basename(folder) in shown, shown
        d.activate(dialog)
        d.type("prog.bas")
        d.key("Return")
        status, out, err = finish(app)
        assert status == 0, status
        assert out.startswith(b"CHOSEN\n") and TIME_END.search(out), out
        assert err == b"", err

    on_desktop(wine, test)


def cancel(wine, folder):
    """Cancelling the dialog shows the message box, titled Information, with
    its one text and one OK; after OK nothing has run."""
    write_program(folder, "prog.bas", '10 PRINT "CHOSEN"\n')

    def test(d, env):
        app = start(d, env, wine, folder)
        dialog = d.find_window(name="^%s$" % CHOOSER, timeout=90)
        d.activate(dialog)
        d.key("Escape")
        box = d.find_window(name="^Information$")
        shown = probe(d, env, wine, "message", "Information")
        assert sorted(shown) == sorted(["text=" + MISSING, "button=OK"]), shown
        d.activate(box)
        d.key("Return")
        assert finish(app) == (0, b"", b"")

    on_desktop(wine, test)


def missing_file(wine, folder):
    """A file named on the command line that does not exist brings the same
    message box, not the line on stderr."""
    def test(d, env):
        app = start(d, env, wine, folder, ["nothing-here.bas"])
        box = d.find_window(name="^Information$", timeout=90)
        assert probe(d, env, wine, "message", "Information")[-1:] != [], "the box shows"
        d.activate(box)
        d.key("Return")
        assert finish(app) == (0, b"", b"")
        wait_for(lambda: not d.windows(name="^Information$"), 30, "the box to close")

    on_desktop(wine, test)


def write_avi(path, width, height, frames, fps=10):
    """An uncompressed 24-bit AVI of the given frames (bytes of width *
    height * 3 each), which DirectShow plays without any codec."""
    def group(kind, *parts):
        return chunk(b"LIST", kind + b"".join(parts))

    size = width * height * 3
    avih = struct.pack("<10I4I", 1000000 // fps, size * fps, 0, 0x10, len(frames), 0, 1, size, width, height,
                       0, 0, 0, 0)
    strh = struct.pack("<4s4sIHHIIIIIIIIhhhh", b"vids", b"DIB ", 0, 0, 0, 0, 1, fps, 0, len(frames), size,
                       0xFFFFFFFF, size, 0, 0, width, height)
    strf = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, size, 0, 0, 0, 0)
    pictures = [chunk(b"00db", f) for f in frames]
    index, offset = b"", 4
    for p in pictures:
        index += struct.pack("<4sIII", b"00db", 0x10, offset, size)
        offset += len(p)
    header = group(b"hdrl", chunk(b"avih", avih), group(b"strl", chunk(b"strh", strh), chunk(b"strf", strf)))
    write_riff(path, b"AVI ", header, group(b"movi", *pictures), chunk(b"idx1", index))


MOVIE_WIDTH, MOVIE_HEIGHT = 192, 144


def write_movie(folder):
    """Two seconds of colours changing, without sound."""
    frames = [bytes([(k * 12) % 256, 128, 255 - (k * 12) % 256]) * (MOVIE_WIDTH * MOVIE_HEIGHT) for k in range(20)]
    write_avi(os.path.join(folder, "mov1"), MOVIE_WIDTH, MOVIE_HEIGHT, frames)


def movie_window(wine, folder):
    """A movie's window opens paused at the top-left corner of the screen,
    its picture at the video's own size, and stays open on its last
    picture after it has played."""
    write_movie(folder)
    write_program(folder, "movie.bas", "10 A=WAIT(0)\n20 A=PLAY(1)\n30 A=WAIT(3000)\n"
                                       '40 PRINT "PLAYED"\n50 A=WAIT(0)\n60 A=PLAY(-1)\n')

    def test(d, env):
        app = d.popen(["wine", wine.exe, "movie.bas"], cwd=folder, env=env, stdin=subprocess.PIPE,
                      stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        window = d.find_window(name="^mov1$", timeout=90)
        x, y, width, height = d.geometry(window)
        fx, fy, _, _ = d.frame_geometry(window)
        assert (width, height) == (MOVIE_WIDTH, MOVIE_HEIGHT), (width, height)
        # At the corner, give or take the difference between the window
        # borders Windows draws and those of the window manager.
        assert 0 <= fx <= 10 and 0 <= fy <= 10, "frame at %d,%d" % (fx, fy)
        app.stdin.write(b"x")  # a key for WAIT(0): PLAY
        app.stdin.flush()
        assert line_within(app, 60) == b"PLAYED\n"
        assert d.windows(name="^mov1$") == [window], "the window stays after the movie's end"
        out, err = app.communicate(b"x\n", timeout=60)  # a key for WAIT(0), then Return
        assert app.returncode == 0 and TIME_END.search(out), (app.returncode, out)
        assert without_wine_noise(err) == b"", err
        wait_for(lambda: not d.windows(name="^mov1$"), 30, "the window to close with atbasic")

    on_desktop(wine, test)


def first_line_seconds(d, env, wine, folder):
    began = time.monotonic()
    app = d.popen(["wine", wine.exe, "first.bas"], cwd=folder, env=env, stdout=subprocess.PIPE,
                  stderr=subprocess.DEVNULL)
    line = app.stdout.readline()
    seconds = time.monotonic() - began
    app.communicate(timeout=60)
    assert line == b"FIRST\n", line
    return seconds


def movie_in_background(wine, folder):
    """Movies open in the background: with a movie beside it a program's
    first line comes as soon as without (best of three, so that a busy
    moment weighs nothing)."""
    plain = os.path.join(folder, "plain")
    movie = os.path.join(folder, "movie")
    for f in (plain, movie):
        os.mkdir(f)
        write_program(f, "first.bas", '10 PRINT "FIRST"\n')
    write_movie(movie)

    def test(d, env):
        first_line_seconds(d, env, wine, movie)  # the session and the media libraries loaded once
        with_movie = min(first_line_seconds(d, env, wine, movie) for _ in range(3))
        without = min(first_line_seconds(d, env, wine, plain) for _ in range(3))
        assert with_movie < without + 0.15, "%.3f s with a movie, %.3f s without" % (with_movie, without)

    on_desktop(wine, test)


CASES = [choose, cancel, missing_file, movie_window, movie_in_background]
