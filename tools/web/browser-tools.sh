#!/usr/bin/env bash
# Installs what the browser checks need when it is missing: Debian's chromium, python3 (to serve
# pages), npm, the DejaVu fonts, and npm's playwright-core into the cache folder (not the repo).
# Prints the node_modules folder that holds playwright-core on the last line of stdout.
set -euo pipefail

log() { printf '[web-tools] %s\n' "$*" >&2; }
die() { printf '[web-tools] error: %s\n' "$*" >&2; exit 1; }

if [ "$(id -u)" -eq 0 ]; then SUDO=(); else SUDO=(sudo); fi
cache_root=${XDG_CACHE_HOME:-$HOME/.cache}/keno
pw_version=1.65.1
pw_dir=$cache_root/playwright-core-$pw_version
mkdir -p "$cache_root"

is_installed() {
    [ "$(dpkg-query -W -f='${db:Status-Status}' "$1" 2>/dev/null || true)" = installed ]
}
missing=()
for p in chromium fonts-dejavu-core; do
    is_installed "$p" || missing+=("$p")
done
command -v npm >/dev/null || missing+=(npm)
command -v python3 >/dev/null || missing+=(python3)
if [ ${#missing[@]} -gt 0 ]; then
    log "installing: ${missing[*]}"
    apt_install() {
        "${SUDO[@]}" env DEBIAN_FRONTEND=noninteractive \
            apt-get install -y -q --no-install-recommends \
            -o DPkg::Lock::Timeout=600 "${missing[@]}" >&2
    }
    if ! apt_install; then
        "${SUDO[@]}" apt-get update -q -o DPkg::Lock::Timeout=600 >&2
        apt_install || die "could not install ${missing[*]}"
    fi
fi
[ -x /usr/bin/chromium ] || die "/usr/bin/chromium is missing"

if [ ! -f "$pw_dir/node_modules/playwright-core/package.json" ]; then
    log "installing playwright-core $pw_version into $pw_dir"
    tmp=$(mktemp -d "$cache_root/playwright-core.tmp-XXXXXX")
    (cd "$tmp" && npm init -y >/dev/null &&
        PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm install --no-audit --no-fund --silent \
            "playwright-core@$pw_version" >&2) || { rm -rf "$tmp"; die "npm install playwright-core failed"; }
    rm -rf "$pw_dir"
    mv -T "$tmp" "$pw_dir" 2>/dev/null || rm -rf "$tmp"  # a concurrent run may have won
fi
echo "$pw_dir/node_modules"
