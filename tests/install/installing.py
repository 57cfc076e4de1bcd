"""Shared by the install tests: the make targets run as a user runs them,
installed trees, and runs of an installed atbasic where nothing of the
source tree can be reached."""
import os
import re
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "reliability"))
from common import Results, run_args, time_report  # noqa: E402,F401  (for the tests)

# Variables of an outer make (make test runs ctest) or of the caller's shell
# that would change what the make targets below do.
_MAKE_ENV = ("MAKEFLAGS", "MFLAGS", "MAKELEVEL", "MAKEOVERRIDES", "DESTDIR", "PREFIX",
             "BUILD_DIR", "DEB_BUILD_DIR", "DIST", "INSTALL_STRIP", "JOBS")
MAKE_TIMEOUT = 1800  # a first release build on a busy machine, with room to spare


def clean_env(**extra):
    env = {k: v for k, v in os.environ.items() if k not in _MAKE_ENV}
    env.update(extra)
    return env


def make(source, *args, env=None):
    """Runs make in the source tree with the arguments; gives the
    CompletedProcess (text), stdout and stderr together in .stdout."""
    return subprocess.run(["make", "-C", source, "--no-print-directory"] + list(args),
                          env=env or clean_env(), stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                          stderr=subprocess.STDOUT, text=True, timeout=MAKE_TIMEOUT)


def version(source):
    with open(os.path.join(source, "VERSION")) as f:
        return f.readline().strip()


def files_under(root):
    """Every file and link below root, as paths relative to it."""
    found = set()
    for folder, dirs, files in os.walk(root):
        for name in files + [d for d in dirs if os.path.islink(os.path.join(folder, d))]:
            found.add(os.path.relpath(os.path.join(folder, name), root))
    return found


def folders_under(root):
    found = set()
    for folder, dirs, _ in os.walk(root):
        found.update(os.path.relpath(os.path.join(folder, d), root) for d in dirs)
    return found


def source_files(folder):
    """The files of a source folder, as an install copies them (no Python caches)."""
    return {f for f in files_under(folder) if "__pycache__" not in f.split(os.sep) and not f.endswith(".pyc")}


class TempDir:
    def __init__(self, prefix):
        self.path = tempfile.mkdtemp(prefix=prefix)

    def __enter__(self):
        return self.path

    def __exit__(self, *exc):
        shutil.rmtree(self.path, ignore_errors=True)


# -- running with the source tree out of reach --------------------------------

_HIDE = ('n=$1; shift; while [ "$n" -gt 0 ]; do mount -t tmpfs atbasic-hidden "$1" || exit 97; '
         'shift; n=$((n-1)); done; exec "$@"')


def hiding(folders, argv):
    """The command line that runs argv in a mount namespace of its own where
    each folder is an empty tmpfs: what was built or kept there is gone."""
    folders = [f for f in folders
               if not any(f != g and f.startswith(g.rstrip("/") + "/") for g in folders)]
    return ["unshare", "--mount", "--map-root-user", "sh", "-c", _HIDE, "sh", str(len(folders))] + \
        list(folders) + list(argv)


def can_hide():
    """Whether this machine lets an unprivileged mount namespace hide folders."""
    with TempDir("atbasic_hide_") as d:
        try:
            p = subprocess.run(hiding([d], ["true"]), capture_output=True, timeout=30)
        except (OSError, subprocess.TimeoutExpired):
            return False
        return p.returncode == 0


# -- what the sources read ---------------------------------------------------

def environment_read_by(source):
    """The names of the environment variables the sources read with getenv."""
    names = set()
    for folder, _, files in os.walk(os.path.join(source, "src")):
        for name in files:
            if name.endswith((".cpp", ".h")):
                with open(os.path.join(folder, name), errors="replace") as f:
                    text = f.read()
                names.update(re.findall(r'getenv\(\s*"([A-Z_][A-Z0-9_]*)"', text))
                # Names looked up in a list: for (const char* name : {"A", "B"}) ... getenv(name)
                for group in re.findall(r'\{((?:\s*"[A-Z_][A-Z0-9_]*"\s*,?)+)\}[^;{}]*\)\s*\{[^}]*getenv\(',
                                        text):
                    names.update(re.findall(r'"([A-Z_][A-Z0-9_]*)"', group))
    return names
