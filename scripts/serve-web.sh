#!/usr/bin/env bash
# Serves the browser build on http://127.0.0.1:8000/ (another port as the
# first argument) as a static web host would: precompressed files, ETags and
# Cache-Control. Build it first with scripts/build-web.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
port=${1:-8000}
exec python3 scripts/web_server.py build-web/site "$port"
