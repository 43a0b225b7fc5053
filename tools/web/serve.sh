#!/usr/bin/env bash
# Serves a folder on a free localhost port until stopped (tools/web/serve.py answers).
#
#   tools/web/serve.sh [--lan] [--log FILE] DIR [PORT_FILE]
#
# Prints the address once the server answers; with PORT_FILE it also writes the address there
# (for scripts that start it in the background). --lan listens on every interface instead and
# prints the address a phone on the same network can open, with a QR code of it (qrencode).
# --log appends a line for each request to FILE: method, path, status, encoding and bytes.
set -euo pipefail

usage="usage: tools/web/serve.sh [--lan] [--log FILE] DIR [PORT_FILE]"
lan=0
log=
while [ $# -gt 0 ]; do
    case "$1" in
        --lan) lan=1; shift ;;
        --log) log=${2:?$usage}; shift 2 ;;
        *) break ;;
    esac
done
dir=${1:?$usage}
[ -f "$dir/index.html" ] || { echo "serve: $dir/index.html is missing" >&2; exit 1; }

# Binding port 0 lets the system choose; the server then takes the first free port from it on.
port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
# exec: the server takes this script's process, so whoever stops the script stops the server.
exec python3 "$(dirname "${BASH_SOURCE[0]}")/serve.py" "$dir" "$port" "${2:-}" "$lan" "$log"
