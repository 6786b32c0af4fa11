#!/usr/bin/env bash
# Writes the golden traces anew: every tests/golden/NAME.input is played
# headless by the game of the build directory (default build/), with the
# options its first line names ("# options: --seed N"), and what it draws is
# stored as tests/golden/NAME.trace. Look at the diff before committing it.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
[[ -f "$build/CMakeCache.txt" ]] || cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release > /dev/null
cmake --build "$build" -j 8 --target talvek talvek_pictures > /dev/null
for input in tests/golden/*.input; do
  trace=${input%.input}.trace
  read -r -a options < <(sed -n '1s/^# options: //p' "$input")
  code=0
  "$build/talvek" --headless --game-dir "$build/TALVEK" --input "$input" --trace "$trace" \
    "${options[@]}" > /dev/null || code=$?
  if ((code != 0)); then
    echo "$input: the game ended with exit code $code (3: the keys ran out); fix the keys" >&2
    exit 1
  fi
  echo "$trace: $(wc -l < "$trace") lines"
done
git --no-pager diff --stat -- tests/golden
