"""Serves the web page's site as a host that serves precompressed files does:
FILE.gz (which scripts/web.sh writes beside each file) for FILE, with
Content-Encoding: gzip, to a browser that accepts it.
  web_serve.py SITE [PORT]      (127.0.0.1 only; Ctrl+C stops it)"""

import http.server
import mimetypes
import os
import sys

mimetypes.add_type('application/wasm', '.wasm')
mimetypes.add_type('application/manifest+json', '.webmanifest')


class PrecompressedHandler(http.server.SimpleHTTPRequestHandler):
    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, 'index.html')
        if 'gzip' not in self.headers.get('Accept-Encoding', '') or not os.path.isfile(path + '.gz'):
            return super().send_head()
        packed = open(path + '.gz', 'rb')
        self.send_response(200)
        self.send_header('Content-Type', mimetypes.guess_type(path)[0] or 'application/octet-stream')
        self.send_header('Content-Encoding', 'gzip')
        self.send_header('Content-Length', str(os.fstat(packed.fileno()).st_size))
        self.end_headers()
        return packed


def main():
    site = sys.argv[1]
    port = int(sys.argv[2]) if len(sys.argv) > 2 else 8000
    handler = lambda *args: PrecompressedHandler(*args, directory=site)  # noqa: E731
    with http.server.ThreadingHTTPServer(('127.0.0.1', port), handler) as server:
        server.serve_forever()


if __name__ == '__main__':
    main()
