#!/usr/bin/env bash
# Builds the page for the browser tests into WORK_DIR/page (its CMake build in WORK_DIR/build,
# with the check program of web_svg_steps)
# and gets the browser tools ready, so the tests themselves only serve and play.
#
#   tests/app/web/build_page.sh WORK_DIR
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../../.." && pwd)
work=${1:?usage: build_page.sh WORK_DIR}
mkdir -p "$work"
KENO_WEB_JOBS=${KENO_WEB_JOBS:-4} "$root/tools/web/build.sh" "$work/build" "$work/page" >/dev/null
# The check that the page's pictures, rasterised a few shapes a turn, are SDL_image's pixels.
# (emcc finds Debian's acorn through NODE_PATH, as in tools/web/build.sh.)
NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH} \
    cmake --build "$work/build" --target keno-svg-steps-check --parallel "${KENO_WEB_JOBS:-4}" >/dev/null
"$root/tools/web/browser-tools.sh" >/dev/null
"$root/tools/web/access-tools.sh" >/dev/null
