#!/usr/bin/env bash
# Sets up, builds and runs every test: once in the normal build and once in
# an AddressSanitizer + UndefinedBehaviorSanitizer build. Non-zero on failure.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh --test
jobs=$(nproc)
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

# The browser build, played in headless Chromium against the native game.
# TALVEK_SKIP_WEB=1 leaves it out (a machine without the browser packages).
if [[ -z "${TALVEK_SKIP_WEB:-}" ]]; then
  scripts/build-web.sh
  python3 tests/web/browser_test.py build build-web
fi

# The loaders under libFuzzer, each for TALVEK_FUZZ_SECONDS (default 30).
bash scripts/fuzz.sh
