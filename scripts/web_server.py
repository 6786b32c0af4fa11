#!/usr/bin/env python3
"""Serves the browser build's site as a static web host would: each file in
the precompressed form the browser accepts (brotli, else gzip, else as it
is), with its type, an ETag and Last-Modified, and Cache-Control: no-cache
(the files keep their names from build to build, so a browser asks again
and gets a 304 while its copy is current).

Usage: web_server.py SITE_DIR [PORT]   (default 8000, on 127.0.0.1)
"""
import email.utils
import functools
import http.server
import os
import sys

# The precompressed forms, in the order they are preferred.
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))


def accepted(header):
    """The content codings an Accept-Encoding header allows (q > 0)."""
    codings = set()
    for part in (header or "").split(","):
        name, _, params = part.strip().partition(";")
        quality = 1.0
        for param in params.split(";"):
            key, _, value = param.strip().partition("=")
            if key.strip() == "q":
                try:
                    quality = float(value)
                except ValueError:
                    quality = 0.0
        if name and quality > 0:
            codings.add(name.strip().lower())
    return codings


class StaticHandler(http.server.SimpleHTTPRequestHandler):
    # Connections kept open between requests, as a web host keeps them.
    protocol_version = "HTTP/1.1"
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8",
                      ".wasm": "application/wasm", ".data": "application/octet-stream",
                      ".webmanifest": "application/manifest+json", ".txt": "text/plain; charset=utf-8",
                      ".png": "image/png"}

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            if not self.path.split("?", 1)[0].endswith("/"):
                return super().send_head()  # the redirect to the directory's address
            path = os.path.join(path, "index.html")
        if not os.path.isfile(path):
            self.send_error(404, "File not found")
            return None
        sent, encoding = path, None
        variants = [(name, path + suffix) for name, suffix in ENCODINGS
                    if os.path.isfile(path + suffix)]
        codings = accepted(self.headers.get("Accept-Encoding"))
        for name, variant in variants:
            if name in codings or "*" in codings:
                sent, encoding = variant, name
                break
        try:
            f = open(sent, "rb")
        except OSError:
            self.send_error(404, "File not found")
            return None
        stat = os.fstat(f.fileno())
        tag = f'"{stat.st_mtime_ns:x}-{stat.st_size:x}{"-" + encoding if encoding else ""}"'
        headers = {"ETag": tag, "Cache-Control": "no-cache",
                   "Last-Modified": email.utils.formatdate(stat.st_mtime, usegmt=True)}
        if variants:
            headers["Vary"] = "Accept-Encoding"
        if tag in [t.strip() for t in self.headers.get("If-None-Match", "").split(",")]:
            f.close()
            self.send_response(304)
            for key, value in headers.items():
                self.send_header(key, value)
            self.end_headers()
            return None
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Length", str(stat.st_size))
        if encoding:
            self.send_header("Content-Encoding", encoding)
        for key, value in headers.items():
            self.send_header(key, value)
        self.end_headers()
        return f


def main():
    site = sys.argv[1]
    port = int(sys.argv[2]) if len(sys.argv) > 2 else 8000
    server = http.server.ThreadingHTTPServer(
        ("127.0.0.1", port), functools.partial(StaticHandler, directory=site))
    print(f"Talvek: http://127.0.0.1:{port}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
