#!/usr/bin/env python3
"""Keys held and let go on a real desktop: xdotool presses them on an Xvfb
screen, in kitty (which reports presses and releases) and in xterm (which
only repeats characters, after the desktop's auto-repeat delay), and a BASIC
program watches VKEY.

    terminal_keys.py ATBASIC"""
import os
import re
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "reliability"))
from common import Results  # noqa: E402
from desktop import Display  # noqa: E402
from terminals import Kitty, XTerm  # noqa: E402

# Watches one key from its first press until it has read up for 1.5 s, every
# 5 ms: how long it read down, and how often it blinked up in between. It
# polls a while before it says it is ready, so that on a busy machine a
# terminal's late answer to the keyboard query has come in.
HOLD = """5 A=VKEY({vk})+WAIT(300)+VKEY({vk});PRINT "READY"
10 IF VKEY({vk})=0 GOTO 10
20 S=TIME;L=S;D=0;U=0
30 IF VKEY({vk})=1 GOTO 70
40 IF U=0 U=TIME
50 IF TIME-U>1500 GOTO 90
60 A=WAIT(5);GOTO 30
70 IF U>0 D=D+1;U=0
80 L=TIME;A=WAIT(5);GOTO 30
90 PRINT #1,"HELD ",L-S," BLINKS ",D
"""
# Shift and A held together, then let go: when each was last seen down.
SHIFT = """5 A=VKEY(65)+WAIT(300)+VKEY(65);PRINT "READY"
10 IF VKEY(65)=0 GOTO 10
20 A=TIME;B=TIME
30 IF VKEY(65)=1 A=TIME
40 IF VKEY(16)=1 B=TIME
50 IF TIME-A>1500 IF TIME-B>1500 GOTO 70
60 X=WAIT(5);GOTO 30
70 PRINT #1,"SHIFT ",B-A
"""
HOLD_SECONDS = 1.5


def run(d, terminal, program, act, result):
    """Runs the program in a terminal on the display, acts once it is ready,
    and gives the numbers of the line that matches the result pattern."""
    folder = tempfile.mkdtemp(prefix="atbasic_keys_")
    try:
        with open(os.path.join(folder, "p.bas"), "w") as f:
            f.write(program)
        with terminal(d, folder, [EXE, "p.bas"]) as t:
            t.wait_for_text("READY")
            act()
            m = re.search(result, t.wait_for_text("Press Return"))
            return [int(g) for g in m.groups()] if m else None
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def check_hold(r, name, d, terminal, vk, key, delay_ms):
    d.run(["xset", "r", "rate", str(delay_ms), "30"])
    got = run(d, terminal, HOLD.format(vk=vk), lambda: d.hold(key, HOLD_SECONDS), r"HELD (\d+) BLINKS (\d+)")
    held, blinks = got if got else (None, None)
    # Down for the whole hold, and up again soon after it; never up in between.
    ok = got is not None and blinks == 0 and HOLD_SECONDS * 1000 - 250 <= held <= HOLD_SECONDS * 1000 + 600
    r.check(name, ok, "held %s ms with %s blinks, for a hold of %d ms" % (held, blinks, HOLD_SECONDS * 1000))


def main():
    global EXE
    EXE = os.path.abspath(sys.argv[1])
    r = Results()
    with Display(1280, 800) as d:
        # kitty sends a plain arrow's first press in its old form; with a
        # 1 s repeat delay that press must hold until kitty's release.
        check_hold(r, "kitty: Left held, 1 s repeat delay", d, Kitty, 37, "Left", 1000)
        check_hold(r, "kitty: A held, 660 ms repeat delay", d, Kitty, 65, "a", 660)
        # X's default delay, GNOME's and Windows', a short one.
        for delay in (660, 500, 250):
            check_hold(r, "xterm: A held, %d ms repeat delay" % delay, d, XTerm, 65, "a", delay)

        def shift_a():
            d.xdotool("keydown", "shift")
            d.hold("a", HOLD_SECONDS)
            d.xdotool("keyup", "shift")
        d.run(["xset", "r", "rate", "500", "30"])
        got = run(d, XTerm, SHIFT, shift_a, r"SHIFT (-?\d+)")
        r.check("xterm: Shift seen in capitals comes up with A", got is not None and abs(got[0]) <= 60,
                "Shift read down %s ms longer than A" % (got[0] if got else None))
    return r.finish()


if __name__ == "__main__":
    sys.exit(main())
