# SPDX-License-Identifier: MIT
"""A static web server for the site's tests and bench, on 127.0.0.1: it serves one folder under
several first path parts ("variants"), each with its own headers and changes, sends the MIME
types a school's server sends (application/wasm above all), counts what it sends, and can be
stopped and started again on the same port (port 0: a free one).

A variant is a dict with any of:
  csp:     the Content-Security-Policy header sent with every file
  inject:  a script (text) that index.html and catchup.html load before any of their own
  replace: {file name: text} served in place of those files
  delay:   {file name: seconds} to wait before sending those files
  types:   {suffix: MIME type} that override the usual ones
  status:  {file name: HTTP status} answered, with a short page, in place of those files
  cut:     {file name: fraction} of those files sent, as a whole answer (a broken deploy)
  roots:   [folder, ...] served in turn, one request each (builds behind one round-robin
           address); else the server's own folder
The variant's dict is read at each request, so a test may change it between visits. The
service worker of a variant that injects a script keeps the page as that variant serves it:
its list of files is given the served page's size and hash, and the injected script.
"""
import base64
import hashlib
import http.server
import json
import re
import socket
import threading
import time
from pathlib import Path
from urllib.parse import urlsplit

TYPES = {".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8",
         ".css": "text/css; charset=utf-8", ".wasm": "application/wasm",
         ".svg": "image/svg+xml", ".png": "image/png",
         ".webmanifest": "application/manifest+json", ".txt": "text/plain; charset=utf-8"}
PROBE = "catchup-probe.js"


class SiteServer:
    def __init__(self, root, variants, port, others=None):
        """others: {file name: path} served in every variant beside the folder's files."""
        self.root = Path(root)
        self.others = others or {}
        self.variants = variants
        self.port = port
        self.log = []  # (variant, file, status, body bytes, header bytes), probes left out
        self.lock = threading.Lock()
        self.turns = {}  # of variants with roots: requests so far
        self.httpd = None

    @property
    def base(self):
        return f"http://127.0.0.1:{self.port}"

    def url(self, variant, name=""):
        return f"{self.base}/{variant}/{name}"

    def start(self):
        handler = type("Handler", (_Handler,), {"site": self})
        self.httpd = _Server(("127.0.0.1", self.port), handler)
        self.port = self.httpd.server_address[1]  # port 0: the one the system gave, kept
        threading.Thread(target=self.httpd.serve_forever, daemon=True).start()

    def stop(self):
        """Closes the port and every connection open to it, also those that a browser opened
        ahead of its next request."""
        if self.httpd:
            self.httpd.shutdown()
            self.httpd.server_close()
            for connection in list(self.httpd.connections):
                try:
                    connection.shutdown(socket.SHUT_RDWR)
                except OSError:
                    pass
            self.httpd = None

    def root_of(self, variant):
        roots = self.variants[variant].get("roots")
        if not roots:
            return self.root
        with self.lock:
            turn = self.turns.get(variant, 0)
            self.turns[variant] = turn + 1
        return Path(roots[turn % len(roots)])

    def take_log(self):
        with self.lock:
            log, self.log = self.log, []
        return log


class _Server(http.server.ThreadingHTTPServer):
    allow_reuse_address = True
    daemon_threads = True

    def __init__(self, *args):
        self.connections = set()
        super().__init__(*args)

    def get_request(self):
        connection, address = super().get_request()
        self.connections.add(connection)
        return connection, address

    def shutdown_request(self, request):
        self.connections.discard(request)
        super().shutdown_request(request)


class _Handler(http.server.BaseHTTPRequestHandler):
    site = None  # one connection a request (HTTP/1.0): once stopped, nothing answers

    def log_message(self, *args):
        pass

    def do_GET(self):
        parts = urlsplit(self.path).path.lstrip("/").split("/", 1)
        variant = self.site.variants.get(parts[0])
        name = parts[1] if len(parts) > 1 else ""
        if variant is None or "/" in name:
            return self.reply(parts[0], name, 404, b"not here", "text/plain")
        name = name or "index.html"
        if name == PROBE and "inject" in variant:
            return self.reply(parts[0], name, 200, variant["inject"].encode(), TYPES[".js"],
                              counted=False)
        status = variant.get("status", {}).get(name)
        if status:
            return self.reply(parts[0], name, status, f"<h1>{status}</h1>".encode(),
                              TYPES[".html"])
        root = self.site.root_of(parts[0])
        path = self.site.others.get(name) or root / name
        text = variant.get("replace", {}).get(name)
        if text is not None:
            body = text.encode() if isinstance(text, str) else text
        elif path.is_file():
            body = path.read_bytes()
        else:
            return self.reply(parts[0], name, 404, b"not found", "text/plain")
        changed = text is not None
        if "inject" in variant and name.endswith(".html"):
            body = inject(body)
            changed = True
        if "inject" in variant and name == "sw.js":
            body = keep_injected(body, inject((root / "index.html").read_bytes()),
                                 variant["inject"].encode())
            changed = True
        if name in variant.get("cut", {}):
            body = body[:int(len(body) * variant["cut"][name])]
            changed = True
        time.sleep(variant.get("delay", {}).get(name, 0))
        suffix = Path(name).suffix
        kind = variant.get("types", {}).get(suffix, TYPES.get(suffix, "application/octet-stream"))
        stamp = self.date_time_string(path.stat().st_mtime) if path.is_file() else None
        if stamp and not changed and self.headers.get("If-Modified-Since") == stamp:
            return self.reply(parts[0], name, 304, b"", None, stamp=stamp)
        self.reply(parts[0], name, 200, body, kind, stamp=stamp)

    def reply(self, variant, name, status, body, kind, stamp=None, counted=True):
        self.send_response(status)
        if kind:
            self.send_header("Content-Type", kind)
        if status != 304:
            self.send_header("Content-Length", str(len(body)))
        if stamp:
            self.send_header("Last-Modified", stamp)
        csp = self.site.variants.get(variant, {}).get("csp")
        if csp:
            self.send_header("Content-Security-Policy", csp)
        headers = sum(map(len, self._headers_buffer))
        self.end_headers()
        self.wfile.write(body)
        if counted:
            with self.site.lock:
                self.site.log.append((variant, name, status, len(body), headers))


def inject(page):
    return page.replace(b"<script", f'<script src="{PROBE}"></script>\n<script'.encode(), 1)


def keep_injected(worker, page, probe):
    def entry(name, body):
        digest = base64.b64encode(hashlib.sha256(body).digest()).decode()
        return json.dumps([name, len(body), digest])
    text = worker.decode()
    text = re.sub(r'\["index\.html", \d+, "[^"]*"\]',
                  lambda m: entry("index.html", page) + ",\n  " + entry(PROBE, probe), text)
    return text.encode()
