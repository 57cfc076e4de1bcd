#!/usr/bin/env bash
# Puts the files a Windows release ships into FOLDER, for the zip
# (make-dist.sh) and the installer (make-msi.sh) alike:
#
#     scripts/windows-payload.sh ATBASIC.EXE FOLDER
#
#   atbasic.exe     the interpreter given
#   README.txt      the README
#   COPYRIGHT.txt   the copyright notice
#   docs/           the manual, which the README leads to
#   examples/       the checked-in examples
set -euo pipefail
exe=$(realpath "${1:?atbasic.exe}")
folder=$(realpath -m "${2:?folder}")
root=$(cd "$(dirname "$0")/.." && pwd)

mkdir -p "$folder"
cp "$exe" "$folder/atbasic.exe"
cp "$root/README.md" "$folder/README.txt"
cp "$root/packaging/windows/copyright.txt" "$folder/COPYRIGHT.txt"
(cd "$root" && git ls-files -z docs examples | xargs -0 cp --parents -t "$folder")
