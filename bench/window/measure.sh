#!/bin/bash
# The window's figures of docs/performance.md: processor time against the bare SDL2 program on
# the start screen and between rounds (software renderer, the default one, and OpenGL asked for by
# name), launch to the first picture, and the frame times of scripted rounds with the save folder
# on the disk. Runs on a virtual X server of its own; takes about 27 minutes with the defaults.
#   bench/window/measure.sh [BUILD_DIR] [RUNS] [SAVE_DIR]
set -euo pipefail
build=${1:-build/release}
runs=${2:-5}
save_dir=${3:-/var/tmp/keno-bench-save}
here=$(dirname "$0")
bench=$build/bench
mkdir -p "$save_dir"
# An art cache of the run's own (its first launch fills it), and a display of its own.
work=$(mktemp -d)
export XDG_CACHE_HOME=$work/cache
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp &
xvfb=$!
trap 'kill $xvfb; rm -rf "$work"' EXIT
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=:$(cat "$work/display")
echo "measured $(date -u '+%Y-%m-%d %H:%M UTC') on commit $(git -C "$here" rev-parse --short HEAD)," \
  "load average $(cut -d' ' -f1-3 /proc/loadavg), $(nproc) processors, by: $0 $*"
pairs() { echo "== $1"; shift; "$here/pairs.py" --runs "$runs" -- "$@"; }
for renderer in --software "" ; do
  pairs "start screen ${renderer:-default}" "$bench/window_bench" --seconds 20 $renderer \
    --vs "$bench/bare_sdl" --frames 1200 $renderer
  pairs "between rounds ${renderer:-default}" "$bench/window_bench" --seconds 20 --game $renderer \
    --vs "$bench/bare_sdl" --frames 1200 $renderer
done
export SDL_RENDER_DRIVER=opengl
pairs "start screen, OpenGL" "$bench/window_bench" --seconds 20 --vs "$bench/bare_sdl" --frames 1200
pairs "between rounds, OpenGL" "$bench/window_bench" --seconds 20 --game \
  --vs "$bench/bare_sdl" --frames 1200
unset SDL_RENDER_DRIVER
for renderer in --software ""; do
  pairs "launch ${renderer:-default}" "$build/keno" --frames 1 $renderer --save-dir "$save_dir" \
    --vs "$bench/bare_sdl" --frames 1 $renderer
  # Like for like: the game skips the input method's compose table, which bare SDL2 parses.
  pairs "launch ${renderer:-default}, bare without the compose table too" "$build/keno" --frames 1 \
    $renderer --save-dir "$save_dir" --vs env XCOMPOSEFILE=/dev/null "$bench/bare_sdl" --frames 1 \
    $renderer
done
echo "== rounds, software"
"$bench/window_bench" --rounds 3 --software --save-dir "$save_dir" --top 5
echo "== rounds, default"
"$bench/window_bench" --rounds 3 --save-dir "$save_dir" --top 5
