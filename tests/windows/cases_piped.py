"""atbasic.exe with piped stdio: what the golden programs do not already
show of the Windows side (the command line, stdin's lines, a closed pipe)."""
import os
import subprocess

from winehost import without_wine_noise, write_program
from common import TIME_END


def japanese_file_name(wine, folder):
    """A program whose file name is Japanese is named on the command line
    and runs: the name reaches atbasic whole, whatever the code page."""
    write_program(folder, "日本語のプログラム.bas", '10 PRINT "NAMED"\n')
    p = wine.atbasic(["日本語のプログラム.bas"], folder)
    assert p.returncode == 0, p.returncode
    assert p.stdout.startswith(b"NAMED\n") and TIME_END.search(p.stdout), p.stdout
    assert p.stderr == b"", p.stderr


def typed_lines(wine, folder):
    """Lines from a pipe end at LF, CR LF or CR; one longer than 4096 bytes
    is split there; the last one needs no line end; after the end every
    line is empty."""
    write_program(folder, "lines.bas", "10 INPUT A,B,C,D,E,F\n20 PRINT A,B,C,D,E,F\n")
    typed = b"7" + b" " * 4095 + b"5\n" + b"3\r" + b"4\r\n" + b"6"
    p = wine.atbasic(["lines.bas"], folder, input=typed)
    assert p.returncode == 0, p.returncode
    prompts = b"A B C D E F "
    numbers = b"".join(b"%8d" % n for n in (7, 5, 3, 4, 6, 0))
    assert p.stdout.startswith(prompts + numbers + b"\n"), p.stdout[:200]
    assert TIME_END.search(p.stdout), p.stdout[-80:]
    assert p.stderr == b"", p.stderr


def output_that_goes_away(wine, folder):
    """When the reader of stdout goes away the run ends quietly, status 0."""
    write_program(folder, "forever.bas", '10 PRINT "ENDLESS"\n20 GOTO 10\n')
    reader = subprocess.Popen(["head", "-c", "20"], stdin=subprocess.PIPE, stdout=subprocess.PIPE)
    run = subprocess.Popen(["wine", wine.exe, "forever.bas"], cwd=folder, env=wine.env(),
                           stdin=subprocess.DEVNULL, stdout=reader.stdin, stderr=subprocess.PIPE)
    reader.stdin.close()
    got = reader.stdout.read()
    _, err = run.communicate(timeout=60)
    reader.wait(timeout=10)
    assert got == b"ENDLESS\nENDLESS\nENDL", got
    assert run.returncode == 0, run.returncode
    assert without_wine_noise(err) == b"", err


CASES = [japanese_file_name, typed_lines, output_that_goes_away]
