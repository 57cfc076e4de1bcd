#!/usr/bin/env bash
# Makes the README's pictures again (make pictures, which builds atbasic and
# the page first):
#
#     scripts/pictures.sh [ATBASIC] [SITE]
#
#   docs/pictures/terminal.png  the example game in kitty on an Xvfb screen
#   docs/pictures/page.png      the page in headless Chromium, the game paused
#                               at a breakpoint beside the editor
#
# Each is written with a palette of a few colours, which keeps it small.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
exe=$(realpath "${1:-$root/build/atbasic}")
site=$(realpath "${2:-$root/build-web/site}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# few_colours IN OUT COLOURS: the picture with a palette of that many colours, undithered.
few_colours() {
  ffmpeg -nostdin -loglevel error -y -i "$1" -vf \
    "split[a][b];[a]palettegen=max_colors=$3:reserve_transparent=0[p];[b][p]paletteuse=dither=none" "$2"
  echo "pictures: $2 ($(stat -c %s "$2") bytes)"
}

python3 "$root/scripts/pictures/terminal.py" "$exe" "$work/terminal.png"
node "$root/scripts/pictures/page.mjs" "$site" "$work/page.png"
mkdir -p "$root/docs/pictures"
few_colours "$work/terminal.png" "$root/docs/pictures/terminal.png" 32  # a terminal shows no more
few_colours "$work/page.png" "$root/docs/pictures/page.png" 64
