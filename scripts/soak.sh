#!/usr/bin/env bash
# Plays whole games with the player bot: every seed from 1 to SEEDS (default
# 50) from January 1975 to the end of the game, one to four players by the
# seed, JOBS games at a time (default 4; keep it at 6 or below on a shared
# machine). A failing game leaves its replayable input script in
# bot-reports/. At the end the bot prints how often each part of the game was
# reached over all games and how each game ended. Non-zero on a failure.
#   scripts/soak.sh [SEEDS] [JOBS] [more bot options, e.g. --players 4]
# SOAK_LATE (default 0.3) is the share of the seeds whose game starts by
# loading one of the bot's late starts (a save raised to a high title, a high
# score, a large estate or deep debt; see LATE_STARTS in tests/bot/bot.py).
# SOAK_SANITIZE=1 plays the AddressSanitizer + UndefinedBehaviorSanitizer
# build (build-sanitize) instead of the Release build (build).
set -euo pipefail
cd "$(dirname "$0")/.."
seeds=${1:-50}
jobs=${2:-4}
shift $(($# > 2 ? 2 : $#))
if [[ -n "${SOAK_SANITIZE:-}" ]]; then
  dir=build-sanitize
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Debug -DTALVEK_SANITIZE=ON > /dev/null
  export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1
  export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp"
else
  dir=build
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release > /dev/null
fi
# JOBS caps the build (default: every core); the games at a time are the
# second argument.
cmake --build "$dir" -j "${JOBS:-$(nproc)}" --target talvek talvek_pictures
exec python3 tests/bot/bot.py --binary "$dir/talvek" --seeds "1-$seeds" --jobs "$jobs" \
  --report-dir bot-reports --late "${SOAK_LATE:-0.3}" "$@"
