#!/usr/bin/env python3
"""A trace cut short: a run with --trace ended by Ctrl-C on a terminal, by
SIGINT without one, and by SIGKILL (as a crash would end it). The trace must
hold every statement run up to the last, each line whole: the program counts
in A, so the statements and values the trace shows must follow each other
without a gap.

    trace_cut.py ATBASIC"""
import os
import pty
import shutil
import signal
import subprocess
import sys
import tempfile
import time

from common import LIMIT, Results

PROGRAM = b"10 A=A+1\n20 PRINT A\n30 GOTO 10\n"
EXPECTED = [b"10:1 A=A+1", None, b"20:1 PRINTA", b"30:1 GOTO10"]  # None: " A=n"


def trace_problem(trace):
    """Why the trace is not the program's counting, whole up to where it was cut; None when it is."""
    if not trace.endswith(b"\n"):
        return "the trace ends inside a line: %r" % trace[-40:]
    lines = trace.split(b"\n")[:-1]
    if len(lines) < 40:
        return "only %d lines were written" % len(lines)
    for i, line in enumerate(lines):
        want = EXPECTED[i % 4]
        if want is None:
            if line != b" A=%d" % (i // 4 + 1):
                return "line %d is %r, not A=%d" % (i + 1, line, i // 4 + 1)
        elif line != want:
            return "line %d is %r, not %r" % (i + 1, line, want)
    return None


def trace_lines(path):
    try:
        with open(path, "rb") as f:
            return f.read().count(b"\n")
    except FileNotFoundError:
        return 0


def wait_for_lines(path, n):
    end = time.time() + LIMIT
    while time.time() < end and trace_lines(path) < n:
        time.sleep(0.02)


def cut_by_signal(exe, folder, sig):
    trace = os.path.join(folder, "trace_%s.txt" % sig.name)
    p = subprocess.Popen([exe, "--trace", trace, "prog.bas"], cwd=folder, stdin=subprocess.DEVNULL,
                         stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    wait_for_lines(trace, 400)
    p.send_signal(sig)
    p.communicate(timeout=LIMIT)
    with open(trace, "rb") as f:
        return trace_problem(f.read())


def cut_by_ctrl_c(exe, folder):
    """On a terminal, Ctrl-C is a key: atbasic restores the terminal and ends."""
    trace = os.path.join(folder, "trace_ctrl_c.txt")
    pid, fd = pty.fork()
    if pid == 0:
        os.chdir(folder)
        os.execv(exe, [exe, "--trace", trace, "prog.bas"])
    try:
        wait_for_lines(trace, 400)
        os.write(fd, b"\x03")
        end = time.time() + LIMIT
        while time.time() < end:
            try:
                os.read(fd, 65536)  # keep the terminal's output flowing
            except OSError:
                break
        os.waitpid(pid, 0)
    finally:
        os.close(fd)
    with open(trace, "rb") as f:
        return trace_problem(f.read())


def main():
    exe = os.path.abspath(sys.argv[1])
    r = Results()
    folder = tempfile.mkdtemp(prefix="atbasic_trace_")
    try:
        with open(os.path.join(folder, "prog.bas"), "wb") as f:
            f.write(PROGRAM)
        for sig in (signal.SIGINT, signal.SIGKILL):
            problem = cut_by_signal(exe, folder, sig)
            r.check("cut by " + sig.name, problem is None, problem or "")
        problem = cut_by_ctrl_c(exe, folder)
        r.check("cut by Ctrl-C on a terminal", problem is None, problem or "")
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    return r.finish()


if __name__ == "__main__":
    sys.exit(main())
