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
        f.write(b'10 T=TIME:A=WAIT(0)\n20 PRINT TIME-T>=500\n30 A=WAIT(400)\n40 PRINT VKEY(90)\n')
    proc = subprocess.Popen(cmd + ["p.bas"], cwd=tmp, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                            stderr=subprocess.PIPE)
    try:
        # Node.js may take a while to start on a busy machine: the program's
        # own clock says how long it waited.
        time.sleep(2.0)
        if proc.poll() is not None:
            return "ended before any key came: %r" % proc.stdout.read()
        proc.stdin.write(b"a")
        proc.stdin.flush()
        first = proc.stdout.readline()  # WAIT(400) shows what came before it
        if first != b"       1\n":
            return "WAIT(0) did not wait for the key: %r" % first
        proc.stdin.write(b"z\n")
        proc.stdin.close()
        proc.stdin = None
        out, err = proc.communicate(timeout=30)
    finally:
        if proc.poll() is None:
            proc.kill()
    if not out.startswith(b"       1\n"):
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


def examples_as_native(cmd, native, tmp):
    """The shipped examples give the native build's bytes, keys piped in."""
    problems = []
    for program, keys in [("examples/hello.bas", b""), ("examples/chase.bas", b"\x1b")]:
        with open(os.path.join(ROOT, program), "rb") as f:
            text = f.read()
        outs = []
        for c in (cmd, [native]):
            r = run(c, text, tmp, input=keys)
            outs.append(r.stdout.replace(b"Time: ", b"").split(b"exit.")[0])
        if outs[0] != outs[1]:
            problems.append("%s differs from native" % program)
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
