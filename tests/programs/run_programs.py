#!/usr/bin/env python3
"""Runs every NAME.bas of a folder with the real executable and compares stdout.

    run_programs.py ATBASIC FOLDER

ATBASIC is a command, split as a shell would ('node build-web/atbasic-node.js');
its words that name existing files are made absolute.

NAME.in, where present, is what is typed (stdin; /dev/null otherwise).
NAME.args, where present, holds the command-line arguments instead of NAME.bas
(one per line; an empty file means none).
NAME.out is the exact expected stdout; the figure in 'Time: N ms ' is masked
on both sides. NAME.err, where present, is the exact expected stderr; without
it stderr must be empty, so any sanitizer report fails the case. The exit
status must be 0. Each case runs in a fresh directory holding a copy of the
program, with a 20 s timeout.

Every case without NAME.args runs a second time with --trace, which must
change nothing of what the program writes; NAME.trace, where present, is the
exact trace that run writes. Prints 'N passed, M failed'.
"""
import concurrent.futures
import os
import shlex
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "reliability"))
from common import mask  # noqa: E402


def differs(what, expected, got):
    k = next((i for i in range(min(len(expected), len(got))) if expected[i] != got[i]),
             min(len(expected), len(got)))
    return "%s differs at byte %d: expected %r, got %r" % (what, k, expected[max(0, k - 10):k + 20],
                                                       got[max(0, k - 10):k + 20])


def run_once(exe, folder, name, args, tmp):
    """The program run in tmp with args; gives the process, or None on a timeout."""
    base = os.path.join(folder, name)
    stdin = open(base + ".in", "rb") if os.path.exists(base + ".in") else subprocess.DEVNULL
    try:
        return subprocess.run(exe + args, cwd=tmp, stdin=stdin, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                              timeout=20)
    except subprocess.TimeoutExpired:
        return None
    finally:
        if stdin is not subprocess.DEVNULL:
            stdin.close()


def check_output(proc, expected, expected_err, how):
    problems = []
    if proc.returncode != 0:
        problems.append("%sexit status %d" % (how, proc.returncode))
    if mask(proc.stdout) != mask(expected):
        problems.append(how + differs("stdout", mask(expected), mask(proc.stdout)))
    if expected_err is None and proc.stderr:
        problems.append("%sunexpected stderr: %r" % (how, proc.stderr[:300]))
    if expected_err is not None and proc.stderr != expected_err:
        problems.append("%sstderr %r, expected %r" % (how, proc.stderr[:300], expected_err))
    return problems


def run_case(exe, folder, name):
    base = os.path.join(folder, name)
    with open(base + ".out", "rb") as f:
        expected = f.read()
    expected_err = None
    if os.path.exists(base + ".err"):
        with open(base + ".err", "rb") as f:
            expected_err = f.read()
    traced = not os.path.exists(base + ".args")
    args = [name + ".bas"]
    if not traced:
        with open(base + ".args") as f:
            args = [line.rstrip("\n") for line in f if line.strip()]
    tmp = tempfile.mkdtemp(prefix="atbasic_golden_")
    problems = []
    try:
        shutil.copyfile(base + ".bas", os.path.join(tmp, name + ".bas"))
        proc = run_once(exe, folder, name, args, tmp)
        if proc is None:
            return "timed out"
        problems += check_output(proc, expected, expected_err, "")
        if traced:
            proc = run_once(exe, folder, name, ["--trace", "trace.txt"] + args, tmp)
            if proc is None:
                return "timed out with --trace"
            problems += check_output(proc, expected, expected_err, "with --trace: ")
            if os.path.exists(base + ".trace"):
                with open(base + ".trace", "rb") as f, open(os.path.join(tmp, "trace.txt"), "rb") as t:
                    want, got = f.read(), t.read()
                if got != want:
                    problems.append(differs("the trace", want, got))
    finally:
        shutil.rmtree(tmp, ignore_errors=True)
    return "; ".join(problems) or None


def main():
    exe = [os.path.abspath(w) if os.path.exists(w) else w for w in shlex.split(sys.argv[1])]
    folder = os.path.abspath(sys.argv[2])
    names = sorted(f[:-4] for f in os.listdir(folder) if f.endswith(".bas"))
    with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
        results = list(pool.map(lambda n: (n, run_case(exe, folder, n)), names))
    failed = [(n, p) for n, p in results if p]
    for n, p in failed:
        print("FAIL %s: %s" % (n, p))
    print("%d passed, %d failed" % (len(results) - len(failed), len(failed)))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
