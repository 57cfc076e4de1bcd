#!/usr/bin/env python3
"""make install into a DESTDIR, and make uninstall from it, as a packager or
a user with a staging folder runs them:

    install_tree.py SOURCE_DIR BUILD_DIR

The installed tree holds the program, its manual page, the README, the
manual in docs/ and the examples, a valid desktop entry and the MIME type,
and nothing else; the installed atbasic runs programs from another folder
with the source and build trees out of reach; the manual page renders and
names what it must;
a file manager's MIME lookup maps *.bas in any case to the desktop entry;
and make uninstall takes away exactly what was installed."""
import os
import re
import shutil
import subprocess
import sys

from installing import (Results, TempDir, can_hide, clean_env, environment_read_by, files_under,
                        folders_under, hiding, make, run_args, source_files, version)

PREFIX = "/usr/local"
INPUT_PROGRAM = b'10 INPUT "HOW MANY"N\n20 FOR I=1 TO N\n30 PRINT I*I,\n40 NEXT I\n50 PRINT\n'


def expected_files(source):
    files = {"bin/atbasic", "share/man/man1/atbasic.1", "share/applications/atbasic.desktop",
             "share/mime/packages/atbasic.xml", "share/doc/atbasic/README.md"}
    files.update(os.path.join("share/doc/atbasic/examples", f)
                 for f in source_files(os.path.join(source, "examples")))
    files.update(os.path.join("share/doc/atbasic/docs", f) for f in source_files(os.path.join(source, "docs")))
    return files


def check_tree(r, source, top):
    got = files_under(top)
    want = expected_files(source)
    r.check("the tree holds exactly the program, manual page, docs, examples, desktop entry and MIME type",
            got == want, "missing %s, extra %s" % (sorted(want - got), sorted(got - want)))
    exe = os.path.join(top, "bin/atbasic")
    r.check("bin/atbasic is executable by everyone", os.access(exe, os.X_OK) and
            os.stat(exe).st_mode & 0o111 == 0o111, oct(os.stat(exe).st_mode) if os.path.exists(exe) else "absent")
    # With a DESTDIR nothing is indexed: the desktop's caches belong to the
    # machine the tree is finally installed on.
    caches = [f for f in ("share/mime/mime.cache", "share/applications/mimeinfo.cache")
              if os.path.exists(os.path.join(top, f))]
    r.check("no desktop caches are written into a DESTDIR", not caches, "found %s" % caches)
    text_files = [f for f in got if f.startswith(("share/man", "share/applications", "share/mime"))]
    for f in text_files:
        with open(os.path.join(top, f), errors="replace") as fh:
            text = fh.read()
        leftovers = re.findall(r"@[A-Z_]+@", text)
        r.check("%s has every placeholder filled in" % f, not leftovers, "left: %s" % leftovers)
        r.check("%s names no folder of the source or build tree" % f,
                source not in text, "mentions %s" % source)


def check_runs(r, source, build, top):
    """The installed binary, run from a fresh folder, runs programs as the
    built one does, with the source and build trees hidden when the machine
    allows it."""
    exe = os.path.join(top, "bin/atbasic")
    hello = os.path.join(top, "share/doc/atbasic/examples/hello.bas")
    hidden = can_hide()
    if not hidden:
        print("NOTE: no mount namespace here; the source tree stays visible to the installed atbasic")
    with TempDir("atbasic_elsewhere_") as cwd:
        with open(os.path.join(cwd, "squares.bas"), "wb") as f:
            f.write(INPUT_PROGRAM)

        def installed(args, stdin):
            argv = [exe] + args
            return run_args(hiding([source, build], argv) if hidden else argv, cwd=cwd, stdin=stdin)

        def built(args, stdin):
            return run_args([os.path.join(build, "atbasic")] + args, cwd=cwd, stdin=stdin)

        got = installed([hello], b"")
        r.expect_run("installed atbasic runs the installed hello.bas from another folder", got,
                     out=built([hello], b"")[1], report=True)
        r.check("its output is the program's", b"Hello from atbasic" in got[1], repr(got[1][:200]))
        got = installed(["squares.bas"], b"4\n\n")
        r.expect_run("installed atbasic reads typed lines from a pipe", got,
                     out=built(["squares.bas"], b"4\n\n")[1], report=True)
        r.check("and computes with them", b"1       4       9      16" in got[1], repr(got[1][:200]))


def check_manual(r, source, top):
    page = os.path.join(top, "share/man/man1/atbasic.1")
    p = subprocess.run(["man", "--warnings", "-E", "UTF-8", "-l", page], capture_output=True, text=True,
                       env=clean_env(MANWIDTH="80", MAN_KEEP_FORMATTING="", LANG="C.UTF-8"), timeout=60)
    r.check("man -l renders the installed page without warnings", p.returncode == 0 and not p.stderr,
            "status %d, stderr %r" % (p.returncode, p.stderr[:500]))
    text = re.sub(r".\x08", "", p.stdout)
    for heading in ("NAME", "SYNOPSIS", "DESCRIPTION", "OPTIONS", "FILES", "ENVIRONMENT", "EXIT STATUS",
                    "EXAMPLES"):
        r.check("the page has a %s section" % heading, re.search(r"^%s$" % heading, text, re.M) is not None)
    w = subprocess.run(["lexgrog", page], capture_output=True, text=True, timeout=60)
    r.check("whatis reads the page's NAME line", w.returncode == 0 and '"atbasic - ' in w.stdout,
            w.stdout + w.stderr)
    r.check("the page's footer gives the version", re.search(r"^atbasic %s\s" % re.escape(version(source)),
                                                             text, re.M) is not None, text[-200:])
    r.check("the page points at the installed README and manual",
            os.path.join(PREFIX, "share/doc/atbasic/README.md") in text and
            os.path.join(PREFIX, "share/doc/atbasic/docs/") in text)
    r.check("the page describes the words", re.search(r"^ {7}PICK\(n\)$", text, re.M) is not None, text[:2000])
    section = text.split("\nENVIRONMENT\n", 1)[-1].split("\nEXIT STATUS\n", 1)[0]
    missing = sorted(v for v in environment_read_by(source) if v not in section)
    r.check("the page's ENVIRONMENT names every variable the sources read", not missing,
            "not described: %s" % missing)


def check_desktop_entry(r, top):
    entry = os.path.join(top, "share/applications/atbasic.desktop")
    p = subprocess.run(["desktop-file-validate", entry], capture_output=True, text=True, timeout=60)
    r.check("desktop-file-validate passes the entry with nothing to say",
            p.returncode == 0 and not p.stdout.strip() and not p.stderr.strip(), p.stdout + p.stderr)
    fields = {}
    with open(entry) as f:
        for line in f:
            if "=" in line and not line.startswith("#"):
                k, v = line.rstrip("\n").split("=", 1)
                fields[k] = v
    r.check("the entry runs in a terminal", fields.get("Terminal") == "true", repr(fields.get("Terminal")))
    r.check("the entry opens a file given to it", "%f" in fields.get("Exec", "").split(), fields.get("Exec"))
    r.check("the entry runs the installed program", os.path.join(PREFIX, "bin/atbasic") in fields.get("Exec", ""),
            fields.get("Exec"))


def mime_env(share, home):
    env = {k: v for k, v in clean_env().items()
           if k not in ("DISPLAY", "WAYLAND_DISPLAY", "XDG_CURRENT_DESKTOP", "DESKTOP_SESSION",
                        "KDE_FULL_SESSION", "KDE_SESSION_VERSION", "GNOME_DESKTOP_SESSION_ID",
                        "MATE_DESKTOP_SESSION_ID", "XDG_MENU_PREFIX")}
    # The user's and the machine's own choices stay out of it: only the
    # installed tree and the system's base types are seen.
    env.update(HOME=home, XDG_DATA_HOME=share, XDG_DATA_DIRS="/usr/share",
               XDG_CONFIG_HOME=os.path.join(home, "config"), XDG_CONFIG_DIRS=os.path.join(home, "config-dirs"))
    return env


def check_mime(r, top):
    """xdg-mime, as a desktop without its own MIME service asks, against a
    copy of the installed share/ tree indexed as the package's triggers would."""
    with TempDir("atbasic_mime_") as tmp:
        share = os.path.join(tmp, "share")
        shutil.copytree(os.path.join(top, "share"), share, symlinks=True)
        home = os.path.join(tmp, "home")
        os.makedirs(home)
        env = mime_env(share, home)
        for cmd in (["update-mime-database", os.path.join(share, "mime")],
                    ["update-desktop-database", os.path.join(share, "applications")]):
            p = subprocess.run(cmd, capture_output=True, text=True, env=env, timeout=120)
            r.check(" ".join(os.path.basename(c) for c in cmd[:1]) + " indexes the tree", p.returncode == 0,
                    p.stdout + p.stderr)
        programs = os.path.join(tmp, "programs")
        os.makedirs(programs)
        for name in ("game.bas", "GAME2.BAS", "Game3.Bas", "notes.txt"):
            with open(os.path.join(programs, name), "w") as f:
                f.write('10 PRINT "HELLO"\n')
        for name, want in (("game.bas", "application/x-atbasic"), ("GAME2.BAS", "application/x-atbasic"),
                           ("Game3.Bas", "application/x-atbasic"), ("notes.txt", "text/plain")):
            p = subprocess.run(["xdg-mime", "query", "filetype", os.path.join(programs, name)],
                               capture_output=True, text=True, env=env, timeout=60)
            r.check("xdg-mime: %s is %s" % (name, want), p.stdout.strip() == want,
                    "got %r %r" % (p.stdout.strip(), p.stderr.strip()))
        p = subprocess.run(["xdg-mime", "query", "default", "application/x-atbasic"],
                           capture_output=True, text=True, env=env, timeout=60)
        r.check("xdg-mime: atbasic.desktop opens application/x-atbasic", p.stdout.strip() == "atbasic.desktop",
                "got %r %r" % (p.stdout.strip(), p.stderr.strip()))


def check_uninstall(r, source, build, dest, top):
    # Files of other programs beside atbasic's must stay.
    others = ["bin/other-tool", "share/applications/other.desktop", "share/doc/other/README"]
    for f in others:
        os.makedirs(os.path.dirname(os.path.join(top, f)), exist_ok=True)
        with open(os.path.join(top, f), "w") as fh:
            fh.write("not atbasic's\n")
    p = make(source, "uninstall", "BUILD_DIR=" + build, "PREFIX=" + PREFIX, "DESTDIR=" + dest)
    r.check("make uninstall succeeds", p.returncode == 0, p.stdout[-2000:])
    left = files_under(top)
    r.check("make uninstall removes every file it installed and no other",
            left == set(others), "left %s" % sorted(left))
    r.check("and atbasic's own folders", not [d for d in folders_under(top) if "atbasic" in d.split(os.sep)],
            sorted(folders_under(top)))


def main():
    source, build = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    r = Results()
    with TempDir("atbasic_destdir_") as dest:
        p = make(source, "install", "BUILD_DIR=" + build, "PREFIX=" + PREFIX, "DESTDIR=" + dest)
        r.check("make install into a DESTDIR succeeds", p.returncode == 0, p.stdout[-3000:])
        if p.returncode != 0:
            return r.finish()
        top = dest + PREFIX
        check_tree(r, source, top)
        check_runs(r, source, build, top)
        check_manual(r, source, top)
        check_desktop_entry(r, top)
        check_mime(r, top)
        check_uninstall(r, source, build, dest, top)
    return r.finish()


if __name__ == "__main__":
    sys.exit(main())
