#!/usr/bin/env bash
# Builds the release files of atbasic into DIST, besides the Debian package
# (make deb), from a Windows build and the checked-in tree:
#
#     scripts/make-dist.sh WINDOWS_BUILD_DIR DIST
#
#   atbasic-VERSION-windows-x64.zip  the Windows files (scripts/windows-payload.sh) in a folder
#                                    atbasic-VERSION-windows-x64
#   atbasic-VERSION-x64.msi          the installer (scripts/make-msi.sh)
#   atbasic-VERSION.tar.gz           the sources as committed (git archive of HEAD)
# Files in the zip are dated from the last commit, so the same tree gives the same zip.
set -euo pipefail
build=$(realpath "${1:?Windows build folder}")
dist=$(realpath -m "${2:?output folder}")
root=$(cd "$(dirname "$0")/.." && pwd)
version=$(head -n 1 "$root/VERSION")
mkdir -p "$dist"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
name=atbasic-$version-windows-x64
folder=$work/$name
"$root/scripts/windows-payload.sh" "$build/atbasic.exe" "$folder"
stamp=$(git -C "$root" log -1 --format=%ct)
find "$folder" -exec touch -h -d "@$stamp" {} +
rm -f "$dist/$name.zip"
(cd "$work" && find "$name" | LC_ALL=C sort | zip -q -X -9 "$dist/$name.zip" -@)
echo "make-dist: $dist/$name.zip"

"$root/scripts/make-msi.sh" "$build/atbasic.exe" "$build/atbasic.ico" "$dist/atbasic-$version-x64.msi"

git -C "$root" archive --format=tar.gz --prefix="atbasic-$version/" -o "$dist/atbasic-$version.tar.gz" HEAD
echo "make-dist: $dist/atbasic-$version.tar.gz"
