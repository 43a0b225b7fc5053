#!/usr/bin/env bash
# Installs what the page's accessibility checks need beside the browser tools (browser-tools.sh):
# npm's axe-core and lighthouse, into the cache folder (not the repo). Prints the node_modules
# folder that holds them on the last line of stdout.
set -euo pipefail

log() { printf '[access-tools] %s\n' "$*" >&2; }
die() { printf '[access-tools] error: %s\n' "$*" >&2; exit 1; }

cache_root=${XDG_CACHE_HOME:-$HOME/.cache}/keno
axe_version=4.10.3
lighthouse_version=12.8.2
dir=$cache_root/access-tools-axe-$axe_version-lighthouse-$lighthouse_version
mkdir -p "$cache_root"
command -v npm >/dev/null || die "npm is missing (tools/web/browser-tools.sh installs it)"

if [ ! -f "$dir/node_modules/lighthouse/package.json" ] ||
    [ ! -f "$dir/node_modules/axe-core/axe.min.js" ]; then
    log "installing axe-core $axe_version and lighthouse $lighthouse_version into $dir"
    tmp=$(mktemp -d "$cache_root/access-tools.tmp-XXXXXX")
    (cd "$tmp" && npm init -y >/dev/null &&
        PUPPETEER_SKIP_DOWNLOAD=1 npm install --no-audit --no-fund --silent \
            "axe-core@$axe_version" "lighthouse@$lighthouse_version" >&2) ||
        { rm -rf "$tmp"; die "npm install of axe-core and lighthouse failed"; }
    rm -rf "$dir"
    mv -T "$tmp" "$dir" 2>/dev/null || rm -rf "$tmp"  # a concurrent run may have won
fi
echo "$dir/node_modules"
