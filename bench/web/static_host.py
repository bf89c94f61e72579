"""The built site served on 127.0.0.1 as a static host should serve it (see
docs/web/README.md, "On a web server"): text, the module and the icons
compressed (gzip -9, for a client that takes gzip), every file with a
validator (ETag) and Cache-Control: no-cache, so that a browser asks
whether its copy is still good and gets 304 Not Modified while it is.
Prints the origin on its first line, then serves until stopped.

  /usr/bin/python3 bench/web/static_host.py [SITE]   (SITE: build/web/site)
"""

import gzip
import hashlib
import http.server
import os
import sys

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".css": "text/css; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".webmanifest": "application/manifest+json",
    ".svg": "image/svg+xml",
    ".png": "image/png",
}
# PNG is compressed already.
COMPRESSED = {".html", ".css", ".js", ".wasm", ".webmanifest", ".svg"}


class Handler(http.server.BaseHTTPRequestHandler):
    site = "build/web/site"
    cache = {}

    def do_GET(self):
        self.send(body=True)

    def do_HEAD(self):
        self.send(body=False)

    def send(self, body):
        name = self.path.split("?")[0].lstrip("/") or "index.html"
        path = os.path.join(self.site, name)
        extension = os.path.splitext(name)[1]
        if "/" in name or ".." in name or extension not in TYPES or not os.path.isfile(path):
            self.send_error(404)
            return
        with open(path, "rb") as file:
            data = file.read()
        etag = '"' + hashlib.sha256(data).hexdigest()[:16] + '"'
        zipped = extension in COMPRESSED and "gzip" in self.headers.get("Accept-Encoding", "")
        if zipped:
            key = (path, etag)
            if key not in self.cache:
                self.cache[key] = gzip.compress(data, 9, mtime=0)
            data = self.cache[key]
            etag = etag[:-1] + '-gz"'
        if self.headers.get("If-None-Match") == etag:
            self.send_response(304)
            self.send_header("ETag", etag)
            self.send_header("Cache-Control", "no-cache")
            self.end_headers()
            return
        self.send_response(200)
        self.send_header("Content-Type", TYPES[extension])
        self.send_header("Content-Length", str(len(data)))
        self.send_header("ETag", etag)
        self.send_header("Cache-Control", "no-cache")
        if extension in COMPRESSED:
            self.send_header("Vary", "Accept-Encoding")
        if zipped:
            self.send_header("Content-Encoding", "gzip")
        self.end_headers()
        if body:
            self.wfile.write(data)

    def log_message(self, *args):
        pass


def main():
    Handler.site = sys.argv[1] if len(sys.argv) > 1 else "build/web/site"
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    print(f"http://127.0.0.1:{server.server_address[1]}", flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
