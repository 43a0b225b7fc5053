"""Serves a folder of the browser page on a free localhost port until stopped (see serve.sh).

    serve.py DIR PORT PORT_FILE LAN LOG

Answers as a careful static host does: every response says `Cache-Control: no-cache` (each load
asks again), names the file's version by an ETag and a Last-Modified, and answers a request that
holds the version it names with 304 Not Modified; a client that accepts gzip gets the file
compressed (the PNG icons excepted, which are compressed already). With LOG, each request is
written there as a line: method, path, status, the encoding and the bytes of the body.
"""
import email.utils
import functools
import gzip
import http.server
import io
import os
import socket
import socketserver
import subprocess
import sys
import threading

# Already compressed: gzip would only add its header.
STORED = (".png",)
LOG_LOCK = threading.Lock()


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


def accepts_gzip(header):
    """Whether an Accept-Encoding header accepts gzip (and does not give it q=0)."""
    for part in (header or "").split(","):
        name, _, params = part.strip().partition(";")
        if name.strip().lower() not in ("gzip", "*"):
            continue
        quality = params.strip().lower()
        return not (quality.startswith("q=") and float(quality[2:] or 0) == 0)
    return False


class Compressed:
    """Each file's gzip, made once per version (its modification time and size)."""

    def __init__(self):
        self._lock = threading.Lock()
        self._made = {}

    def get(self, path, stat):
        version = (stat.st_mtime_ns, stat.st_size)
        with self._lock:
            made = self._made.get(path)
            if made is None or made[0] != version:
                with open(path, "rb") as source:
                    made = (version, gzip.compress(source.read(), 9, mtime=0))
                self._made[path] = made
            return made[1]


class Handler(http.server.SimpleHTTPRequestHandler):
    # HTTP/1.1: browsers revalidate by ETag only what an HTTP/1.1 server sent (Chromium sends an
    # HTTP/1.0 server's copy back with If-Modified-Since alone).
    protocol_version = "HTTP/1.1"
    # .wasm must be served as application/wasm for streaming compilation.
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript",
                      ".webmanifest": "application/manifest+json"}

    encoding = "identity"  # how the response's body is sent
    body_bytes = 0  # and its size

    def __init__(self, *args, compressed, log, **kwargs):
        self.compressed = compressed
        self.log = log
        super().__init__(*args, **kwargs)

    # Every load asks the server again (and gets a 304 when nothing changed), so a new build is
    # seen at once; the page's service worker keeps the files for offline play.
    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        if getattr(self, "etag", None):
            self.send_header("ETag", self.etag)
            self.send_header("Vary", "Accept-Encoding")
        super().end_headers()

    # A file's version is its modification time in nanoseconds and its size (and whether it is
    # sent compressed). A request that names a version by ETag is answered by that alone: the
    # whole seconds of If-Modified-Since would answer 304 for a build written in the same second
    # as the one the browser holds, and its new service worker would never be seen. Without an
    # ETag the request's If-Modified-Since is answered as any static host does.
    def send_head(self):
        self.etag = None
        self.encoding = "identity"  # the handler answers every request of a connection
        self.body_bytes = 0
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            if not self.path.split("?", 1)[0].endswith("/"):
                return super().send_head()  # the redirect to the folder's address
            path = os.path.join(path, "index.html")
        if not os.path.isfile(path):
            return super().send_head()
        stat = os.stat(path)
        packed = not path.endswith(STORED) and accepts_gzip(self.headers.get("Accept-Encoding"))
        self.etag = f'"{stat.st_mtime_ns:x}-{stat.st_size:x}{"-gz" if packed else ""}"'
        if self.not_modified(stat):
            self.send_response(304)
            self.end_headers()
            return None
        del self.headers["If-Modified-Since"]
        if not packed:
            self.body_bytes = stat.st_size
            return super().send_head()
        body = self.compressed.get(path, stat)
        self.encoding = "gzip"
        self.body_bytes = len(body)
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Last-Modified", self.date_time_string(int(stat.st_mtime)))
        self.end_headers()
        return io.BytesIO(body)

    def not_modified(self, stat):
        tags = self.headers.get("If-None-Match")
        if tags is not None:
            return tags.strip() == "*" or self.etag in [tag.strip() for tag in tags.split(",")]
        since = self.headers.get("If-Modified-Since")
        if since is None:
            return False
        try:
            when = email.utils.parsedate_to_datetime(since)
        except (TypeError, ValueError, IndexError, OverflowError):
            return False
        return when.tzinfo is not None and int(stat.st_mtime) <= when.timestamp()

    def log_request(self, code="-", size="-"):
        if self.log is None:
            return
        code = getattr(code, "value", code)
        full = code == 200
        line = (f"{self.command} {self.path.split('?', 1)[0]} {code} "
                f"{self.encoding if full else '-'} {self.body_bytes if full else 0}\n")
        with LOG_LOCK:  # one line at a time from the threads that answer
            self.log.write(line)
            self.log.flush()

    def log_message(self, *args):
        pass


def main(directory, port, port_file, lan, log_path):
    log = open(log_path, "a", encoding="utf-8") if log_path else None
    handler = functools.partial(Handler, directory=directory, compressed=Compressed(), log=log)
    for candidate in range(port, port + 50):
        try:
            server = socketserver.ThreadingTCPServer(("0.0.0.0" if lan else "127.0.0.1", candidate),
                                                     handler)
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
        with open(port_file + ".tmp", "w", encoding="utf-8") as out:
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


if __name__ == "__main__":
    main(sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4] == "1", sys.argv[5])
