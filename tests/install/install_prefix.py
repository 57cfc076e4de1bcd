#!/usr/bin/env python3
"""make install straight into a prefix (no DESTDIR), as a user installs for
real, and make uninstall from it:

    install_prefix.py SOURCE_DIR BUILD_DIR

Installing indexes the MIME type and the desktop entry in the prefix at
once, so GLib (what GNOME's and most file managers ask) finds the type of a
.bas file and atbasic as the program that opens it; uninstalling takes
atbasic back out of those indexes too. The manual page names the folders of
that prefix, not those the build was configured for."""
import os
import sys
import subprocess

from installing import Results, TempDir, clean_env, files_under, make

TYPE = "application/x-atbasic"


def gio(env, *args):
    return subprocess.run(["gio"] + list(args), capture_output=True, text=True, env=env, timeout=60)


def main():
    source, build = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    r = Results()
    with TempDir("atbasic_prefix_") as tmp:
        prefix = os.path.join(tmp, "prefix")
        share = os.path.join(prefix, "share")
        home = os.path.join(tmp, "home")
        os.makedirs(home)
        program = os.path.join(tmp, "Game.BAS")
        with open(program, "w") as f:
            f.write('10 PRINT "HELLO"\n')
        env = {k: v for k, v in clean_env().items() if k not in ("XDG_CURRENT_DESKTOP", "DISPLAY", "WAYLAND_DISPLAY")}
        env.update(HOME=home, XDG_DATA_HOME=os.path.join(home, "data"), XDG_DATA_DIRS=share + ":/usr/share",
                   XDG_CONFIG_HOME=os.path.join(home, "config"), XDG_CONFIG_DIRS=os.path.join(home, "etc"))

        p = make(source, "install", "BUILD_DIR=" + build, "PREFIX=" + prefix)
        r.check("make install into a prefix succeeds", p.returncode == 0, p.stdout[-3000:])
        if p.returncode != 0:
            return r.finish()
        installed = files_under(prefix)
        # The build made the page for its configured prefix; the install names this one.
        with open(os.path.join(prefix, "share/man/man1/atbasic.1"), encoding="utf-8") as f:
            page = f.read()
        r.check("the manual page names the manual under this prefix",
                os.path.join(prefix, "share/doc/atbasic/docs/") in page and "/usr/local/" not in page,
                [line for line in page.splitlines() if "share/doc" in line])
        r.check("the MIME database of the prefix is rebuilt",
                "share/mime/mime.cache" in installed, sorted(installed))
        cache = os.path.join(share, "applications/mimeinfo.cache")
        text = open(cache).read() if os.path.exists(cache) else ""
        r.check("the prefix's desktop index lists the entry for the type",
                "%s=atbasic.desktop;" % TYPE in text, repr(text))

        p = gio(env, "info", "-a", "standard::content-type", program)
        r.check("gio: a .BAS file is %s" % TYPE, "standard::content-type: " + TYPE in p.stdout,
                p.stdout + p.stderr)
        p = gio(env, "mime", TYPE)
        r.check("gio: atbasic.desktop is the default for %s" % TYPE,
                p.stdout.startswith("Default application for \u201c%s\u201d: atbasic.desktop" % TYPE),
                p.stdout + p.stderr)

        p = make(source, "uninstall", "BUILD_DIR=" + build, "PREFIX=" + prefix)
        r.check("make uninstall from the prefix succeeds", p.returncode == 0, p.stdout[-2000:])
        left = files_under(prefix)
        ours = [f for f in left if "atbasic" in f]
        r.check("nothing of atbasic's is left", not ours, ours)
        text = open(cache).read() if os.path.exists(cache) else ""
        r.check("the desktop index no longer names atbasic", "atbasic" not in text, repr(text))
        # The prefix alone: atbasic may also be installed on this machine.
        p = gio(dict(env, XDG_DATA_DIRS=share), "info", "-a", "standard::content-type", program)
        r.check("gio: in the prefix, a .BAS file is no longer " + TYPE, p.returncode == 0 and TYPE not in p.stdout,
                p.stdout + p.stderr)
    return r.finish()


if __name__ == "__main__":
    sys.exit(main())
