#!/usr/bin/env python3
"""The tests of atbasic.exe under Wine, on this Linux machine.

    run.py ATBASIC.EXE [GROUP ...]

GROUP is golden, check, piped, console, sound, desktop or install (all when
none is given):
  golden   every golden program of tests/programs, with piped stdio, byte
           for byte as on Linux (tests/programs/run_programs.py through
           tests/windows/wine-atbasic)
  check    atbasic.exe --check on the cases of tests/check, as on Linux but
           with lines that end in CR LF (tests/check/run_checks.py)
  piped    the command line, stdin's lines, a stdout that goes away
  console  the Windows console drawn by Wine in a tmux pane: drawing, keys,
           the restore on every way out
  sound    DirectSound and DirectShow heard through ALSA's file plugin
  desktop  on Xvfb under openbox: the file-open dialog and the message box,
           a movie's window, movies opening in the background
  install  the MSI and the zip of make dist: install, the .bas file type,
           PATH, upgrade and uninstall; the exe's version resource

Everything runs in a Wine prefix of the run's own in a temporary folder,
removed at the end. Prints each failure and 'N passed, M failed'.
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time
import traceback

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import cases_console  # noqa: E402
import cases_desktop  # noqa: E402
import cases_install  # noqa: E402
import cases_piped  # noqa: E402
import cases_sound  # noqa: E402
from winehost import REPO, Wine  # noqa: E402

GROUPS = {"piped": cases_piped.CASES, "console": cases_console.CASES, "sound": cases_sound.CASES,
          "desktop": cases_desktop.CASES, "install": cases_install.CASES}
ORDER = ["golden", "check", "piped", "console", "sound", "desktop", "install"]
# The groups run through a runner of the Linux tests, with wine-atbasic as
# the command: the runner and its arguments after the command.
RUNNERS = {
    "golden": [os.path.join(REPO, "tests", "programs", "run_programs.py"), None,
               os.path.join(REPO, "tests", "programs")],
    "check": [os.path.join(REPO, "tests", "check", "run_checks.py"), "--crlf", None,
              os.path.join(REPO, "tests", "check", "cases")],
}


def through_runner(wine, group):
    """A group of the Linux tests through the same runner as on Linux."""
    env = wine.env(ATBASIC_EXE=wine.exe)
    runner = RUNNERS[group]
    args = [os.path.join(HERE, "wine-atbasic") if a is None else a for a in runner]
    p = subprocess.run([sys.executable] + args, env=env, capture_output=True, text=True, timeout=600)
    print(p.stdout, end="")
    return p.returncode == 0


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    exe = os.path.abspath(sys.argv[1])
    groups = sys.argv[2:] or ORDER
    unknown = [g for g in groups if g not in ORDER]
    if unknown:
        sys.exit("run.py: no group %s" % ", ".join(unknown))
    root = tempfile.mkdtemp(prefix="atbasic_windows_")
    wine = Wine(root, exe)
    passed = failed = 0
    try:
        began = time.monotonic()
        wine.create()
        wine.keep_server()
        print("Wine prefix ready in %.0f s" % (time.monotonic() - began), flush=True)
        for group in groups:
            if group in RUNNERS:
                ok = through_runner(wine, group)
                passed, failed = (passed + 1, failed) if ok else (passed, failed + 1)
                print("%s %s" % ("ok  " if ok else "FAIL", "golden programs" if group == "golden" else "--check"),
                      flush=True)
                continue
            for case in GROUPS[group]:
                folder = tempfile.mkdtemp(prefix=case.__name__ + "_", dir=root)
                began = time.monotonic()
                try:
                    case(wine, folder)
                    passed += 1
                    print("ok   %s %s (%.1f s)" % (group, case.__name__, time.monotonic() - began), flush=True)
                except Exception:
                    failed += 1
                    print("FAIL %s %s\n%s" % (group, case.__name__, traceback.format_exc()), flush=True)
    finally:
        wine.stop_server()
        shutil.rmtree(root, ignore_errors=True)
    print("%d passed, %d failed" % (passed, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
