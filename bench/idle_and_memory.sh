#!/usr/bin/env bash
# Idle CPU of the windowed game waiting at the main menu, with and without
# sound, the number of its threads and the lines it wrote to the terminal;
# and the peak memory of a headless and a windowed run. Needs Xvfb (a virtual
# display is started here) and GNU time.
# Usage: bench/idle_and_memory.sh [SECONDS [OPTION...]]   (idle time measured,
# default 10; options go to the game)
set -euo pipefail
cd "$(dirname "$0")/.."
# The measurements run on a virtual display of their own, started once it
# answers and ended after.
if [[ -z "${TALVEK_BENCH_DISPLAY:-}" ]]; then
  TALVEK_BENCH_DISPLAY=1 exec sh tests/virtual_display.sh 1920x1080 bash "$0" "$@"
fi
seconds=${1:-10}
shift $(($# > 0 ? 1 : 0))
script=$(mktemp)
errors=$(mktemp)
echo 'F10 ENTER ENTER ENTER ENTER ENTER "herr" ENTER "otto" ENTER ENTER ENTER ENTER ENTER' > "$script"
# The games' automatic saves stay out of the player's.
data=$(mktemp -d)
export XDG_DATA_HOME=$data
trap 'rm -rf "$script" "$errors" "$data"' EXIT

# User and system ticks of the whole process (all threads) from /proc, and
# how often its threads were switched in (each wake-up is one).
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
wakeups() { cat /proc/"$1"/task/*/status | awk '/ctxt_switches/ {n += $2} END {print n}'; }

idle() {
  local label=$1
  shift
  build/talvek --game-dir build/TALVEK --input "$script" "$@" > /dev/null 2> "$errors" &
  local game=$!
  sleep 2
  local before after threads woken
  before=$(ticks $game)
  woken=$(wakeups $game)
  sleep "$seconds"
  after=$(ticks $game)
  woken=$(($(wakeups $game) - woken))
  threads=$(ls "/proc/$game/task" | wc -l)
  kill $game
  wait $game 2> /dev/null || true
  echo "$label: $((after - before)) CPU ticks in $seconds s ($(getconf CLK_TCK) a second)," \
    "$woken thread wake-ups, $threads threads, $(wc -l < "$errors") lines on stderr"
}
idle "idle at the main menu" "$@"
idle "idle at the main menu, --mute" --mute "$@"

memory=$(mktemp)
/usr/bin/time -o "$memory" -f "headless peak memory: %M KB" \
  build/talvek --headless --game-dir build/TALVEK --input tests/scripts/two_players.txt > /dev/null
cat "$memory"
/usr/bin/time -o "$memory" -f "window peak memory: %M KB" \
  timeout -s INT 4 build/talvek --game-dir build/TALVEK --input "$script" > /dev/null 2>&1 || true
cat "$memory"
rm -f "$memory"
