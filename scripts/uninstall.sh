#!/usr/bin/env bash
# Removes what `make install` put under PREFIX (below DESTDIR, if given):
#
#     scripts/uninstall.sh BUILD_DIR PREFIX [DESTDIR]
#
# The list of files is what installing from BUILD_DIR gives, found by
# installing into a scratch folder, so it is always the install's own. Only
# atbasic's own folders are removed once empty (share/doc/atbasic, ...), never
# the shared ones such as bin or share/applications. Without DESTDIR the
# desktop's caches are brought up to date afterwards.
set -euo pipefail
build=${1:?build folder}
prefix=${2:?prefix}
destdir=${3:-}
root=$(cd "$(dirname "$0")/.." && pwd)

case "$prefix" in /*) ;; *) echo "uninstall: PREFIX must be an absolute path, not '$prefix'" >&2; exit 1 ;; esac
prefix=${prefix%/}

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
[ -f "$build/CMakeCache.txt" ] ||
  cmake -S "$root" --preset release -B "$build" >/dev/null
cmake --build "$build" --target atbasic manual >/dev/null
DESTDIR="$scratch" cmake --install "$build" --prefix "$prefix" >/dev/null

target="$destdir$prefix"
removed=0
while IFS= read -r -d '' file; do
  rel=${file#"$scratch$prefix"/}
  if [ -e "$target/$rel" ] || [ -L "$target/$rel" ]; then
    rm -f -- "$target/$rel"
    echo "-- Removed: $target/$rel"
    removed=$((removed + 1))
  fi
  # atbasic's own folders on the way up, once empty.
  dir=$(dirname -- "$rel")
  while [ "$dir" != "." ]; do
    case "/$dir/" in
      */atbasic/*) rmdir -- "$target/$dir" 2>/dev/null || break ;;
      *) break ;;
    esac
    dir=$(dirname -- "$dir")
  done
done < <(find "$scratch$prefix" \( -type f -o -type l \) -print0 | sort -rz)

[ -n "$destdir" ] || "$root/scripts/update-desktop-caches.sh" "$target/share"
echo "uninstall: removed $removed files from $target"
