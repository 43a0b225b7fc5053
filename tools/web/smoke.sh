#!/usr/bin/env bash
# Builds tools/web/smoke against the libraries from tools/web/deps.sh and
# runs it in headless Chromium; passes when the page prints "smoke ok".
#
#   tools/web/smoke.sh [build-dir]
#
# The build folder defaults to ${XDG_CACHE_HOME:-$HOME/.cache}/keno/web-smoke.
#
# Installs Debian's chromium (and the font the test packs) when missing,
# and npm's playwright-core into the cache folder, not into the repo.
set -euo pipefail

log() { printf '[web-smoke] %s\n' "$*" >&2; }
die() { printf '[web-smoke] error: %s\n' "$*" >&2; exit 1; }

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

font=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
cache_root=${XDG_CACHE_HOME:-$HOME/.cache}/keno
build=${1:-$cache_root/web-smoke}

prefix=$("$here/deps.sh" | tail -1)
[ -f "$prefix/lib/cmake/SDL2/SDL2Config.cmake" ] || die "deps.sh gave no usable prefix: '$prefix'"
log "libraries: $prefix"

# --- tools ------------------------------------------------------------------
modules=$("$here/browser-tools.sh" | tail -1)
[ -f "$font" ] || die "$font is missing"

# --- build --------------------------------------------------------------------
log "building the smoke page in $build"
emcmake cmake -S "$here/smoke" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DKENO_WEB_DEPS="$prefix" -DKENO_SMOKE_FONT="$font" >&2 \
    || die "configuring the smoke page failed"
cmake --build "$build" --parallel >&2 || die "building the smoke page failed"
for f in smoke.html smoke.js smoke.wasm smoke.data; do
    [ -f "$build/$f" ] || die "$build/$f was not produced"
done

# --- run ----------------------------------------------------------------------
port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
python3 -m http.server "$port" --bind 127.0.0.1 --directory "$build" >"$build/http.log" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true' EXIT
for _ in $(seq 50); do
    python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$port/smoke.html')" 2>/dev/null && break
    sleep 0.1
done

log "loading http://127.0.0.1:$port/smoke.html in headless chromium"
NODE_PATH="$modules" node "$here/smoke-run.js" "http://127.0.0.1:$port/smoke.html" >&2 \
    || die "the smoke page failed"
log "passed"
