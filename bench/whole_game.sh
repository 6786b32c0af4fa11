#!/usr/bin/env bash
# CPU time and peak memory of a whole one-player game, January 1975 to the
# end of 2059, headless, with the player only ending turns; and of one year
# for comparison. Usage: bench/whole_game.sh [build dir]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
script=$(mktemp)
trap 'rm -f "$script"' EXIT
play() {
  local months=$1
  {
    echo 'F10 ENTER ENTER ENTER ENTER ENTER "herr" ENTER "otto" ENTER ENTER ENTER ENTER'
    for ((i = 0; i < months; ++i)); do echo 'ENTER UP ENTER ENTER'; done
    echo 'ESC ESC'
  } > "$script"
  /usr/bin/time -f "$2: %U s user, %S s system, peak %M KB" \
    "$build/talvek" --headless --seed 5 --input "$script" > /dev/null
}
play 12 "one year"
play 1020 "1975-2059"
