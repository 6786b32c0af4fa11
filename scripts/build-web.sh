#!/usr/bin/env bash
# Builds the browser version of Talvek into build-web/site/ (the page, the
# program and its data, the app manifest, icons and service worker, with gzip
# and brotli copies), after the native build that makes the picture files it
# packs.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh --web
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release > /dev/null
# JOBS caps the builds (default: every core).
jobs=${JOBS:-$(nproc)}
cmake --build build -j "$jobs" --target talvek_pictures
# Debian's emscripten finds its JavaScript modules (acorn) where Debian puts
# them, whichever node runs it.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release \
  -DTALVEK_PICTURES_DIR="$PWD/build/TALVEK" > /dev/null
cmake --build build-web -j "$jobs"
