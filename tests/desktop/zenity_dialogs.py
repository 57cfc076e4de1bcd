#!/usr/bin/env python3
"""atbasic without a file name on a real desktop: Xvfb, openbox, the real
zenity, keys typed with xdotool and what the windows show read from their
accessibility tree. atbasic's input and output are pipes, as when it is
started from a launcher; a display is all it needs to pick zenity.

    zenity_dialogs.py ATBASIC [CASE ...]

CASE is one of: choose, cancel, c_locale, fits (all when none is given).
Prints 'N passed, M failed'.
"""
import os
import subprocess
import sys
import traceback

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "reliability"))
from common import TIME_END  # noqa: E402
from desktop import Display, wait_for  # noqa: E402

CHOOSER = "ファイルを開く"
FILTER = "BasicFile (*.Bas *.txt)"
MISSING = "該当するファイルがありません。"


def start_atbasic(d, exe, files, env=None):
    """atbasic with no file name in a fresh working directory holding the files."""
    work = os.path.join(d.tmp, "work")
    os.mkdir(work)
    for name, text in files.items():
        with open(os.path.join(work, name), "w") as f:
            f.write(text)
    app = d.popen([exe], cwd=work, stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=env or d.env)
    return app, work


def finish(app):
    """Waits for atbasic to end; gives its status, stdout and stderr."""
    out, err = app.communicate(timeout=60)
    return app.returncode, out, err


def listed_files(d):
    """The names in the chooser's list of files."""
    return {n["name"] for n in d.accessible("zenity") if n["role"] == "table cell" and n["name"]}


def choose(exe):
    """The chooser opens on the working directory with the filter, and the
    program chosen in it runs."""
    with Display(1280, 800) as d:
        app, work = start_atbasic(d, exe, {
            "prog.bas": '10 PRINT "CHOSEN"\n', "other.TXT": '10 PRINT "OTHER"\n',
            "third.Bas": '10 PRINT "THIRD"\n', "notes.doc": '10 PRINT "NOTES"\n'})
        chooser = d.find_window(name="^%s$" % CHOOSER)
        d.find_accessible("zenity", role="combo box", name=FILTER, showing=True)
        offered = {"prog.bas", "other.TXT", "third.Bas"}
        wait_for(lambda: offered <= listed_files(d), 30, "the program files in the list")
        assert "notes.doc" not in listed_files(d), listed_files(d)
        d.activate(chooser)
        d.key("ctrl+l")
        d.find_accessible("zenity", role="text", showing=True)  # the location entry
        d.type(os.path.join(work, "prog.bas"))
        d.key("Return")
        status, out, err = finish(app)
        assert status == 0, status
        assert out.startswith(b"CHOSEN\n") and TIME_END.search(out), out
        assert err == b"", err


def cancel(exe, locale=None):
    """Escape in the chooser brings the message box; Return closes it and
    atbasic ends having run nothing."""
    with Display(1280, 800) as d:
        env = dict(d.env)
        if locale:
            env.pop("LANG", None)
            env["LC_ALL"] = locale
        app, _ = start_atbasic(d, exe, {"prog.bas": '10 PRINT "CHOSEN"\n'}, env)
        chooser = d.find_window(name="^%s$" % CHOOSER)
        d.find_accessible("zenity", role="combo box", name=FILTER, showing=True)
        d.activate(chooser)
        d.key("Escape")
        box = d.find_window(name="^Information$")
        d.find_accessible("zenity", role="label", text=MISSING, showing=True)
        d.find_accessible("zenity", role="push button", name="OK", showing=True)
        d.activate(box)
        d.key("Return")
        status, out, err = finish(app)
        assert status == 0, status
        assert out == b"", out
        assert err == b"", err


def fits(exe):
    """On small screens the chooser, frame included, and its buttons lie
    wholly inside the screen: by its own size, which no window manager
    shrinks, too."""
    for width, height, managed in ((1280, 800, True), (1024, 768, True), (1280, 800, False)):
        with Display(width, height, window_manager=managed) as d:
            start_atbasic(d, exe, {"prog.bas": '10 PRINT "CHOSEN"\n'})
            chooser = d.find_window(name="^%s$" % CHOOSER)

            def seen():
                buttons = [d.find_accessible("zenity", role="push button", name=name, showing=True)
                           for name in ("OK", "Cancel")]
                return d.frame_extents(chooser), d.frame_geometry(chooser), buttons

            def inside():
                extents, frame, buttons = seen()
                return ((extents != (0, 0, 0, 0) or not managed) and d.on_screen(*frame)
                        and all(d.on_screen(b["x"], b["y"], b["width"], b["height"]) for b in buttons))

            # The window manager may still be placing the window: what counts is where it settles.
            try:
                wait_for(inside, 15, "the chooser inside the screen")
            except TimeoutError:
                extents, frame, buttons = seen()
                raise AssertionError("screen %dx%d: frame %r, chooser with frame %r, buttons %r" % (
                    width, height, extents, frame,
                    [(b["name"], b["x"], b["y"], b["width"], b["height"]) for b in buttons])) from None


def c_locale(exe):
    """The dialogs show their Japanese texts under a locale that is not
    UTF-8 (LANG unset, LC_ALL=C) too."""
    cancel(exe, "C")


CASES = {"choose": choose, "cancel": cancel, "c_locale": c_locale, "fits": fits}


def main():
    exe = os.path.abspath(sys.argv[1])
    names = sys.argv[2:] or list(CASES)
    failed = 0
    for name in names:
        try:
            CASES[name](exe)
            print("PASS %s" % name)
        except Exception:  # noqa: BLE001 - every failure is reported the same way
            failed += 1
            print("FAIL %s\n%s" % (name, traceback.format_exc()))
    print("%d passed, %d failed" % (len(names) - failed, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
