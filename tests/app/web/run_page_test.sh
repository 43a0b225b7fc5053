#!/usr/bin/env bash
# Runs one browser test (tests/app/web/NAME.js) against the page tests/app/web/build_page.sh built in
# WORK_DIR: serves a copy of the page of its own on a free localhost port (a test may change
# its copy) and runs the test in headless Chromium with a temporary HOME, TMPDIR and
# XDG_RUNTIME_DIR, removed afterwards, so the browser leaves nothing behind. Screenshots land in WORK_DIR/NAME/shots.
#
#   tests/app/web/run_page_test.sh WORK_DIR NAME
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../../.." && pwd)
work=${1:?usage: run_page_test.sh WORK_DIR NAME}
name=${2:?usage: run_page_test.sh WORK_DIR NAME}
[ -f "$work/page/index.html" ] || { echo "no page in $work/page: run tests/app/web/build_page.sh" >&2; exit 1; }
modules=$("$root/tools/web/browser-tools.sh" | tail -1)

run=$work/$name
rm -rf "$run"
mkdir -p "$run/shots"
cp -r "$work/page" "$run/page"
home=$(mktemp -d "${TMPDIR:-/tmp}/keno-web-test.XXXXXX")
mkdir "$home/tmp"
server=
cleanup() {
    [ -z "$server" ] || kill "$server" 2>/dev/null || true
    rm -rf "$home"
}
trap cleanup EXIT

"$root/tools/web/serve.sh" "$run/page" "$run/address" >"$run/serve.log" 2>&1 &
server=$!
for _ in $(seq 100); do
    [ -s "$run/address" ] && break
    kill -0 "$server" 2>/dev/null || { cat "$run/serve.log" >&2; exit 1; }
    sleep 0.1
done
[ -s "$run/address" ] || { echo "the page server did not start" >&2; exit 1; }

mkdir -m 700 "$home/run"
HOME=$home TMPDIR=$home/tmp XDG_CONFIG_HOME=$home/.config XDG_CACHE_HOME=$home/.cache \
    XDG_RUNTIME_DIR=$home/run NODE_PATH=$modules node "$here/$name.js" "$(cat "$run/address")" "$run/page" "$run/shots"
