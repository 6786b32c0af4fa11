#!/usr/bin/env bash
# Idle CPU of the windowed game waiting at the main menu for 10 s, and the
# peak memory of a headless and a windowed run. Needs Xvfb (DISPLAY is set up
# here) and GNU time.
set -euo pipefail
cd "$(dirname "$0")/.."
script=$(mktemp)
echo 'F10 ENTER ENTER ENTER ENTER ENTER "herr" ENTER "otto" ENTER ENTER ENTER ENTER ENTER' > "$script"
Xvfb :77 -screen 0 1920x1080x24 > /dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb; rm -f "$script"' EXIT
sleep 1

DISPLAY=:77 build/talvek --input "$script" > /dev/null 2>&1 &
game=$!
sleep 2
before=$(awk '{print $14 + $15}' /proc/$game/stat)
sleep 10
after=$(awk '{print $14 + $15}' /proc/$game/stat)
kill $game
echo "idle at the main menu: $((after - before)) CPU ticks in 10 s ($(getconf CLK_TCK) ticks a second)"

memory=$(mktemp)
/usr/bin/time -o "$memory" -f "headless peak memory: %M KB" \
  build/talvek --headless --input tests/scripts/two_players.txt > /dev/null
cat "$memory"
DISPLAY=:77 /usr/bin/time -o "$memory" -f "window peak memory: %M KB" \
  timeout -s INT 4 build/talvek --input "$script" > /dev/null 2>&1 || true
cat "$memory"
rm -f "$memory"
