#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang (AddressSanitizer and
# UndefinedBehaviorSanitizer) in build-fuzz/ and runs each over its seed
# corpus fuzz/corpus/<target>/ for TALVEK_FUZZ_SECONDS seconds (default 30),
# the targets side by side. New inputs go to build-fuzz/corpus/<target>/, a
# failing input to build-fuzz/findings/; the committed corpus is only read.
# TALVEK_FUZZ_SECONDS=0 leaves the fuzzing out. Non-zero when a target finds
# a crash, a hang, a leak or a sanitizer report.
# The month target plays on what the save loader accepts: its seeds are the
# save loader's.
# Usage: scripts/fuzz.sh [TARGET ...]   (save_record, month, picture, input_script)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${TALVEK_FUZZ_SECONDS:-30}
# 0 leaves the fuzzing out (libFuzzer itself would take it as "no limit").
if [[ ! "$seconds" =~ ^[0-9]+$ ]]; then
  echo "TALVEK_FUZZ_SECONDS must be a whole number of seconds, not \"$seconds\"" >&2
  exit 2
fi
if [[ "$seconds" -eq 0 ]]; then
  echo "fuzz: left out (TALVEK_FUZZ_SECONDS=0)"
  exit 0
fi
targets=("$@")
[[ ${#targets[@]} -eq 0 ]] && targets=(save_record month picture input_script)
werror=OFF
[[ -n "${CI:-}" ]] && werror=ON

CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS="-O1" \
  -DTALVEK_FUZZ=ON -DTALVEK_TESTS=OFF -DTALVEK_WERROR="$werror" > /dev/null
# JOBS caps the build (default: every core, at most 8).
cmake --build build-fuzz -j "${JOBS:-$(( $(nproc) < 8 ? $(nproc) : 8 ))}" \
  --target "${targets[@]/#/fuzz_}"

export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1
mkdir -p build-fuzz/findings
pids=()
for target in "${targets[@]}"; do
  mkdir -p "build-fuzz/corpus/$target"
  seeds=$target
  [[ "$target" == month ]] && seeds=save_record
  # The parser reports every malformed token on standard error: kept out of
  # the log (-close_fd_mask=2), the sanitizers still report.
  build-fuzz/fuzz/fuzz_"$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -close_fd_mask=2 -print_final_stats=1 -artifact_prefix="build-fuzz/findings/$target-" \
    "build-fuzz/corpus/$target" "fuzz/corpus/$seeds" > "build-fuzz/$target.log" 2>&1 &
  pids+=($!)
done
status=0
for i in "${!targets[@]}"; do
  if wait "${pids[$i]}"; then
    echo "fuzz ${targets[$i]}: nothing found in ${seconds} s ($(grep -m1 -o 'stat::number_of_executed_units: [0-9]*' "build-fuzz/${targets[$i]}.log" | grep -o '[0-9]*$') runs)"
  else
    echo "fuzz ${targets[$i]}: FAILED, see build-fuzz/${targets[$i]}.log and build-fuzz/findings/" >&2
    tail -n 40 "build-fuzz/${targets[$i]}.log" >&2
    status=1
  fi
done
exit "$status"
