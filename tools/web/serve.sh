#!/usr/bin/env bash
# Serves a folder on a free localhost port until stopped.
#
#   tools/web/serve.sh DIR [PORT_FILE]
#
# Prints the address once the server answers; with PORT_FILE it also writes the address there
# (for scripts that start it in the background).
set -euo pipefail

dir=${1:?usage: tools/web/serve.sh DIR [PORT_FILE]}
[ -f "$dir/index.html" ] || { echo "serve: $dir/index.html is missing" >&2; exit 1; }

# Binding port 0 lets the system choose; the server then takes the first free port from it on.
port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
# exec: the server takes this script's process, so whoever stops the script stops the server.
exec python3 - "$dir" "$port" "${2:-}" <<'PY'
import functools, http.server, socketserver, sys

directory, port, port_file = sys.argv[1], int(sys.argv[2]), sys.argv[3]

class Handler(http.server.SimpleHTTPRequestHandler):
    # .wasm must be served as application/wasm for streaming compilation.
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript",
                      ".webmanifest": "application/manifest+json"}

    # Every load asks the server again (and gets a 304 when nothing changed), so a new build is
    # seen at once; the page's service worker keeps the files for offline play.
    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, *args):
        pass

handler = functools.partial(Handler, directory=directory)
for candidate in range(port, port + 50):
    try:
        server = socketserver.ThreadingTCPServer(("127.0.0.1", candidate), handler)
        break
    except OSError:
        continue
else:
    sys.exit("serve: no free port")
address = f"http://127.0.0.1:{server.server_address[1]}/"
if port_file:
    with open(port_file + ".tmp", "w") as out:
        out.write(address + "\n")
    import os
    os.replace(port_file + ".tmp", port_file)
print(f"serving {directory} at {address}", flush=True)
server.daemon_threads = True
server.serve_forever()
PY
