#!/usr/bin/env bash
# Writes the golden traces anew: every tests/golden/NAME.input is played
# headless by the game of the build directory (default build/), with the
# options its first line names ("# options: --seed N"), and what it draws is
# stored as tests/golden/NAME.trace; the state of every save and load it
# makes, as tests/golden/NAME.dump. Each game runs as the golden test runs
# it: in a game directory of its own with the saves its second line names
# ("# saves: SPIEL4.TVK", from tests/golden/saves) at a fixed file time, the
# directory named relative to the run. Look at the diff before committing it.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=${1:-build}
[[ -f "$build/CMakeCache.txt" ]] || cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release > /dev/null
# JOBS caps the build (default: every core).
cmake --build "$build" -j "${JOBS:-$(nproc)}" --target talvek talvek_pictures > /dev/null
build=$(cd "$build" && pwd)
for input in tests/golden/*.input; do
  name=$(basename "$input" .input)
  trace=tests/golden/$name.trace
  dump=tests/golden/$name.dump
  run=$build/golden/$name
  rm -rf "$run"
  mkdir -p "$run/TALVEK"
  ln -s "$build/TALVEK/EGAVGA" "$run/TALVEK/EGAVGA"
  ln -s "$build/TALVEK/HERCULES" "$run/TALVEK/HERCULES"
  saves=()
  read -r -a saves < <(sed -n '2s/^# saves: //p' "$input") || true
  for save in "${saves[@]}"; do
    cp -r "tests/golden/saves/$save" "$run/TALVEK/$save"
    touch -d '2026-01-01 12:00 UTC' "$run/TALVEK/$save"
  done
  read -r -a options < <(sed -n '1s/^# options: //p' "$input")
  code=0
  (cd "$run" && env -u XDG_DATA_HOME HOME="$run/home" TZ=UTC TALVEK_STATE_DUMP="$run/$name.dump" "$build/talvek" --headless \
    --game-dir TALVEK --input "$root/$input" --trace "$root/$trace" "${options[@]}" > /dev/null) ||
    code=$?
  if ((code != 0)); then
    echo "$input: the game ended with exit code $code (3: the keys ran out); fix the keys" >&2
    exit 1
  fi
  if [[ -f "$run/$name.dump" ]]; then
    cp "$run/$name.dump" "$dump"
  else
    rm -f "$dump"
  fi
  echo "$trace: $(wc -l < "$trace") lines${saves:+, loads ${saves[*]}}$([[ -f $dump ]] && echo ", $(wc -l < "$dump") states in $dump")"
done
git --no-pager diff --stat -- tests/golden
