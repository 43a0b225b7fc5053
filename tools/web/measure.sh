#!/usr/bin/env bash
# Builds the page (as ./dev web does) and measures it in headless Chromium: the bytes it fetches,
# raw and gzipped, the median time to its first visible picture over RUNS fresh loads, and the
# main thread's time per frame during a draw at scale 3 with a 4x CPU slowdown, canvas capped or not.
#
#   tools/web/measure.sh [RUNS]
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
page=$("$here/build.sh" | tail -1)
modules=$("$here/browser-tools.sh" | tail -1)
address_file=$(mktemp)
"$here/serve.sh" "$page" "$address_file" >/dev/null &
server=$!
trap 'kill "$server" 2>/dev/null || true; rm -f "$address_file"' EXIT
for _ in $(seq 100); do
    [ -s "$address_file" ] && break
    sleep 0.1
done
NODE_PATH=$modules node "$here/measure.js" "$(cat "$address_file")" "$page" "${1:-9}"
