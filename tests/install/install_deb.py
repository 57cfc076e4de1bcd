#!/usr/bin/env python3
"""make deb, as a user builds the Debian package, and the package itself:

    install_deb.py SOURCE_DIR DEB_BUILD_DIR

One package named for the version and the machine's architecture; lintian
finds no error in it; its Depends name the packages of exactly the
libraries the binary links, and its Recommends cover the libraries, sounds
and programs that atbasic loads or runs only when a program needs them;
the binary unpacked with dpkg-deb runs a program from another folder; and
building it again gives the same bytes."""
import glob
import hashlib
import os
import re
import shutil
import subprocess
import sys

from installing import Results, TempDir, make, run_args, time_report, version

LINTIAN_TIMEOUT = 600


def field(deb, name):
    return subprocess.run(["dpkg-deb", "-f", deb, name], capture_output=True, text=True,
                          timeout=60).stdout.strip()


def package_names(relation):
    """The package names of a Depends-style field, alternatives included."""
    return {re.split(r"[\s(:]", alt.strip())[0] for part in relation.split(",") for alt in part.split("|")
            if alt.strip()}


def owner(path):
    """The installed package that holds a file (following links), or None."""
    for candidate in (path, os.path.realpath(path)):
        p = subprocess.run(["dpkg-query", "-S", candidate], capture_output=True, text=True, timeout=60)
        if p.returncode == 0:
            return p.stdout.split(":", 1)[0].split(",")[0].strip()
    return None


def dependencies(package):
    p = subprocess.run(["dpkg-query", "-W", "-f=${Depends}, ${Pre-Depends}", package],
                       capture_output=True, text=True, timeout=60)
    return package_names(p.stdout) if p.returncode == 0 else set()


def closure(packages, depth=3):
    """The packages and what they depend on, a few levels deep."""
    seen = set(packages)
    frontier = set(packages)
    for _ in range(depth):
        frontier = {d for p in frontier for d in dependencies(p)} - seen
        seen |= frontier
    return seen


def library_path(soname):
    """Where the dynamic loader finds a library, by ldconfig's cache."""
    out = subprocess.run(["/sbin/ldconfig", "-p"], capture_output=True, text=True, timeout=60).stdout
    m = re.search(r"^\s*%s \(([^)]*)\) => (\S+)$" % re.escape(soname), out, re.M)
    return m.group(2) if m else None


def needed(binary):
    out = subprocess.run(["readelf", "-d", binary], capture_output=True, text=True, timeout=60).stdout
    return re.findall(r"\(NEEDED\)\s+Shared library: \[([^\]]+)\]", out)


def strings(binary):
    with open(binary, "rb") as f:
        return [s.decode() for s in re.findall(rb"[\x20-\x7e]{4,}", f.read())]


def check_relations(r, deb, exe):
    depends = package_names(field(deb, "Depends"))
    recommends = package_names(field(deb, "Recommends"))
    linked = needed(exe)
    providers = {}
    for soname in linked:
        path = library_path(soname)
        providers[soname] = owner(path) if path else None
    r.check("every library the binary links comes from a package on this machine",
            all(providers.values()), providers)
    wanted = {p for p in providers.values() if p}
    r.check("Depends names the packages of exactly the linked libraries", depends == wanted,
            "Depends %s, linked libraries from %s" % (sorted(depends), sorted(wanted)))

    # What atbasic opens later, by name: libraries given to dlopen, the
    # system sounds, zenity. Each must come with a recommended package.
    text = strings(exe)
    later = {}
    for s in text:
        if re.fullmatch(r"lib[\w+.-]+\.so\.\d+", s) and s not in linked:
            later[s] = library_path(s)
    sounds = sorted({os.path.dirname(s) for s in text if s.startswith("/usr/share/sounds/")})
    for folder in sounds:
        files = glob.glob(os.path.join(folder, "*"))
        later[folder] = files[0] if files else None
    zenity = shutil.which("zenity")
    # A short name may sit in the code itself rather than among the strings;
    # the dialogs' class name says the binary runs zenity.
    later["zenity"] = zenity if any("zenity" in s.lower() for s in text) else None
    r.check("the binary names libraries it opens later and the system sounds' folder",
            any(k.startswith("libmpv") for k in later) and any(k.startswith("libSDL2_mixer") for k in later)
            and sounds, sorted(later))
    covered = closure(recommends | depends)
    for what, path in sorted(later.items()):
        pkg = owner(path) if path else None
        r.check("Recommends covers %s" % what, pkg is not None and pkg in covered,
                "from package %s; Recommends %s" % (pkg, sorted(recommends)))


def check_unpacked(r, deb):
    with TempDir("atbasic_deb_x_") as root, TempDir("atbasic_deb_run_") as cwd:
        p = subprocess.run(["dpkg-deb", "-x", deb, root], capture_output=True, text=True, timeout=120)
        r.check("dpkg-deb -x unpacks the package", p.returncode == 0, p.stderr)
        exe = os.path.join(root, "usr/bin/atbasic")
        with open(os.path.join(cwd, "count.bas"), "wb") as f:
            f.write(b'10 FOR I=1 TO 3\n20 PRINT "LINE",I\n30 NEXT I\n')
        got = run_args([exe, "count.bas"], cwd=cwd)
        r.expect_run("the packaged binary runs a program from another folder", got,
                     out=b"LINE       1\nLINE       2\nLINE       3\n" + time_report())
        page = os.path.join(root, "usr/share/man/man1/atbasic.1.gz")
        p = subprocess.run(["man", "--warnings", "-l", page], capture_output=True, text=True, timeout=60,
                           env=dict(os.environ, MANWIDTH="80", LANG="C.UTF-8"))
        r.check("the packaged manual page renders", p.returncode == 0 and "atbasic" in p.stdout and not p.stderr,
                p.stderr[:500])


def main():
    source, build = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    r = Results()
    with TempDir("atbasic_dist_") as dist:
        p = make(source, "deb", "DEB_BUILD_DIR=" + build, "DIST=" + dist)
        r.check("make deb succeeds", p.returncode == 0, p.stdout[-3000:])
        debs = sorted(glob.glob(os.path.join(dist, "*.deb")))
        arch = subprocess.run(["dpkg", "--print-architecture"], capture_output=True, text=True).stdout.strip()
        name = "atbasic_%s_%s.deb" % (version(source), arch)
        r.check("it leaves one package, " + name, [os.path.basename(d) for d in debs] == [name],
                [os.path.basename(d) for d in debs])
        if not debs:
            return r.finish()
        deb = debs[0]
        r.check("the package is atbasic at the version of VERSION",
                field(deb, "Package") == "atbasic" and field(deb, "Version") == version(source),
                "%s %s" % (field(deb, "Package"), field(deb, "Version")))

        p = subprocess.run(["lintian", "--fail-on", "error", "--no-tag-display-limit", deb],
                           capture_output=True, text=True, timeout=LINTIAN_TIMEOUT)
        errors = [line for line in p.stdout.splitlines() if line.startswith("E:")]
        r.check("lintian finds no error", p.returncode == 0 and not errors, p.stdout + p.stderr[-1000:])
        for line in p.stdout.splitlines():
            if line.startswith("W:"):
                print("lintian warning: " + line)

        with TempDir("atbasic_deb_x_") as root:
            subprocess.run(["dpkg-deb", "-x", deb, root], check=True, timeout=120)
            check_relations(r, deb, os.path.join(root, "usr/bin/atbasic"))
        check_unpacked(r, deb)

        with open(deb, "rb") as f:
            first = hashlib.sha256(f.read()).hexdigest()
        os.rename(deb, deb + ".first")
        p = make(source, "deb", "DEB_BUILD_DIR=" + build, "DIST=" + dist)
        second = None
        if os.path.exists(deb):
            with open(deb, "rb") as f:
                second = hashlib.sha256(f.read()).hexdigest()
        r.check("building it again gives the same package", p.returncode == 0 and first == second,
                p.stdout[-1000:] if p.returncode else "")
    return r.finish()


if __name__ == "__main__":
    sys.exit(main())
