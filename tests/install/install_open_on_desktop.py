#!/usr/bin/env python3
"""Opening a .bas file on a real desktop, the way a file manager does:

    install_open_on_desktop.py SOURCE_DIR BUILD_DIR

atbasic is installed with make install into a prefix that the desktop
searches (XDG_DATA_DIRS). On an Xvfb screen under openbox, `gio open` (what
GNOME's file manager and most others call on a double-click) opens a
program whose folder and name hold characters a shell would act on: GLib
finds the MIME type and the desktop entry, opens a terminal (xterm here)
titled with the file's name and runs atbasic in it, in the file's own
folder, so that the program finds its wav1.wav there and plays it (heard
through SDL's disk driver). Return typed into the terminal
window ends atbasic, and the window closes. Opened from the menu without a
file, the entry starts atbasic without an argument."""
import array
import os
import shutil
import signal
import sys
import time

from installing import Results, TempDir, make
from riff_files import tone, write_wav  # noqa: E402  (found where installing.py looks)

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "desktop"))
from desktop import Display, wait_for  # noqa: E402

PROGRAM = b'10 PRINT "PLAYING"\n20 A=WAV(1)\n30 A=WAIT(800)\n40 PRINT "DONE"\n'
TOOLS = ("gio", "xterm", "sh", "dirname")


def loudest(path):
    """The loudest sample written so far to SDL's disk output (16-bit stereo)."""
    try:
        with open(path, "rb") as f:
            data = f.read()
    except OSError:
        return 0
    samples = array.array("h")
    samples.frombytes(data[:len(data) // 2 * 2])
    if sys.byteorder != "little":
        samples.byteswap()
    return max((abs(s) for s in samples), default=0)


def processes(exe):
    """(pid, argv, cwd) of every running process of that executable."""
    found = []
    for pid in os.listdir("/proc"):
        if not pid.isdigit():
            continue
        try:
            if os.readlink("/proc/%s/exe" % pid) != exe:
                continue
            with open("/proc/%s/cmdline" % pid, "rb") as f:
                argv = [a.decode(errors="replace") for a in f.read().split(b"\0")[:-1]]
            found.append((int(pid), argv, os.readlink("/proc/%s/cwd" % pid)))
        except OSError:
            continue
    return found


def alive(pid):
    try:
        with open("/proc/%d/stat" % pid) as f:
            return f.read().split(") ", 1)[1][0] != "Z"
    except OSError:
        return False


def launch(d, args, env, log):
    """Runs a launcher to its end; what it starts keeps none of its pipes."""
    with open(log, "w+") as out:
        p = d.run(args, env=env, stdout=out, stderr=out, timeout=60)
        out.seek(0)
        return p.returncode, out.read()


def main():
    source, build = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    r = Results()
    with TempDir("atbasic_open_") as tmp:
        prefix = os.path.join(tmp, "prefix")
        p = make(source, "install", "BUILD_DIR=" + build, "PREFIX=" + prefix)
        r.check("make install into a prefix succeeds", p.returncode == 0, p.stdout[-3000:])
        if p.returncode != 0:
            return r.finish()
        exe = os.path.join(prefix, "bin", "atbasic")
        folder = os.path.join(tmp, "my programs")
        os.makedirs(folder)
        program = os.path.join(folder, "Tune's $HOME 100%.bas")
        with open(program, "wb") as f:
            f.write(PROGRAM)
        write_wav(os.path.join(folder, "wav1.wav"), tone(0.5, 440, 16000, 22050), 22050)
        sound = os.path.join(tmp, "sound.raw")
        # GLib opens the first terminal of its list that it finds on the
        # PATH; this PATH holds xterm alone, whatever else the machine has.
        tools = os.path.join(tmp, "tools")
        os.makedirs(tools)
        for t in TOOLS:
            os.symlink(shutil.which(t), os.path.join(tools, t))

        with Display(1024, 768) as d:
            env = dict(d.env, PATH=tools, XDG_DATA_DIRS=os.path.join(prefix, "share") + ":/usr/share",
                       SDL_AUDIODRIVER="disk", SDL_DISKAUDIOFILE=sound)
            status, said = launch(d, ["gio", "open", program], env, os.path.join(tmp, "open.log"))
            r.check("gio open hands the file to an application", status == 0, said)
            try:
                pid, argv, cwd = wait_for(lambda: next(iter(processes(exe)), None), 60, "atbasic to start")
            except TimeoutError as e:
                r.check("atbasic starts for the opened file", False, str(e))
                return r.finish()
            r.check("atbasic runs the opened file", argv[1:] == [program], argv)
            r.check("in the file's own folder", cwd == folder, cwd)
            tty = os.readlink("/proc/%d/fd/1" % pid) if alive(pid) else ""
            r.check("with a terminal for its output", tty.startswith("/dev/pts/"), tty)
            try:
                wait_for(lambda: loudest(sound) > 8000, 60, "the program's wav1.wav to be heard", interval=0.2)
                heard = True
            except TimeoutError:
                heard = False
            r.check("the program plays the wav1.wav beside it", heard, "loudest sample %d" % loudest(sound))

            terminal = d.find_window(class_="XTerm")
            title = "atbasic - " + os.path.basename(program)
            try:
                wait_for(lambda: d.window_name(terminal) == title, 30, "the window's title")
            except TimeoutError:
                pass
            r.check("the terminal window is titled with the program's name", d.window_name(terminal) == title,
                    repr(d.window_name(terminal)))
            d.activate(terminal)
            # Return ends the final wait; pressed again while the report may
            # still be on its way on a busy machine.
            deadline = time.monotonic() + 60
            while alive(pid) and time.monotonic() < deadline:
                d.key("Return")
                try:
                    wait_for(lambda: not alive(pid), 5, "atbasic to end")
                except TimeoutError:
                    pass
            r.check("Return typed in the terminal window ends atbasic", not alive(pid))
            try:
                wait_for(lambda: not d.windows(class_="XTerm"), 30, "the terminal window to close")
                closed = True
            except TimeoutError:
                closed = False
            r.check("and the terminal window closes with it", closed)

            # From the menu: the entry alone, without a file.
            entry = os.path.join(prefix, "share", "applications", "atbasic.desktop")
            status, said = launch(d, ["gio", "launch", entry], env, os.path.join(tmp, "launch.log"))
            r.check("gio launch starts the entry without a file", status == 0, said)
            try:
                pid, argv, cwd = wait_for(lambda: next(iter(processes(exe)), None), 60, "atbasic to start")
                r.check("atbasic starts with no argument, to offer a file", argv[1:] == [], argv)
                os.kill(pid, signal.SIGTERM)
            except TimeoutError as e:
                r.check("atbasic starts from the menu entry", False, str(e))
    return r.finish()


if __name__ == "__main__":
    sys.exit(main())
