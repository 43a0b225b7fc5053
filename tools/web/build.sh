#!/usr/bin/env bash
# Builds the browser page: index.html, keno.js, keno.wasm and keno.data.
#
#   tools/web/build.sh [BUILD_DIR OUTPUT_DIR]
#
# Without arguments it uses the web preset: build/web-build for the build, build/web for the
# page. The web libraries come from tools/web/deps.sh (built once per machine, then cached).
# KENO_WEB_JOBS limits the parallel compile jobs (default 8).
set -euo pipefail

log() { printf '[web] %s\n' "$*" >&2; }
die() { printf '[web] error: %s\n' "$*" >&2; exit 1; }

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

prefix=$("$here/deps.sh" | tail -1)
[ -f "$prefix/lib/cmake/SDL2/SDL2Config.cmake" ] || die "deps.sh gave no usable prefix: '$prefix'"
command -v emcmake >/dev/null || die "emcmake is missing (Debian: emscripten)"

where=()
if [ $# -ge 2 ]; then
    where=(-B "$1" "-DKENO_WEB_OUTPUT_DIR=$2")
    build=$1
    page=$2
elif [ $# -eq 0 ]; then
    build=$root/build/web-build
    page=$root/build/web
else
    die "usage: tools/web/build.sh [BUILD_DIR OUTPUT_DIR]"
fi

# Configuring again is cheap and follows a new libraries prefix.
(cd "$root" && emcmake cmake --preset web "${where[@]}" "-DKENO_WEB_DEPS=$prefix" >&2) \
    || die "configuring the page failed"
cmake --build "$build" --target keno-page --parallel "${KENO_WEB_JOBS:-8}" >&2 \
    || die "building the page failed"
for f in index.html sw.js manifest.webmanifest keno.js keno.wasm keno.data; do
    [ -f "$page/$f" ] || die "$page/$f was not produced"
done
log "page: $page"
echo "$page"
