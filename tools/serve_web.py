#!/usr/bin/env python3
"""`make serve-web`: serves build-web/ on 127.0.0.1 (or the address given) with Python's own HTTP
server, and prints the address. Only the game's files are served: nothing of the build's work
folder (.work), nothing above the folder. A file with a gzip copy beside it (the build writes one
for the code) is sent as that copy to a browser that takes gzip, as a web server set up for it
would.

    tools/serve_web.py [--dir build-web] [--host 127.0.0.1] [--port 8270]
"""
import argparse
import functools
import http.server
import os
import socketserver


class GameFiles(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".webmanifest": "application/manifest+json",
        ".mp3": "audio/mpeg",
        ".webp": "image/webp",
        ".data": "application/octet-stream",
    }

    def send_head(self):
        parts = self.path.split("?", 1)[0].split("/")
        if any(p.startswith(".") for p in parts if p):
            self.send_error(404)
            return None
        packed = self.packed()
        if packed:
            return packed
        return super().send_head()

    def packed(self):
        """The gzip copy of the file asked for, when the browser takes gzip and the copy is no
        older than the file (a file changed after the build is sent as it is)."""
        if "gzip" not in self.headers.get("Accept-Encoding", ""):
            return None
        path = self.translate_path(self.path)
        gz = path + ".gz"
        if not os.path.isfile(path) or not os.path.isfile(gz) or os.path.getmtime(gz) < os.path.getmtime(path):
            return None
        f = open(gz, "rb")
        try:
            stat = os.fstat(f.fileno())
            self.send_response(200)
            self.send_header("Content-Type", self.guess_type(path))
            self.send_header("Content-Encoding", "gzip")
            self.send_header("Content-Length", str(stat.st_size))
            self.send_header("Last-Modified", self.date_time_string(os.path.getmtime(path)))
            self.send_header("Vary", "Accept-Encoding")
            self.end_headers()
            return f
        except Exception:
            f.close()
            raise

    def end_headers(self):
        # The service worker keeps the files; the server's answers are always fresh.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, fmt, *args):
        if os.environ.get("TALLYHAVEN_SERVE_QUIET") != "1":
            super().log_message(fmt, *args)


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
    allow_reuse_address = True


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--dir", default=os.path.join(here, "..", "build-web"))
    parser.add_argument("--host", default="127.0.0.1")
    parser.add_argument("--port", type=int, default=8270)
    args = parser.parse_args()
    root = os.path.abspath(args.dir)
    if not os.path.exists(os.path.join(root, "index.html")):
        raise SystemExit("no game in %s: run `make web` first" % root)
    handler = functools.partial(GameFiles, directory=root)
    with Server((args.host, args.port), handler) as server:
        host, port = server.server_address[:2]
        print("Tallyhaven is served at http://%s:%d/ (Ctrl+C stops)" % (host, port), flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass


if __name__ == "__main__":
    main()
