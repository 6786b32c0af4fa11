#!/usr/bin/env bash
# Serves the browser build on http://127.0.0.1:8000/ (another port as the
# first argument). Build it first with scripts/build-web.sh.
set -euo pipefail
cd "$(dirname "$0")/../build-web"
port=${1:-8000}
echo "Talvek: http://127.0.0.1:$port/"
exec python3 -m http.server --bind 127.0.0.1 "$port"
