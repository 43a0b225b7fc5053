#!/usr/bin/env bash
# Serves a folder on a free localhost port until stopped.
#
#   tools/web/serve.sh [--lan] DIR [PORT_FILE]
#
# Prints the address once the server answers; with PORT_FILE it also writes the address there
# (for scripts that start it in the background). --lan listens on every interface instead and
# prints the address a phone on the same network can open, with a QR code of it (qrencode).
set -euo pipefail

lan=0
if [ "${1:-}" = --lan ]; then
    lan=1
    shift
fi
dir=${1:?usage: tools/web/serve.sh [--lan] DIR [PORT_FILE]}
[ -f "$dir/index.html" ] || { echo "serve: $dir/index.html is missing" >&2; exit 1; }

# Binding port 0 lets the system choose; the server then takes the first free port from it on.
port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
# exec: the server takes this script's process, so whoever stops the script stops the server.
exec python3 - "$dir" "$port" "${2:-}" "$lan" <<'PY'
import functools, http.server, os, socket, socketserver, subprocess, sys

directory, port, port_file, lan = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4] == "1"

def lan_address():
    """The address this machine has on the network its default route leads to."""
    probe = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    try:
        probe.connect(("192.0.2.1", 9))  # no packet is sent: this only picks the interface
        return probe.getsockname()[0]
    except OSError:
        return None
    finally:
        probe.close()

class Handler(http.server.SimpleHTTPRequestHandler):
    # .wasm must be served as application/wasm for streaming compilation.
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript",
                      ".webmanifest": "application/manifest+json"}

    # Every load asks the server again (and gets a 304 when nothing changed), so a new build is
    # seen at once; the page's service worker keeps the files for offline play.
    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        if getattr(self, "etag", None):
            self.send_header("ETag", self.etag)
        super().end_headers()

    # A file's version is its modification time in nanoseconds and its size, not the whole
    # seconds of Last-Modified: a build written in the same second as the one a browser holds
    # would be answered 304, and its new service worker never seen.
    def send_head(self):
        self.etag = None
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        if os.path.isfile(path):
            stat = os.stat(path)
            self.etag = f'"{stat.st_mtime_ns:x}-{stat.st_size:x}"'
            if self.headers.get("If-None-Match") == self.etag:
                self.send_response(304)
                self.end_headers()
                return None
        del self.headers["If-Modified-Since"]
        return super().send_head()

    def log_message(self, *args):
        pass

handler = functools.partial(Handler, directory=directory)
for candidate in range(port, port + 50):
    try:
        server = socketserver.ThreadingTCPServer(("0.0.0.0" if lan else "127.0.0.1", candidate), handler)
        break
    except OSError:
        continue
else:
    sys.exit("serve: no free port")
address = f"http://127.0.0.1:{server.server_address[1]}/"
if lan:
    host = lan_address()
    if host is None:
        sys.exit("serve: this machine has no network address a phone could reach")
    address = f"http://{host}:{server.server_address[1]}/"
if port_file:
    with open(port_file + ".tmp", "w") as out:
        out.write(address + "\n")
    os.replace(port_file + ".tmp", port_file)
print(f"serving {directory} at {address}", flush=True)
if lan:
    print("on every interface: a phone on the same network can open the address, or scan it:",
          flush=True)
    try:
        subprocess.run(["qrencode", "-t", "ANSIUTF8", "-m", "2", address], check=True)
    except (OSError, subprocess.CalledProcessError):
        print("(no QR code: qrencode is missing; Debian: qrencode)", flush=True)
    sys.stdout.flush()
server.daemon_threads = True
server.serve_forever()
PY
