#!/usr/bin/env bash
# Builds atbasic for the web: the command line under Node.js
# (build-web/atbasic-node.js) and the static site (build-web/site/), with
# Debian's emscripten and the page's npm packages from web/package-lock.json.
# The interpreter's builds are made here; web/assemble.mjs puts the site together.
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

# The command line (with page_facts, which prints the site's facts.js), and
# the page's interpreter twice: its waits by JSPI, and by Asyncify for
# browsers without JSPI; the editor's reader is built with the first.
for build in node page:jspi page:asyncify; do
  host=${build%%:*}
  waits=${build#*:}
  dest="$out"
  [ "$host" = page ] && dest="$site"
  dir="$out/$host"
  targets=(atbasic page_facts)
  [ "$host" = page ] && dir="$out/page-$waits" && targets=(atbasic)
  [ "$waits" = jspi ] && targets+=(atbasic_reader)
  emcmake cmake -S "$root" --preset release -B "$dir" \
    -DATBASIC_WEB_HOST=$host -DATBASIC_PAGE_WAITS=${waits#node} -DCMAKE_RUNTIME_OUTPUT_DIRECTORY="$dest" >/dev/null
  cmake --build "$dir" -j"$jobs" --target "${targets[@]}"
done

node "$root/web/assemble.mjs" "$site" "$out/node/page_facts.js"
echo "make web: $site ($(du -sh "$site" | cut -f1)), $out/atbasic-node.js"

