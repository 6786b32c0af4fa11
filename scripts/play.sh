#!/usr/bin/env bash
# Sets up, builds (Release) and starts Talvek in a window.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DTALVEK_TESTS=OFF > /dev/null
cmake --build build -j "$(nproc)"
exec build/talvek "$@"
