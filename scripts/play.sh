#!/usr/bin/env bash
# Sets up, builds (Release) and starts Talvek in a window.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DTALVEK_TESTS=OFF > /dev/null
# JOBS caps the build (default: every core).
cmake --build build -j "${JOBS:-$(nproc)}"
exec build/talvek "$@"
