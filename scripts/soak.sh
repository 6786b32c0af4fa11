#!/usr/bin/env bash
# Plays whole games with the player bot: every seed from 1 to SEEDS (default
# 50) from January 1975 to the end of the game, one to four players by the
# seed, JOBS games at a time (default 4), in the Release build. A failing game
# leaves its replayable input script in bot-reports/. Non-zero on a failure.
#   scripts/soak.sh [SEEDS] [JOBS] [more bot options, e.g. --players 4]
set -euo pipefail
cd "$(dirname "$0")/.."
seeds=${1:-50}
jobs=${2:-4}
shift $(($# > 2 ? 2 : $#))
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release > /dev/null
cmake --build build -j "$jobs" --target talvek
exec python3 tests/bot/bot.py --binary build/talvek --seeds "1-$seeds" --jobs "$jobs" \
  --report-dir bot-reports "$@"
