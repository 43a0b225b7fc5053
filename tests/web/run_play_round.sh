#!/usr/bin/env bash
# The browser test: builds the page into WORK_DIR, serves it on localhost and plays a round in
# headless Chromium (play_round.js). Screenshots land in WORK_DIR/shots.
#
#   tests/web/run_play_round.sh WORK_DIR
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
work=${1:?usage: run_play_round.sh WORK_DIR}
mkdir -p "$work"

page=$(KENO_WEB_JOBS=${KENO_WEB_JOBS:-4} "$root/tools/web/build.sh" "$work/build" "$work/page" | tail -1)
modules=$("$root/tools/web/browser-tools.sh" | tail -1)

address_file=$work/address
rm -f "$address_file"
"$root/tools/web/serve.sh" "$page" "$address_file" >"$work/serve.log" 2>&1 &
server=$!
# Chromium and node write only into a home and temporary folders of their own, gone at the end
# (the page's build and the browser tools above keep their caches in the real home).
scratch=$(mktemp -d)
trap 'kill "$server" 2>/dev/null || true; rm -rf "$scratch"' EXIT
mkdir -p "$scratch/home" "$scratch/tmp" "$scratch/run"
chmod 700 "$scratch/run"
for _ in $(seq 300); do
    [ -s "$address_file" ] && break
    kill -0 "$server" 2>/dev/null || { cat "$work/serve.log" >&2; exit 1; }
    sleep 0.1
done
[ -s "$address_file" ] || { echo "the page server did not start" >&2; exit 1; }

env -u XDG_CONFIG_HOME -u XDG_CACHE_HOME -u XDG_DATA_HOME HOME="$scratch/home" \
    TMPDIR="$scratch/tmp" XDG_RUNTIME_DIR="$scratch/run" NODE_PATH="$modules" node "$here/play_round.js" "$(cat "$address_file")" "$work/shots"
