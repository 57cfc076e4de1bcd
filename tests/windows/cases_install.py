"""atbasic as a Windows user gets it, under Wine: the MSI installs, ties .bas
files to atbasic, puts it on PATH, upgrades and uninstalls without a trace;
the zip runs as unpacked; the exe tells Explorer its version and icon. The
packages are made by scripts/make-dist.sh from the atbasic.exe under test."""
import os
import re
import subprocess
import zipfile

from winehost import REPO, levels, played, runs, show_levels, sound_card, tone, without_wine_noise, write_program, \
    write_wav
from common import TIME_END

VERSION = open(os.path.join(REPO, "VERSION")).readline().strip()
NEXT_VERSION = "%s.%s.%d" % tuple(VERSION.split(".")[:2] + [int(VERSION.split(".")[2]) + 1])
FOLDER = r"C:\Program Files\atbasic"
CLASSES = r"HKLM\Software\Classes"
ENVIRONMENT = r"HKLM\System\CurrentControlSet\Control\Session Manager\Environment"
# What an install may touch, exported whole before and after; the system
# environment is compared value by value, PATH by its entries.
WATCHED_KEYS = [CLASSES, r"HKCU\Software\Classes", r"HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall",
                r"HKCU\Environment"]
# Windows Installer's own cache folder, there on every Windows, made by Wine's msiexec when it first runs.
INSTALLER_CACHE = os.path.join("windows", "Installer")
# And its registration keys, made then too; what it registers in them for a
# product are subkeys, which still count.
INSTALLER_KEYS = {r"[HKEY_LOCAL_MACHINE\Software\Classes\Installer%s]" % k
                  for k in ("", r"\Features", r"\Products", r"\UpgradeCodes")}


def dist(wine):
    """The zip and the MSI of the exe under test, and an MSI of the next
    version of the same files; made once per run."""
    out = os.path.join(wine.root, "dist")
    build = os.path.dirname(wine.exe)
    if not os.path.isdir(out):
        work = out + ".part"
        for command in ([os.path.join(REPO, "scripts", "make-dist.sh"), build, work],
                        [os.path.join(REPO, "scripts", "make-msi.sh"), wine.exe, os.path.join(build, "atbasic.ico"),
                         os.path.join(work, "next.msi"), NEXT_VERSION]):
            p = subprocess.run(command, capture_output=True, text=True, timeout=300)
            assert p.returncode == 0, p.stdout + p.stderr
        os.rename(work, out)
    return out


def msi(wine, version=VERSION):
    name = "atbasic-%s-x64.msi" % VERSION if version == VERSION else "next.msi"
    return os.path.join(dist(wine), name)


def msiexec(wine, *args):
    """msiexec quietly; Wine's menu builder kept from copying shortcuts and
    file types into this Linux desktop."""
    p = subprocess.run(["wine", "msiexec"] + list(args) + ["/qn"], env=wine.env(WINEDLLOVERRIDES="winemenubuilder.exe=d"),
                       stdin=subprocess.DEVNULL, capture_output=True, timeout=300)
    assert p.returncode == 0, (args, p.returncode, p.stdout, p.stderr)


def reg(wine, *args):
    return subprocess.run(["wine", "reg"] + list(args), env=wine.env(), stdin=subprocess.DEVNULL,
                          capture_output=True, timeout=60)


def value(wine, key, name=None):
    """A registry value as text, or None when the key or value is missing."""
    p = reg(wine, "query", key, *(["/v", name] if name else ["/ve"]))
    if p.returncode != 0:
        return None
    for line in p.stdout.decode("utf-8", "replace").splitlines():
        m = re.match(r"^\s+(.*?)\s{4}(REG_\w+)(?:\s{4}(.*))?$", line)
        if m and m.group(1) == (name or "(Default)"):
            return m.group(3) or ""
    return None


def path_entries(wine):
    """The system PATH's entries; empty ones are left out (Wine's msiexec
    leaves a ';' behind when it takes an entry out)."""
    return [e for e in (value(wine, ENVIRONMENT, "PATH") or "").split(";") if e]


def environment(wine):
    """The system environment's values, PATH as its entries."""
    p = reg(wine, "query", ENVIRONMENT)
    found = {}
    for line in p.stdout.decode("utf-8", "replace").splitlines():
        m = re.match(r"^\s+(.*?)\s{4}(REG_\w+)(?:\s{4}(.*))?$", line)
        if m:
            found[m.group(1).upper()] = m.group(3) or ""
    found["PATH"] = path_entries(wine)
    return found


def snapshot(wine, folder):
    """The files of drive C:, the watched registry keys as text and the
    system environment."""
    drive = os.path.join(wine.prefix, "drive_c")
    files = sorted(os.path.relpath(os.path.join(d, f), drive) for d, ds, fs in os.walk(drive) for f in fs + ds)
    files = [f for f in files if f != INSTALLER_CACHE]
    keys = []
    for key in WATCHED_KEYS:
        out = os.path.join(folder, "export.reg")
        if reg(wine, "export", key, out, "/y").returncode != 0:
            assert reg(wine, "query", key).returncode != 0, "%s is there but cannot be exported" % key
            keys.append("(no key)")
            continue
        with open(out, "rb") as f:
            keys.append(f.read().decode("utf-16"))
    return files, keys, environment(wine)


def assert_unchanged(before, after):
    (files_before, keys_before, env_before), (files_after, keys_after, env_after) = before, after
    assert env_after == env_before, (env_before, env_after)
    assert files_after == files_before, "files: added %s, gone %s" % (
        sorted(set(files_after) - set(files_before)), sorted(set(files_before) - set(files_after)))
    for key, a, b in zip(WATCHED_KEYS, keys_before, keys_after):
        a, b = set(a.splitlines()) - INSTALLER_KEYS, set(b.splitlines()) - INSTALLER_KEYS
        gone, added = a - b, b - a
        assert not gone and not added, "%s: added %s, gone %s" % (key, sorted(added)[:20], sorted(gone)[:20])


def installed_products(wine):
    """The DisplayName and DisplayVersion of each entry of Add/Remove Programs named atbasic."""
    p = reg(wine, "query", r"HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall", "/s")
    found = []
    for block in p.stdout.decode("utf-8", "replace").split("\r\n\r\n"):
        name = re.search(r"DisplayName\s+REG_SZ\s+(.*)", block)
        if name and name.group(1).strip() == "atbasic":
            found.append(re.search(r"DisplayVersion\s+REG_SZ\s+(.*)", block).group(1).strip())
    return found


def windows_path(wine, unix):
    return "Z:" + unix.replace("/", "\\")


def install_run_uninstall(wine, folder):
    """msiexec /i puts atbasic.exe, the README, the manual and the examples
    under Program Files, the folder on PATH (a new console finds `atbasic`),
    .bas on atbasic.Program with its icon, Open and Edit verbs, and a Start
    menu entry; msiexec /x takes every file and key back out."""
    before = snapshot(wine, folder)
    msiexec(wine, "/i", msi(wine))
    drive = os.path.join(wine.prefix, "drive_c", "Program Files", "atbasic")
    tracked = subprocess.run(["git", "ls-files", "docs", "examples"], cwd=REPO, capture_output=True, text=True).stdout.split()
    for name in ["atbasic.exe", "README.txt", "COPYRIGHT.txt"] + tracked:
        assert os.path.isfile(os.path.join(drive, name)), name
    with open(os.path.join(drive, "atbasic.exe"), "rb") as a, open(wine.exe, "rb") as b:
        assert a.read() == b.read(), "the installed exe is the one built"

    assert value(wine, CLASSES + r"\.bas") == "atbasic.Program"
    assert value(wine, CLASSES + r"\.bas\OpenWithProgids", "atbasic.Program") == ""
    program = CLASSES + r"\atbasic.Program"
    assert value(wine, program + r"\DefaultIcon") == '"%s\\atbasic.exe",0' % FOLDER
    assert value(wine, program + r"\shell\open\command") == \
        r'"C:\windows\system32\cmd.exe" /d /c cd /d "%1\.." && "' + FOLDER + r'\atbasic.exe" "%1"'
    assert value(wine, program + r"\shell\edit\command") == r'"C:\windows\system32\notepad.exe" "%1"'
    assert path_entries(wine).count(FOLDER + "\\") == 1, path_entries(wine)
    shortcuts = [os.path.join(d, f) for d, _, fs in os.walk(os.path.join(wine.prefix, "drive_c"))
                 for f in fs if f == "atbasic.lnk" and "Start Menu" in d]
    assert len(shortcuts) == 1, shortcuts

    # A new console finds atbasic on PATH, from any folder.
    p = subprocess.run(["wine", "cmd", "/c", "atbasic", "--version"], cwd=folder, env=wine.env(),
                       stdin=subprocess.DEVNULL, capture_output=True, timeout=60)
    assert p.stdout.replace(b"\r\n", b"\n") == b"atbasic %s\n" % VERSION.encode(), (p.stdout, p.stderr)

    # Opened through its file type, a program runs in its own folder: the
    # wav1.wav beside it plays. The probe starts from another folder.
    home = os.path.join(folder, "私の programs & games")
    os.mkdir(home)
    write_wav(os.path.join(home, "wav1.wav"), tone(0.4, 441, 16000))
    write_program(home, "beside.bas", '10 PRINT "OPENED"\n20 A=WAV(1)\n30 A=WAIT(800)\n')
    elsewhere = os.path.join(folder, "elsewhere")
    os.mkdir(elsewhere)
    p = subprocess.run(["wine", wine.probe, "open", windows_path(wine, os.path.join(home, "beside.bas"))],
                       cwd=elsewhere, env=wine.env(**sound_card(folder)), stdin=subprocess.DEVNULL,
                       capture_output=True, timeout=120)
    assert p.returncode == 0, (p.returncode, p.stdout, p.stderr)
    first, rest = p.stdout.split(b"\r\n", 1)
    assert b"atbasic.exe" in first, first
    assert rest.startswith(b"OPENED\n") and TIME_END.search(rest), rest
    assert without_wine_noise(p.stderr) == b"", p.stderr
    w = levels(played(folder))
    assert len(runs(w, 1000)) == 1, "wav1.wav beside the program played: %s" % show_levels(w)

    msiexec(wine, "/x", msi(wine))
    assert_unchanged(before, snapshot(wine, folder))


def upgrade_in_place(wine, folder):
    """Installing version N+1 over N leaves one atbasic, N+1, with one PATH
    entry; uninstalling it leaves nothing of either."""
    before = snapshot(wine, folder)
    msiexec(wine, "/i", msi(wine))
    assert installed_products(wine) == [VERSION]
    msiexec(wine, "/i", msi(wine, NEXT_VERSION))
    assert installed_products(wine) == [NEXT_VERSION]
    assert path_entries(wine).count(FOLDER + "\\") == 1, path_entries(wine)
    assert value(wine, CLASSES + r"\.bas") == "atbasic.Program"
    assert os.path.isfile(os.path.join(wine.prefix, "drive_c", "Program Files", "atbasic", "atbasic.exe"))
    msiexec(wine, "/x", msi(wine, NEXT_VERSION))
    assert installed_products(wine) == []
    assert_unchanged(before, snapshot(wine, folder))


def another_programs_bas(wine, folder):
    """When another program opens .bas files already, installing atbasic
    adds it to the type's Open with list and leaves the default alone;
    uninstalling takes only atbasic's part away."""
    other = CLASSES + r"\Other.bas\shell\open\command"
    assert reg(wine, "add", CLASSES + r"\.bas", "/ve", "/d", "Other.bas", "/f").returncode == 0
    assert reg(wine, "add", other, "/ve", "/d", r'C:\other\other.exe "%1"', "/f").returncode == 0
    try:
        before = snapshot(wine, folder)
        msiexec(wine, "/i", msi(wine))
        assert value(wine, CLASSES + r"\.bas") == "Other.bas"
        assert value(wine, CLASSES + r"\.bas\OpenWithProgids", "atbasic.Program") == ""
        assert value(wine, CLASSES + r"\atbasic.Program\shell\open\command") is not None
        msiexec(wine, "/x", msi(wine))
        assert_unchanged(before, snapshot(wine, folder))
        assert value(wine, CLASSES + r"\.bas") == "Other.bas"
        assert value(wine, other) == r'C:\other\other.exe "%1"'
    finally:
        reg(wine, "delete", CLASSES + r"\.bas", "/f")
        reg(wine, "delete", CLASSES + r"\Other.bas", "/f")


def zip_runs_examples(wine, folder):
    """The zip unpacks to atbasic-VERSION-windows-x64 with the exe, the
    README, the copyright, the manual and every example; its atbasic.exe
    runs them."""
    name = "atbasic-%s-windows-x64" % VERSION
    with zipfile.ZipFile(os.path.join(dist(wine), name + ".zip")) as z:
        files = sorted(n for n in z.namelist() if not n.endswith("/"))
        z.extractall(folder)
    tracked = subprocess.run(["git", "ls-files", "docs", "examples"], cwd=REPO, capture_output=True, text=True).stdout.split()
    assert files == sorted("%s/%s" % (name, f) for f in ["atbasic.exe", "README.txt", "COPYRIGHT.txt"] + tracked), files
    unpacked = os.path.join(folder, name)
    p = subprocess.run(["wine", os.path.join(unpacked, "atbasic.exe"), "hello.bas"], cwd=os.path.join(unpacked, "examples"),
                       env=wine.env(), stdin=subprocess.DEVNULL, capture_output=True, timeout=60)
    expected = b"Hello from atbasic\n" + b"".join(b"%8d%8d\n" % (i, i * i) for i in range(1, 6))
    assert p.returncode == 0 and p.stdout.startswith(expected) and TIME_END.search(p.stdout[len(expected):]), p.stdout
    # The sound example's wav1.wav and wav2.wav are found beside it and play.
    p = subprocess.run(["wine", os.path.join(unpacked, "atbasic.exe"), "sound.bas"],
                       cwd=os.path.join(unpacked, "examples", "sound"), env=wine.env(**sound_card(folder)),
                       input=b"\n" * 8, capture_output=True, timeout=120)
    assert p.returncode == 0 and TIME_END.search(p.stdout), p.stdout
    w = levels(played(folder))
    assert runs(w, 1000), "the example's sounds played: %s" % show_levels(w)


def msi_tables(wine, folder):
    """The MSI holds what it installs and how: msiinfo's view of its tables."""
    package = msi(wine)
    tables = subprocess.run(["msiinfo", "tables", package], capture_output=True, text=True, check=True).stdout.split()
    for table in ["File", "Component", "Registry", "Shortcut", "Environment", "Upgrade", "Icon", "AppSearch",
                  "RegLocator", "Property"]:
        assert table in tables, (table, tables)

    def rows(table):
        text = subprocess.run(["msiinfo", "export", package, table], capture_output=True, text=True, check=True).stdout
        return [line.split("\t") for line in text.splitlines()[3:]]

    tracked = subprocess.run(["git", "ls-files", "docs", "examples"], cwd=REPO, capture_output=True, text=True).stdout.split()
    assert sorted(r[2] for r in rows("File")) == sorted(
        ["atbasic.exe", "README.txt", "COPYRIGHT.txt"] + [os.path.basename(f) for f in tracked])
    properties = dict(r[:2] for r in rows("Property"))
    assert properties["ProductVersion"] == VERSION and properties["ALLUSERS"] == "1", properties
    assert properties["UpgradeCode"].upper() == "{20E32FC1-E41A-4627-B785-5B0F72E967F1}"
    assert [r[1:4] for r in rows("Environment")] == [["=-*PATH", "[~];[INSTALLDIR]", "Program"]]
    sequence = dict(r[::2] for r in rows("InstallExecuteSequence"))
    assert "WriteEnvironmentStrings" in sequence and "RemoveEnvironmentStrings" in sequence
    assert int(sequence["RemoveExistingProducts"]) < int(sequence["InstallInitialize"]), "the old one goes first"
    conditions = {r[0]: r[4] for r in rows("Component")}
    assert conditions["DefaultForBas"] == 'NOT BASOWNER OR BASOWNER = "atbasic.Program"'
    assert rows("RegLocator") == [["BasOwner", "0", ".bas", "", "18"]]
    assert rows("AppSearch") == [["BASOWNER", "BasOwner"]]
    assert int(sequence["AppSearch"]) < int(sequence["CostFinalize"]), "BASOWNER is known before conditions count"
    shortcut = rows("Shortcut")
    assert len(shortcut) == 1 and shortcut[0][1:4] == ["ProgramMenuFolder", "atbasic", "Program"], shortcut


def version_resource(wine, folder):
    """Explorer's view of atbasic.exe: the version from VERSION, the product
    and its description, and an icon."""
    p = subprocess.run(["wine", wine.probe, "version", wine.exe], env=wine.env(), stdin=subprocess.DEVNULL,
                       capture_output=True, timeout=60)
    got = dict(line.split("=", 1) for line in p.stdout.decode().splitlines())
    assert got == {"fixed": VERSION + ".0", "ProductName": "atbasic", "ProductVersion": VERSION,
                   "FileVersion": VERSION, "FileDescription": "atbasic BASIC interpreter",
                   "OriginalFilename": "atbasic.exe", "icons": "1"}, got


CASES = [version_resource, msi_tables, zip_runs_examples, install_run_uninstall, upgrade_in_place,
         another_programs_bas]
