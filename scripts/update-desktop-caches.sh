#!/usr/bin/env bash
# Brings the desktop's caches under SHARE (PREFIX/share) up to date, so that
# the MIME type and the desktop entry just installed or removed are known at
# once; run by make install (cmake/install.cmake) and make uninstall
# (uninstall.sh) when they install for real, never into a DESTDIR:
#
#     scripts/update-desktop-caches.sh SHARE
#
# A cache whose tool is missing is left alone. Both are updated even when
# one fails; the status then says so.
set -uo pipefail
share=${1:?share folder}

status=0
if command -v update-mime-database >/dev/null && [ -d "$share/mime" ]; then
  echo "-- Updating: $share/mime"
  update-mime-database "$share/mime" || status=1
fi
if command -v update-desktop-database >/dev/null && [ -d "$share/applications" ]; then
  echo "-- Updating: $share/applications"
  update-desktop-database -q "$share/applications" || status=1
fi
exit $status
