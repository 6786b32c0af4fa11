#!/usr/bin/env bash
# CPU time and peak memory of whole games, headless, each against one year of
# the same game. The games are played once by reading the trace, which writes
# their inputs as scripts; the scripts are then replayed, without a trace and
# with one to /dev/null, so that only the game processes are measured:
#   - the player bot (tests/bot/bot.py), one player, random legal inputs on
#     every screen, to the end of the game (takes a few minutes);
#   - bench/drive_game.py, one player who only ends turns, to the end;
#   - bench/drive_game.py, four players who only end turns: no computer
#     estate can end the game early, so it runs to December 2059.
# The CPU time is that of every process of a game added up, measured by
# bench/cpu_time.py: perf stat's task clock when perf can count here, else
# the kernel's user + system time in microseconds. Each figure is RUNS
# replays (default 5), printed as minimum, median and maximum; each replay
# starts with empty saves and automatic saves in the work directory (under
# TMPDIR, whose file system the header names: the automatic save is flushed
# to the disk every month). The peak memory is that of one more replay, the
# largest process, from GNU time.
# Usage: RUNS=N bench/whole_game.sh [build dir [seed]]
set -euo pipefail
cd "$(dirname "$0")/.."
# The build directory as an absolute path: the pictures are linked from it.
build=$(cd "${1:-build}" && pwd)
seed=${2:-5}
runs=${RUNS:-5}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A game directory of its own for the saves the bot makes; the pictures are
# the build's.
mkdir "$work/TALVEK"
# The games' automatic saves stay out of the player's.
export XDG_DATA_HOME="$work/data"
for dir in "$build"/TALVEK/*/; do ln -s "$dir" "$work/TALVEK/"; done

# replay LABEL SCRIPT...: the scripts are played one after the other in the
# same game directory (the bot restarts the game to load a saved one).
replay() {
  local label=$1
  shift
  for trace in "" "--trace"; do
    # shellcheck disable=SC2086
    python3 bench/cpu_time.py --binary "$build/talvek" --pictures "$build/TALVEK" --work "$work" \
      --seed "$seed" --runs "$runs" --label "$label" $trace "$@"
  done
  rm -f "$work"/TALVEK/*.TVK
  local peak=0
  for script in "$@"; do
    /usr/bin/time -f "%M" -o "$work/time" "$build/talvek" --headless --seed "$seed" \
      --game-dir "$work/TALVEK" --input "$script" > /dev/null 2> "$work/errors"
    local m
    m=$(tail -n 1 "$work/time")
    ((m > peak)) && peak=$m
  done
  printf '%-44s peak %s KB\n' "$label" "$peak"
}

# bot MONTHS NAME: one bot game (0 months: to its end); its scripts, one per
# game process, become NAME-1.txt, NAME-2.txt, ...
bot() {
  rm -rf "$work/bot"
  python3 tests/bot/bot.py --binary "$build/talvek" --seed "$seed" --players 1 --months "$1" \
    --keep-scripts --report-dir "$work/bot" | grep "^seed"
  local n=0
  for script in $(ls "$work"/bot/*.txt | sort -V); do
    mv "$script" "$work/$2-$((++n)).txt"
  done
}

echo "$build/talvek, seed $seed, $runs replays a figure; the work directory's file system:" \
  "$(df -T "$work" | awk 'NR == 2 { print $2 }')"
printf '%-44s %-8s %-10s %7s %7s %7s\n' "game" "" "counted" "min" "median" "max"
if [[ -f tests/bot/bot.py ]]; then
  bot 12 bot-year
  bot 0 bot-whole
  replay "bot, 1 player, one year" $(ls "$work"/bot-year-*.txt | sort -V)
  replay "bot, 1 player, whole game" $(ls "$work"/bot-whole-*.txt | sort -V)
fi
for players in 1 4; do
  python3 bench/drive_game.py --binary "$build/talvek" --seed "$seed" --players $players \
    --months 12 "$work/year.txt"
  python3 bench/drive_game.py --binary "$build/talvek" --seed "$seed" --players $players \
    "$work/whole.txt"
  replay "ending turns, $players player(s), one year" "$work/year.txt"
  replay "ending turns, $players player(s), whole game" "$work/whole.txt"
done
