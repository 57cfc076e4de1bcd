#!/usr/bin/env python3
"""The screen of a real terminal emulator (kitty on an Xvfb screen) that is
resized while a program draws on it, and one that a program only prints to.

    terminal_screen.py ATBASIC"""
import os
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "reliability"))
from common import Results  # noqa: E402
from desktop import Display, wait_for  # noqa: E402
from terminals import Kitty  # noqa: E402

# Draws on a blue screen, waits for B, draws beyond where a small terminal
# ends, waits for C.
DRAW = """10 A=COL(31)+CLS;PRINT "TOP",
20 A=LOC(7020)+PUTC(90)
30 IF VKEY(66)=0 GOTO 30
40 A=LOC(6015);PRINT "LATE",
50 A=LOC(105);PRINT "NEW",
60 IF VKEY(67)=0 GOTO 60
"""
SCROLL = """10 FOR I=1 TO 60
20 PRINT "LINE",I
30 NEXT I
"""


def in_folder(program):
    folder = tempfile.mkdtemp(prefix="atbasic_screen_")
    with open(os.path.join(folder, "p.bas"), "w") as f:
        f.write(program)
    return folder


def at(lines, row, column, text):
    return len(lines) > row and lines[row][column:column + len(text)] == text


def check_resize(r, d):
    folder = in_folder(DRAW)
    try:
        with Kitty(d, folder, [EXE, "p.bas"]) as k:
            wait_for(lambda: at(k.lines(), 20, 70, "Z"), 30, "the drawing")
            k.resize(40, 10)
            small = k.lines()
            r.check("smaller: the top-left part is painted again",
                    at(small, 0, 0, "TOP") and "Z" not in "".join(small[:10]), "\n".join(small))
            d.key("b")
            wait_for(lambda: at(k.lines(), 5, 1, "NEW"), 30, "NEW on the small terminal")
            small = k.lines()
            r.check("smaller: what lies beyond its edge is not squeezed in",
                    "LATE" not in "".join(small[:10]), "\n".join(small))
            k.resize(80, 25)
            big = wait_for(lambda: at(k.lines(), 15, 60, "LATE") and k.lines(), 30, "LATE after the resize")
            r.check("larger again: everything drawn shows where it was drawn",
                    at(big, 0, 0, "TOP") and at(big, 20, 70, "Z") and at(big, 5, 1, "NEW"), "\n".join(big))
            colours = k.remote("get-text", "--ansi")
            r.check("larger again: the blue background is back", "44m" in colours or "48;5;4m" in colours,
                    repr(colours[:300]))
            d.key("c")
            k.wait_for_text("Press Return")
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def check_scroll(r, d):
    folder = in_folder(SCROLL)
    try:
        with Kitty(d, folder, [EXE, "p.bas"]) as k:
            k.wait_for_text("Press Return")
            lines = [l for l in k.text("all").split("\n") if l.startswith("LINE")]
            r.check("printing scrolls into the scroll-back", len(lines) == 60 and lines[0].split() == ["LINE", "1"],
                    "%d lines, first %r" % (len(lines), lines[:1]))
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def main():
    global EXE
    EXE = os.path.abspath(sys.argv[1])
    r = Results()
    with Display(1280, 800) as d:
        check_resize(r, d)
        check_scroll(r, d)
    return r.finish()


if __name__ == "__main__":
    sys.exit(main())
