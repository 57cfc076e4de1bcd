#!/usr/bin/env python3
"""The installed atbasic's command line and its waits, as the manual page
describes them:

    install_options.py SOURCE_DIR BUILD_DIR

--help and --version (these two exact arguments, nothing else) print on
stdout and exit with 0 without waiting; any other first argument is a
program file, even one that starts with a dash; a missing program file,
with neither a display nor a terminal, is reported on stderr in one line
that names it; and with stdout redirected from a terminal, the final wait
and the error report's wait are skipped (tmux: `atbasic p.bas > out.txt;
echo ENDED` ends without a key, and out.txt holds the report)."""
import os
import subprocess
import sys
import time

from installing import Results, TempDir, clean_env, make, version

PREFIX = "/usr/local"
RAN = b'10 PRINT "RAN"\n'
MISSING = "Information: 該当するファイルがありません。"


def run(exe, args, cwd, stdin_open=True, timeout=20):
    """Runs without a display or terminal. With stdin_open, stdin is a pipe
    whose writer stays open, so a run that waits for a line hangs until the
    timeout; otherwise it is at its end. Gives (status or "hung", stdout, stderr)."""
    env = {k: v for k, v in clean_env().items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    reader, writer = os.pipe() if stdin_open else (subprocess.DEVNULL, None)
    try:
        p = subprocess.Popen([exe] + args, cwd=cwd, env=env, stdin=reader,
                             stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        if stdin_open:
            os.close(reader)
        try:
            out, err = p.communicate(timeout=timeout)
            return p.returncode, out, err
        except subprocess.TimeoutExpired:
            p.kill()
            out, err = p.communicate()
            return "hung", out, err
    finally:
        if writer is not None:
            os.close(writer)


def check_options(r, source, exe, cwd):
    for name in ("--help", "--version", "-h", "--helpx"):
        with open(os.path.join(cwd, name), "wb") as f:
            f.write(RAN)
    status, out, err = run(exe, ["--help"], cwd)
    r.check("--help prints a usage on stdout and exits with 0 at once",
            status == 0 and b"atbasic" in out and b"RAN" not in out and not err,
            "status %s, stdout %r, stderr %r" % (status, out[:300], err[:300]))
    status, out, err = run(exe, ["--version"], cwd)
    first = out.split(b"\n", 1)[0].decode(errors="replace")
    r.check("--version prints the version of VERSION and exits with 0 at once",
            status == 0 and version(source) in first and "atbasic" in first and not err,
            "status %s, stdout %r, stderr %r" % (status, out[:300], err[:300]))
    for args, what in ((["./--help"], "a program file named --help, run as ./--help"),
                       (["./--version"], "a program file named --version, run as ./--version"),
                       (["-h"], "a first argument -h, which is a program file"),
                       (["--helpx"], "a first argument --helpx, which is a program file")):
        status, out, err = run(exe, args, cwd, stdin_open=False)
        r.check(what + " runs", status == 0 and out.startswith(b"RAN\n") and b"Press Return To exit." in out,
                "status %s, stdout %r, stderr %r" % (status, out[:300], err[:300]))


def check_missing(r, exe, cwd):
    status, out, err = run(exe, ["no-such-program.bas"], cwd, stdin_open=False)
    lines = err.decode(errors="replace").splitlines()
    r.check("a missing program file is reported on stderr in one line naming it",
            status == 0 and not out and len(lines) == 1 and MISSING in lines[0]
            and "no-such-program.bas" in lines[0],
            "status %s, stdout %r, stderr %r" % (status, out[:300], err[:300]))


def tmux(socket, *args):
    return subprocess.run(["tmux", "-L", socket, "-f", "/dev/null"] + list(args),
                          capture_output=True, text=True, timeout=30)


def check_redirected(r, exe, cwd):
    """stdout to a file, stdin on tmux's terminal: no wait at the end."""
    cases = (("ok.bas", b'10 PRINT "FINE"\n', b"FINE\n", b"Press Return To exit.  Time: "),
             ("bad.bas", b"10 PRINT 1/0\n", b"HOW?", b"Press return to exit."))
    for name, program, text, report in cases:
        with open(os.path.join(cwd, name), "wb") as f:
            f.write(program)
        # A server of its own per case: a server just told to exit may still
        # hold the socket when the next case starts on the same name.
        socket = "atbasic_redirect_%d_%s" % (os.getpid(), name.split(".")[0])
        out = os.path.join(cwd, name + ".txt")
        script = 'cd "$1" && "$0" "$2" > "$3"; echo "EN""DED"; sleep 120'
        try:
            started = tmux(socket, "new-session", "-d", "-s", "S", "-x", "80", "-y", "25",
                           "sh", "-c", script, exe, cwd, name, out)
            deadline = time.monotonic() + 30
            ended = False
            while started.returncode == 0 and time.monotonic() < deadline and not ended:
                ended = "ENDED" in tmux(socket, "capture-pane", "-t", "S", "-p").stdout.split("\n")
                time.sleep(0.1)
            screen = tmux(socket, "capture-pane", "-t", "S", "-p").stdout
            screen += "tmux new-session: status %d %s" % (started.returncode, started.stderr)
        finally:
            tmux(socket, "kill-server")
        written = open(out, "rb").read() if os.path.exists(out) else b""
        r.check("%s > out.txt in a terminal ends without a key" % name, ended, screen)
        r.check("%s > out.txt holds the output and the report" % name, text in written and report in written,
                repr(written[-300:]))


def main():
    source, build = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    r = Results()
    with TempDir("atbasic_options_") as dest, TempDir("atbasic_options_run_") as cwd:
        p = make(source, "install", "BUILD_DIR=" + build, "PREFIX=" + PREFIX, "DESTDIR=" + dest)
        r.check("make install into a DESTDIR succeeds", p.returncode == 0, p.stdout[-3000:])
        if p.returncode != 0:
            return r.finish()
        exe = dest + PREFIX + "/bin/atbasic"
        check_options(r, source, exe, cwd)
        check_missing(r, exe, cwd)
        check_redirected(r, exe, cwd)
    return r.finish()


if __name__ == "__main__":
    sys.exit(main())
