"""atbasic.exe on a console: Wine draws the Windows console on the terminal
it runs in, here a tmux pane, and turns the keys sent to the pane into
console key events."""
import itertools
import os
import re
import subprocess

from winehost import REPO, shell_quote, wait_for, write_program

WIDTH, HEIGHT = 80, 25
SGR = re.compile(r"\x1b\[([0-9;]*)m")
# Every pane gets a server socket never used before: a new server on the
# socket of one just ended can find it still going away.
PANE_NUMBERS = itertools.count()


class Pane:
    """A tmux pane of its own server running one command; the pane stays
    after the command ends, saying EXITED and the status."""

    def __init__(self, folder, command):
        self.socket = "atbasic_win_%d_%d" % (os.getpid(), next(PANE_NUMBERS))
        self.folder = folder
        started = self.run("new-session", "-d", "-s", "S", "-x", str(WIDTH), "-y", str(HEIGHT),
                           "cd %s && %s; echo EXITED $?; sleep 600" % (shell_quote(folder), command))
        assert started.returncode == 0, "tmux: " + started.stderr

    def run(self, *args):
        env = dict(os.environ, LANG="C.UTF-8", LC_ALL="C.UTF-8")  # wide text shown and captured as it is
        return subprocess.run(["tmux", "-u", "-L", self.socket, "-f", "/dev/null"] + list(args), env=env,
                              capture_output=True, text=True, encoding="utf-8", timeout=30)

    def tmux(self, *args):
        return self.run(*args).stdout

    def close(self):
        socket = self.tmux("display", "-p", "#{socket_path}").strip()
        self.tmux("kill-server")
        if socket:
            try:
                os.remove(socket)  # the server leaves it behind
            except OSError:
                pass

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def text(self):
        return self.tmux("capture-pane", "-t", "S", "-p")

    def rows(self):
        return self.text().split("\n")

    def cursor(self):
        """(column, row, visible)"""
        x, y, flag = self.tmux("display", "-p", "-t", "S", "#{cursor_x},#{cursor_y},#{cursor_flag}").strip().split(",")
        return int(x), int(y), flag == "1"

    def backgrounds(self):
        """Each row's cells' background colours (SGR numbers; 49 the terminal's own)."""
        shown = self.tmux("capture-pane", "-t", "S", "-p", "-e", "-N")
        rows, row, bg = [], [], 49
        at = 0
        while at < len(shown):
            m = SGR.match(shown, at)
            if m:
                for p in (m.group(1) or "0").split(";"):
                    n = int(p or 0)
                    if n == 0 or n == 49:
                        bg = 49
                    elif 40 <= n <= 47 or 100 <= n <= 107:
                        bg = n
                at = m.end()
                continue
            ch = shown[at]
            if ch == "\n":
                rows.append(row)
                row = []
            else:
                row.append(bg)
            at += 1
        if row:
            rows.append(row)
        return rows

    def keys(self, *keys):
        self.tmux("send-keys", "-t", "S", *keys)

    def wait(self, what, condition, timeout=60):
        try:
            return wait_for(condition, timeout, what)
        except TimeoutError as e:
            raise AssertionError("%s; the screen:\n%s" % (e, self.text()))

    def wait_text(self, text, timeout=60):
        return self.wait(repr(text) + " on the screen", lambda: text in self.text(), timeout)

    def exited(self, timeout=60):
        """The exit status the pane's command ended with."""
        m = self.wait("atbasic to end", lambda: re.search(r"EXITED (\d+)", self.text()), timeout)
        return int(m.group(1))


def drawing(wine, folder):
    """COL(31)+CLS gives a blue screen with the cursor home; LOC places
    inside the buffer and keeps the cursor for a place outside it; program
    text shows in its own encoding; CURH hides and shows the cursor."""
    write_program(folder, "draw.bas",
                  "10 X=COL(31)+CLS\n"
                  "20 A=WAIT(0)\n"
                  "30 X=LOC(1005)+PUTC(65)+LOC(7999)+PUTC(66)+LOC(-5)+PUTC(67)\n"
                  "40 X=LOC(2)+COL(30)\n"
                  '50 PRINT "日本語",\n'
                  "60 X=CURH(0)\n"
                  "70 A=WAIT(0)\n"
                  "80 X=CURH(10)\n"
                  "90 A=WAIT(0)\n")
    with Pane(folder, wine.command(wine.exe, "draw.bas")) as pane:
        pane.wait("the cleared screen", lambda: pane.cursor()[:2] == (0, 0) and
                  all(set(r) == {44} for r in pane.backgrounds()[:HEIGHT]) and pane.text().strip() == "")
        assert len(pane.backgrounds()) >= HEIGHT
        pane.keys("x")
        pane.wait("the letters and the text", lambda: "日本語" in pane.text())
        rows = pane.rows()
        assert rows[5][10:13] == "ABC", rows[5]
        assert rows[2].startswith("日本語"), rows[2]
        pane.wait("the hidden cursor", lambda: not pane.cursor()[2])
        assert pane.cursor()[:2] == (6, 2), pane.cursor()
        pane.keys("x")
        pane.wait("the cursor shown again", lambda: pane.cursor()[2])
        pane.keys("x")
        pane.wait_text("Press Return To exit.")
        pane.keys("Enter")
        assert pane.exited() == 0


def shift_jis_text(wine, folder):
    """A program that is not UTF-8 is code page 932: PUTC's lead byte waits
    for the trail byte of the next PUTC, and printed text converts too."""
    write_program(folder, "sjis.bas",
                  b"10 X=PUTC(130)\n20 X=PUTC(160)\n"
                  b'30 PRINT "\x93\xfa\x96\x7b"\n'   # 日本
                  b"40 A=WAIT(0)\n")
    with Pane(folder, wine.command(wine.exe, "sjis.bas")) as pane:
        pane.wait_text("あ日本")
        pane.keys("x")
        pane.wait_text("Press Return To exit.")
        pane.keys("Enter")
        assert pane.exited() == 0


def keys(wine, folder):
    """Keys sent to the console end WAIT(0) and reach VKEY, arrows included;
    keys read by polling are not typed into a later INPUT, which echoes
    what is typed."""
    write_program(folder, "keys.bas",
                  '10 PRINT "READY"\n'
                  "20 A=WAIT(0)\n"
                  '30 PRINT "WOKE"\n'
                  "40 IF VKEY(37)=0 GOTO 40\n"
                  '50 PRINT "LEFT ARROW"\n'
                  "60 IF VKEY(65)=0 GOTO 60\n"
                  '70 PRINT "LETTER A"\n'
                  "80 INPUT N\n"
                  '90 PRINT "GOT"N\n')
    with Pane(folder, wine.command(wine.exe, "keys.bas")) as pane:
        pane.wait_text("READY")
        pane.keys("x")
        pane.wait_text("WOKE")
        pane.keys("Left")
        pane.wait_text("LEFT ARROW")
        pane.keys("a")
        pane.wait_text("LETTER A")
        pane.keys("4", "1")
        pane.wait_text("N 41")  # the typed line, echoed after the prompt
        pane.keys("Enter")
        pane.wait_text("GOT      41")
        pane.keys("Enter")
        assert pane.exited() == 0


def example_game(wine, folder):
    """The example game: it draws its field with the cursor hidden, moves @
    with an arrow key sent to the pane, ends with Esc, and leaves the cursor
    visible."""
    with Pane(folder, wine.command(wine.exe, os.path.join(REPO, "examples", "chase.bas"))) as pane:
        pane.wait("the field", lambda: "SCORE" in pane.text() and "#" * 52 in pane.rows()[1])
        player = lambda: pane.rows()[3].find("@")  # noqa: E731
        pane.wait("@ at its start", lambda: player() == 2)
        assert not pane.cursor()[2], "the cursor shows during the game"
        pane.keys("Right")
        pane.wait("@ to move right", lambda: player() > 2)
        pane.keys("Escape")
        pane.wait_text("GAME OVER")
        pane.wait_text("Press Return To exit.")
        pane.keys("Enter")
        assert pane.exited() == 0
        pane.wait("the cursor shown again", lambda: pane.cursor()[2])


def redirected_output(wine, folder):
    """stdout to a file, stdin on the console: nobody could see a wait for
    Return, so the time report and the error report are written to the file
    and the run ends without a key."""
    for name, program, text, report in (("ok.bas", '10 PRINT "FINE"\n', b"FINE", b"Press Return To exit.  Time: "),
                                        ("bad.bas", "10 PRINT 1/0\n", b"HOW?", b"Press return to exit.")):
        write_program(folder, name, program)
        with Pane(folder, wine.command(wine.exe, name) + " > out.txt") as pane:
            assert pane.exited() == 0
        with open(os.path.join(folder, "out.txt"), "rb") as f:
            written = f.read()
        assert text in written and report in written, written


RESTORED = ("status=0\nattribute=same 0x1e\ncursor=same 37 1\n")


def restored(wine, folder, name, program, ready, act):
    """Runs the program under the probe, which sets the console's state of
    its own first, does act once ready shows, and checks that the console
    is as the probe left it and the status 0."""
    write_program(folder, name, program)
    result = os.path.join(folder, name + ".result")
    with Pane(folder, wine.command(wine.probe, "console-run", result, wine.exe, name)) as pane:
        pane.wait_text(ready)
        act(pane)
        pane.wait("the probe's result", lambda: os.path.exists(result) and os.path.getsize(result) > 0)
        assert pane.exited() == 0
    with open(result) as f:
        got = f.read()
    assert got.startswith(RESTORED), got
    assert "input-mode=same" in got and "output-mode=same" in got, got


def restore_after_ctrl_c(wine, folder):
    """Ctrl-C in a busy loop ends the run at once, status 0, and the console
    gets back its attribute, cursor and modes."""
    restored(wine, folder, "loop.bas", '10 X=COL(31)+CURH(0)\n20 PRINT "LOOPING"\n30 GOTO 30\n', "LOOPING",
             lambda pane: pane.keys("C-c"))


def restore_after_ctrl_c_at_input(wine, folder):
    """Ctrl-C while INPUT waits for a line."""
    restored(wine, folder, "ask.bas", '10 X=COL(31)+CURH(5)\n20 INPUT "NUMBER"N\n', "NUMBER",
             lambda pane: pane.keys("C-c"))


def restore_after_time_report(wine, folder):
    restored(wine, folder, "end.bas", "10 X=COL(31)+CURH(0)+CLS\n", "Press Return To exit.",
             lambda pane: pane.keys("Enter"))


def restore_after_error_report(wine, folder):
    restored(wine, folder, "error.bas", "10 X=COL(31)+CURH(0)\n20 X=PUTC(255)\n", "Press return to exit.",
             lambda pane: pane.keys("Enter"))


CASES = [drawing, shift_jis_text, keys, example_game, redirected_output, restore_after_ctrl_c,
         restore_after_ctrl_c_at_input, restore_after_time_report, restore_after_error_report]
