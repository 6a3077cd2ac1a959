#!/usr/bin/env python3
"""Serves a folder on loopback as a publisher's web server would serve the game: each file's gzip copy
beside it (NAME.gz, made by the build) goes out with Content-Encoding: gzip to a browser that accepts it,
WebAssembly as application/wasm, and every answer asks to be checked again before it is reused, so a new
build is never mixed with an old one from the cache.

Usage: serve.py FOLDER PORT
"""
import functools
import http.server
import os
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm",
                      ".data": "application/octet-stream", ".js": "text/javascript"}

    def send_head(self):
        path = self.translate_path(self.path)
        gz = path + ".gz"
        accepts = "gzip" in self.headers.get("Accept-Encoding", "")
        if not os.path.isfile(path) or not accepts or not os.path.isfile(gz) or \
                os.path.getmtime(gz) < os.path.getmtime(path):
            return super().send_head()
        f = open(gz, "rb")
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(os.fstat(f.fileno()).st_size))
        self.send_header("Vary", "Accept-Encoding")
        self.end_headers()
        return f

    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()


def main(argv):
    if len(argv) != 3:
        sys.stderr.write(__doc__)
        return 2
    handler = functools.partial(Handler, directory=argv[1])
    with http.server.ThreadingHTTPServer(("127.0.0.1", int(argv[2])), handler) as server:
        server.serve_forever()
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
