#!/usr/bin/env bash
# Builds atbasic for the web: the command line under Node.js
# (build-web/atbasic-node.js) and the static site (build-web/site/), with
# Debian's emscripten and the page's npm packages from web/package-lock.json.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out="$root/build-web"
site="$out/site"
jobs=${JOBS:-2}
# Debian's em++ runs on the machine's Node.js, which does not look in
# Debian's own module folder by itself.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

# The page's packages, installed again only when the lock file changed.
if [ ! -f "$root/web/node_modules/.package-lock.json" ] ||
   [ "$root/web/package-lock.json" -nt "$root/web/node_modules/.package-lock.json" ]; then
  (cd "$root/web" && npm ci --no-audit --no-fund --loglevel=error)
fi

# The command line, and the page's interpreter twice: its waits by JSPI, and
# by Asyncify for browsers without JSPI.
for build in node page:jspi page:asyncify; do
  host=${build%%:*}
  waits=${build#*:}
  dest="$out"
  [ "$host" = page ] && dest="$site"
  dir="$out/$host"
  [ "$host" = page ] && dir="$out/page-$waits"
  emcmake cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=Release -DATBASIC_TESTS=OFF \
    -DATBASIC_WEB_HOST=$host -DATBASIC_PAGE_WAITS=${waits#node} -DCMAKE_RUNTIME_OUTPUT_DIRECTORY="$dest" >/dev/null
  cmake --build "$dir" -j"$jobs" --target atbasic
done

node "$root/web/assemble.mjs" "$site"
cp "$root/src/platform/web/worker.js" "$site/worker.js"

# The shipped examples, with a list for the page's menu: each program's
# title is its first REM, and the files beside it (its sounds) come along.
rm -rf "$site/examples"
mkdir -p "$site/examples"
entries=()
for program in "$root"/examples/*.bas "$root"/examples/*/*.bas; do
  name=$(basename "$program")
  cp "$program" "$site/examples/$name"
  title=$(sed -n '1s/^[0-9]* *REM *//p' "$program" | tr -d '\r"\\')
  files=()
  dir=$(dirname "$program")
  if [ "$dir" != "$root/examples" ]; then
    sub=$(basename "$dir")
    mkdir -p "$site/examples/$sub"
    for f in "$dir"/wav*.wav "$dir"/mov*; do
      [ -f "$f" ] || continue
      cp "$f" "$site/examples/$sub/"
      files+=("\"$sub/$(basename "$f")\"")
    done
  fi
  entries+=("{\"name\":\"$name\",\"title\":\"$title\",\"files\":[$(IFS=,; echo "${files[*]}")]}")
done
(IFS=,; echo "[${entries[*]}]") > "$site/examples/index.json"
echo "make web: $site ($(du -sh "$site" | cut -f1)), $out/atbasic-node.js"
