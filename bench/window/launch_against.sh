#!/bin/bash
# The launch to the first picture (keno --frames 1) of two builds side by side, each over an art
# cache of its own made by its warm-up run, with the software renderer and the default one, on a
# virtual X server of its own: wall and processor time, medians, and their ratios pair by pair.
#   bench/window/launch_against.sh BUILD_DIR OTHER_BUILD_DIR [RUNS]
set -euo pipefail
build=$1
other=$2
runs=${3:-21}
here=$(dirname "$0")
work=$(mktemp -d)
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp &
xvfb=$!
trap 'kill $xvfb; rm -rf "$work"' EXIT
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=:$(cat "$work/display")
echo "measured $(date -u '+%Y-%m-%d %H:%M UTC') on commit $(git -C "$here" rev-parse --short HEAD)," \
  "load average $(cut -d' ' -f1-3 /proc/loadavg), $(nproc) processors, by: $0 $*"
echo "A: $build/keno, B: $other/keno"
for renderer in --software ""; do
  echo "== launch ${renderer:-default}"
  "$here/pairs.py" --runs "$runs" -- \
    env XDG_CACHE_HOME="$work/a-cache" "$build/keno" --frames 1 $renderer --save-dir "$work/a-save" \
    --vs env XDG_CACHE_HOME="$work/b-cache" "$other/keno" --frames 1 $renderer \
    --save-dir "$work/b-save"
done
