#!/usr/bin/env python3
"""The web build's command line under Node.js, where it differs from reading
files: input that arrives while the program runs, output that goes away, and
an interactive stdin. (Its golden programs and acceptance cases run through
tests/programs/run_programs.py and the acceptance runner.)

    node_form.py ATBASIC_NODE_JS [NATIVE_ATBASIC]

With NATIVE_ATBASIC, every example program's output is compared byte for
byte with the native build's too. Prints 'N passed, M failed'.
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))


def run(cmd, program, cwd, **kw):
    path = os.path.join(cwd, "p.bas")
    with open(path, "wb") as f:
        f.write(program)
    return subprocess.run(cmd + ["p.bas"], cwd=cwd, capture_output=True, timeout=30, **kw)


def keys_arriving_later(cmd, tmp):
    """WAIT(0) keeps waiting on an open pipe and ends once a byte arrives;
    VKEY sees the key that a later byte types."""
    with open(os.path.join(tmp, "p.bas"), "wb") as f:
        f.write(b'10 PRINT "WAITING":T=TIME:A=WAIT(0)\n20 PRINT TIME-T>=500\n30 IF VKEY(90)=0 GOTO 30\n'
                b'40 PRINT "Z"\n')
    proc = subprocess.Popen(cmd + ["p.bas"], cwd=tmp, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                            stderr=subprocess.PIPE)
    try:
        # WAIT(0) shows what came before it, so the line says that the wait
        # has begun, however long Node.js took to start; the program's own
        # clock says how long it waited.
        started = proc.stdout.readline()
        if started != b"WAITING\n":
            return "did not start its wait: %r" % started
        time.sleep(0.6)
        proc.stdin.write(b"a")
        proc.stdin.flush()
        first = proc.stdout.readline()  # VKEY shows what came before it
        if first != b"       1\n":
            return "WAIT(0) did not wait for the key: %r" % first
        proc.stdin.write(b"z\n")
        proc.stdin.close()
        proc.stdin = None
        out, err = proc.communicate(timeout=30)
    finally:
        if proc.poll() is None:
            proc.kill()
    if not out.startswith(b"Z\n"):
        return "VKEY(90) did not see z: %r %r" % (out, err)
    return None


def output_gone(cmd, tmp):
    """A reader that goes away ends the run quietly with status 0."""
    with open(os.path.join(tmp, "p.bas"), "wb") as f:
        f.write(b'10 FOR I=1 TO 2000000\n20 PRINT I\n30 NEXT I\n')
    proc = subprocess.Popen(cmd + ["p.bas"], cwd=tmp, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                            stderr=subprocess.PIPE)
    proc.stdout.read(1000)
    proc.stdout.close()
    try:
        rc = proc.wait(timeout=30)
    except subprocess.TimeoutExpired:
        proc.kill()
        return "still running after its reader went away"
    err = proc.stderr.read()
    if rc != 0 or err:
        return "exit %d, stderr %r" % (rc, err[:300])
    return None


def interactive_input_redirected_output(cmd, tmp):
    """Typing on a terminal but output to a file: the final wait ends at once,
    as in the native build (nobody could see that it waits)."""
    if shutil.which("tmux") is None:
        return "tmux is not installed"
    with open(os.path.join(tmp, "p.bas"), "wb") as f:
        f.write(b'10 PRINT "ok"\n')
    out = os.path.join(tmp, "out.txt")
    done = os.path.join(tmp, "done")
    session = "atbnode%d" % os.getpid()
    line = " ".join(cmd) + " p.bas > out.txt; echo $? > done"
    subprocess.run(["tmux", "-L", session, "new-session", "-d", "-s", session, "-x", "80", "-y", "25", "-c", tmp,
                    "sh", "-c", line + "; sleep 30"], check=True)
    try:
        deadline = time.time() + 20
        while time.time() < deadline and not os.path.exists(done):
            time.sleep(0.1)
        if not os.path.exists(done):
            return "the final wait waited"
        with open(out, "rb") as f:
            text = f.read()
        if not text.startswith(b"ok\n\r\nPress Return To exit.  Time: "):
            return "output %r" % text
    finally:
        subprocess.run(["tmux", "-L", session, "kill-server"], capture_output=True)
    return None


def output_until(cmd, path, cwd, mark, timeout=30):
    """What a program writes to a pipe up to and including the first mark,
    read as it comes; the program is then stopped. Its stdin is empty."""
    proc = subprocess.Popen(cmd + [path], cwd=cwd, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                            stderr=subprocess.DEVNULL)
    out = b""
    deadline = time.time() + timeout
    try:
        while mark not in out and time.time() < deadline:
            chunk = os.read(proc.stdout.fileno(), 4096)
            if not chunk:
                break
            out += chunk
    finally:
        proc.kill()
        proc.wait()
    return out[:out.index(mark) + len(mark)] if mark in out else out


def examples_as_native(cmd, native, tmp):
    """The shipped examples give the native build's bytes. The game's output
    from its first pass on depends on when keys arrive and where RND puts the
    $, so it is compared up to the @ drawn before its first pass: the field,
    the score line and the first $."""
    problems = []
    for program in ("examples/hello.bas", "examples/sound/sound.bas"):
        with open(os.path.join(ROOT, program), "rb") as f:
            text = f.read()
        outs = [run(c, text, tmp, stdin=subprocess.DEVNULL).stdout.split(b"Time: ")[0] for c in (cmd, [native])]
        if outs[0] != outs[1] or not outs[0]:
            problems.append("%s differs from native" % program)
    chase = os.path.join(ROOT, "examples", "chase.bas")
    outs = [output_until(c, chase, tmp, b"@") for c in (cmd, [native])]
    if outs[0] != outs[1] or not outs[0].endswith(b"@"):
        problems.append("examples/chase.bas differs from native before its first pass: %r, %r" % (outs[0][-80:],
                                                                                                  outs[1][-80:]))
    return "; ".join(problems) or None


def main():
    cmd = ["node", os.path.abspath(sys.argv[1])]
    native = os.path.abspath(sys.argv[2]) if len(sys.argv) > 2 else None
    cases = [keys_arriving_later, output_gone, interactive_input_redirected_output]
    results = []
    for case in cases + ([examples_as_native] if native else []):
        tmp = tempfile.mkdtemp(prefix="atbasic_node_")
        try:
            problem = case(cmd, native, tmp) if case is examples_as_native else case(cmd, tmp)
        except Exception as e:  # a case that breaks is a failure, not the end of the run
            problem = "%s: %s" % (type(e).__name__, e)
        finally:
            shutil.rmtree(tmp, ignore_errors=True)
        results.append((case.__name__, problem))
        print("%s %s%s" % ("FAIL" if problem else "ok  ", case.__name__, ": " + problem if problem else ""))
    failed = sum(1 for _, p in results if p)
    print("%d passed, %d failed" % (len(results) - failed, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
