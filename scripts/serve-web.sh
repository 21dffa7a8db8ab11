#!/usr/bin/env bash
# Serves build/web on 127.0.0.1 (port 8080, or the one given) with the two
# headers a page of the kit needs for its program's threads, and says where
# to open it. Usage: scripts/serve-web.sh [PORT]
set -euo pipefail
cd "$(dirname "$0")/../build/web" 2>/dev/null || { echo "serve-web.sh: no build/web: run scripts/build-web.sh first" >&2; exit 1; }
port=${1:-8080}
exec python3 - "$port" <<'PY'
import http.server, sys

class Isolated(http.server.SimpleHTTPRequestHandler):
    # SharedArrayBuffer, which the program's threads share, needs the page
    # isolated from other origins.
    def end_headers(self):
        self.send_header("Cross-Origin-Opener-Policy", "same-origin")
        self.send_header("Cross-Origin-Embedder-Policy", "require-corp")
        self.send_header("Cache-Control", "no-store")
        super().end_headers()

server = http.server.ThreadingHTTPServer(("127.0.0.1", int(sys.argv[1])), Isolated)
print(f"Open http://127.0.0.1:{server.server_address[1]}/ (Ctrl+C stops the server)", flush=True)
server.serve_forever()
PY
