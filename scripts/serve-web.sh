#!/usr/bin/env bash
# Serves build/web on 127.0.0.1 (port 8080, or the one given) with the two
# headers a page of the kit needs for its program's threads, and says where
# to open it. The pages go gzipped where the browser takes it, and the
# browser keeps them, asking each load only whether they changed: a rebuild
# is seen at once, the same build is not sent again. It keeps serving while
# scripts/build-web.sh rebuilds the folder. A tablet or another computer
# reaches a page only through HTTPS (or on the machine itself, as localhost):
# browsers run the program's threads nowhere else.
# Usage: scripts/serve-web.sh [PORT]
set -euo pipefail
cd "$(dirname "$0")/.."
port=${1:-8080}
if ! [[ $port =~ ^[0-9]{1,5}$ ]] || [ "$port" -lt 1 ] || [ "$port" -gt 65535 ]; then
  echo "serve-web.sh: '$port' is no port: give a number from 1 to 65535" >&2
  exit 2
fi
[ -d build/web ] || { echo "serve-web.sh: no build/web: run scripts/build-web.sh first" >&2; exit 1; }
exec python3 - "$port" "$PWD/build/web" <<'PY'
import email.utils, gzip, http.server, os, sys, threading, urllib.parse

port, root = int(sys.argv[1]), os.path.realpath(sys.argv[2])
types = {'.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
         '.png': 'image/png', '.gif': 'image/gif', '.bmp': 'image/bmp'}
compressible = {'.html', '.js', '.wasm', '.bmp'}
packed = {}  # (file, its tag) -> its bytes gzipped, made once per build of the file
packing = threading.Lock()

class Pages(http.server.BaseHTTPRequestHandler):
    protocol_version = 'HTTP/1.1'  # kept-alive connections, and answers a browser keeps

    def do_GET(self):
        self.answer(True)

    def do_HEAD(self):
        self.answer(False)

    def answer(self, with_body):
        path = urllib.parse.unquote(urllib.parse.urlsplit(self.path).path)
        file = os.path.realpath(os.path.join(root, path.lstrip('/')))
        if file != root and not file.startswith(root + os.sep):
            return self.send_error(403)
        if os.path.isdir(file):
            file = os.path.join(file, 'index.html')
        # The folder is looked up at every request, so a rebuild that put
        # new files in it is served as it is.
        try:
            with open(file, 'rb') as f:
                stat = os.fstat(f.fileno())
                data = f.read()
        except OSError:
            return self.send_error(404)
        ending = os.path.splitext(file)[1]
        zipped = ending in compressible and 'gzip' in self.headers.get('Accept-Encoding', '')
        tag = f'"{stat.st_mtime_ns:x}-{stat.st_size:x}{"-gz" if zipped else ""}"'
        if self.headers.get('If-None-Match') == tag:
            self.send_response(304)
            self.common_headers(tag)
            return self.end_headers()
        if zipped:
            with packing:
                if (file, tag) not in packed:
                    packed[(file, tag)] = gzip.compress(data, 6)
                data = packed[(file, tag)]
        self.send_response(200)
        self.send_header('Content-Type', types.get(ending, 'application/octet-stream'))
        self.send_header('Content-Length', str(len(data)))
        if zipped:
            self.send_header('Content-Encoding', 'gzip')
        self.send_header('Last-Modified', email.utils.formatdate(stat.st_mtime, usegmt=True))
        self.common_headers(tag)
        self.end_headers()
        if with_body:
            self.wfile.write(data)

    def common_headers(self, tag):
        # SharedArrayBuffer, which the program's threads share, needs the
        # page isolated from other origins.
        self.send_header('Cross-Origin-Opener-Policy', 'same-origin')
        self.send_header('Cross-Origin-Embedder-Policy', 'require-corp')
        self.send_header('Cache-Control', 'no-cache')
        self.send_header('ETag', tag)
        self.send_header('Vary', 'Accept-Encoding')

class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def handle_error(self, request, address):
        # A browser that went away mid-answer is no error of the server's.
        if not isinstance(sys.exc_info()[1], ConnectionError):
            super().handle_error(request, address)

try:
    server = Server(('127.0.0.1', port), Pages)
except OSError as e:
    busy = e.errno in (98, 48)  # EADDRINUSE on Linux, macOS
    why = 'is busy (another server is on it): give another, e.g. scripts/serve-web.sh 8081' if busy \
        else f'cannot be served: {e.strerror}'
    print(f'serve-web.sh: port {port} {why}', file=sys.stderr)
    sys.exit(1)
print(f'Open http://127.0.0.1:{port}/ (pages.html lists every page; Ctrl+C stops the server)', flush=True)
try:
    server.serve_forever()
except KeyboardInterrupt:
    pass
PY
