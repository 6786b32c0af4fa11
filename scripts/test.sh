#!/usr/bin/env bash
# Sets up, builds and runs every test: once in the normal build and once in
# an AddressSanitizer + UndefinedBehaviorSanitizer build. Non-zero on failure.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh --test
# JOBS caps the build and the tests run at a time (default: every core).
jobs=${JOBS:-$(nproc)}
werror=OFF
[[ -n "${CI:-}" ]] && werror=ON

run_suite() {
  local dir=$1
  shift
  cmake -S . -B "$dir" -DTALVEK_WERROR="$werror" "$@" > /dev/null
  cmake --build "$dir" -j "$jobs"
  ctest --test-dir "$dir" --output-on-failure -j "$jobs"
}

# The sources keep one format.
git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror

run_suite build -DCMAKE_BUILD_TYPE=Release -DTALVEK_TESTS=ON
(
  export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1
  export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp"
  run_suite build-sanitize -DCMAKE_BUILD_TYPE=Debug -DTALVEK_SANITIZE=ON -DTALVEK_TESTS=ON
)

# The README's soak command, briefly: one game of one year.
scripts/soak.sh 1 1 --months 12

# The README's server for the browser build, briefly: started on a free port,
# the page and the game fetched from it, stopped.
check_web_server() {
  local port server status=0
  port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
  scripts/serve-web.sh "$port" > /dev/null 2>&1 &
  server=$!
  python3 - "$port" << 'END' || status=$?
import sys, time, urllib.request
base = f"http://127.0.0.1:{sys.argv[1]}/"
deadline = time.time() + 60
while True:
    try:
        page = urllib.request.urlopen(base, timeout=10).read()
        break
    except OSError:
        if time.time() > deadline:
            sys.exit(f"scripts/serve-web.sh: nothing answers on {base}")
        time.sleep(0.2)
game = urllib.request.urlopen(base + "talvek.wasm", timeout=30).read()
if b"page.js" not in page or not game.startswith(b"\0asm"):
    sys.exit(f"scripts/serve-web.sh: {base} does not serve the browser build")
print(f"ok   scripts/serve-web.sh: {base} serves the page and the game")
END
  kill "$server"
  wait "$server" 2> /dev/null || true
  return "$status"
}

# The browser build, played in headless Chromium against the native game.
# TALVEK_SKIP_WEB=1 leaves it out (a machine without the browser packages).
if [[ -z "${TALVEK_SKIP_WEB:-}" ]]; then
  scripts/build-web.sh
  python3 tests/web/browser_test.py build build-web
  check_web_server
fi

# The loaders under libFuzzer, each for TALVEK_FUZZ_SECONDS (default 30).
bash scripts/fuzz.sh
