#!/usr/bin/env python3
"""atbasic --check on every NAME.bas of a folder, and on files made here.

    run_checks.py [--crlf] ATBASIC FOLDER

ATBASIC is a command, split as a shell would ('node build-web/atbasic-node.js');
its words that name existing files are made absolute. NAME.check is the exact
expected stdout; the exit status must be 1 when it holds findings and 0 when
it is empty, and stderr must be empty. Made here: a file that does not exist
and a folder (status 2, told on stderr), --check without a program (status
2), a program longer than a run accepts (checked whole, and said so), and a
program whose name is not ASCII. With --crlf (a Windows program writing text
to a pipe), lines may end in CR LF. Each case runs in a fresh directory, with
a 60 s timeout. Prints each failure and 'N passed, M failed'.
"""
import os
import shlex
import shutil
import subprocess
import sys
import tempfile


def check(exe, args, cwd):
    return subprocess.run(exe + args, cwd=cwd, stdin=subprocess.DEVNULL, capture_output=True, timeout=60)


def lines_of(out, crlf):
    return out.replace(b"\r\n", b"\n") if crlf else out


def expect(proc, status, stdout, stderr, crlf):
    """What differs from the expected run, or None."""
    problems = []
    if proc.returncode != status:
        problems.append("exit status %d, expected %d" % (proc.returncode, status))
    got = lines_of(proc.stdout, crlf)
    if got != stdout:
        problems.append("stdout %r, expected %r" % (got[:400], stdout[:400]))
    if lines_of(proc.stderr, crlf) != stderr:
        problems.append("stderr %r, expected %r" % (proc.stderr[:300], stderr))
    return "; ".join(problems) or None


def fixture(exe, folder, name, crlf):
    with open(os.path.join(folder, name + ".check"), "rb") as f:
        expected = f.read()
    tmp = tempfile.mkdtemp(prefix="atbasic_check_")
    try:
        shutil.copyfile(os.path.join(folder, name + ".bas"), os.path.join(tmp, name + ".bas"))
        return expect(check(exe, ["--check", name + ".bas"], tmp), 1 if expected else 0, expected, b"", crlf)
    finally:
        shutil.rmtree(tmp, ignore_errors=True)


def made_here(exe, crlf):
    """The cases made in a fresh directory: name -> problem or None."""
    results = {}
    tmp = tempfile.mkdtemp(prefix="atbasic_check_")
    try:
        results["a file that does not exist"] = expect(
            check(exe, ["--check", "missing.bas"], tmp), 2, b"", b"atbasic: cannot read missing.bas\n", crlf)
        os.mkdir(os.path.join(tmp, "folder.bas"))
        results["a folder"] = expect(
            check(exe, ["--check", "folder.bas"], tmp), 2, b"", b"atbasic: cannot read folder.bas\n", crlf)
        p = check(exe, ["--check"], tmp)
        results["--check without a program"] = (
            None if p.returncode == 2 and p.stdout == b"" and b"--check needs the program file" in p.stderr
            else "exit status %d, stderr %r" % (p.returncode, p.stderr[:200]))

        # 2001 lines: every one read, and the one past the limit named.
        lines = [b"%d PRINT %d" % (10 * i, i) for i in range(1, 2002)]
        lines[1499] = b"15000 A=("
        with open(os.path.join(tmp, "long.bas"), "wb") as f:
            f.write(b"\n".join(lines) + b"\n")
        results["a program longer than a run accepts"] = expect(
            check(exe, ["--check", "long.bas"], tmp), 1,
            b"long.bas:1500:10: WHAT? a value: a number, a variable, an @ cell, a built-in word or a parenthesis"
            b" (line 15000)\n"
            b"long.bas:2001:1: SORRY more than 2000 lines, which a run refuses (line 20010)\n", b"", crlf)

        name = "\u65e5\u672c\u8a9e\u306e\u30d7\u30ed\u30b0\u30e9\u30e0.bas"
        with open(os.path.join(tmp, name), "wb") as f:
            f.write(b"10 PRINT 1\n20 GOTO 30\n")
        results["a name that is not ASCII"] = expect(
            check(exe, ["--check", name], tmp), 1, name.encode() + b":2:11: HOW? no line 30 (line 20)\n", b"", crlf)
    finally:
        shutil.rmtree(tmp, ignore_errors=True)
    return results


def main():
    args = sys.argv[1:]
    crlf = "--crlf" in args
    args = [a for a in args if a != "--crlf"]
    if len(args) != 2:
        sys.exit(__doc__)
    exe = [os.path.abspath(w) if os.path.exists(w) else w for w in shlex.split(args[0])]
    folder = os.path.abspath(args[1])
    results = {n: fixture(exe, folder, n, crlf) for n in sorted(f[:-4] for f in os.listdir(folder) if f.endswith(".bas"))}
    results.update(made_here(exe, crlf))
    failed = [(n, p) for n, p in results.items() if p]
    for n, p in failed:
        print("FAIL %s: %s" % (n, p))
    print("%d passed, %d failed" % (len(results) - len(failed), len(failed)))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
