#!/usr/bin/env bash
# Builds the page (as ./dev web does), serves it as ./dev serve does and measures it in headless
# Chromium (tools/web/measure.js says what): a first visit's downloads, the first visible frame and
# the longest tasks, the main thread during a draw, and idle beside an empty page. It ends with the
# date and the commit measured.
#
#   tools/web/measure.sh [RUNS [idle|start|calls|all [OTHER_PAGE_DIR]]]
#
# idle: only the page idle beside the empty page; start: only the loads and their long tasks;
# calls: only the WebGL calls a frame on each screen, by call.
# OTHER_PAGE_DIR, another build of the page (tools/web/build.sh BUILD_DIR OUTPUT_DIR of another
# commit), is served as well and its loads alternate with this build's, for before and after
# figures taken under the same load.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
page=$("$here/build.sh" | tail -1)
modules=$("$here/browser-tools.sh" | tail -1)
address_file=$(mktemp)
log=$(mktemp)
# Waits (up to 10 s) until a server has written its address into the file.
wait_for_address() {
    for _ in $(seq 100); do
        [ -s "$1" ] && break
        sleep 0.1
    done
}
"$here/serve.sh" --log "$log" "$page" "$address_file" >/dev/null &
server=$!
trap 'kill "$server" 2>/dev/null || true; rm -f "$address_file" "$log"' EXIT
wait_for_address "$address_file"
other=
if [ -n "${3:-}" ]; then
    [ -f "$3/index.html" ] || { echo "no page in $3" >&2; exit 1; }
    other_address=$(mktemp)
    "$here/serve.sh" "$3" "$other_address" >/dev/null &
    other_server=$!
    trap 'kill "$server" "$other_server" 2>/dev/null || true; rm -f "$address_file" "$other_address" "$log"' EXIT
    wait_for_address "$other_address"
    other=$(cat "$other_address")
fi
NODE_PATH=$modules node "$here/measure.js" "$(cat "$address_file")" "$page" "$log" "${1:-9}" "${2:-}" $other
commit=$(git -C "$here" rev-parse --short HEAD)
git -C "$here" diff --quiet HEAD -- || commit="$commit with changes"
echo "measured $(date -u '+%Y-%m-%d %H:%M UTC') on $commit"
