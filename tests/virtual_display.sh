#!/bin/sh
# Runs a command on a virtual X display of its own and ends the display after.
# Xvfb picks a free display number itself and writes it to a file once it
# accepts connections (-displayfd), so the command starts only when the display
# answers, and virtual displays started at the same moment by other tests or
# other people cannot take each other's number. The command gets a private
# XDG_RUNTIME_DIR, so nothing of a desktop session is found or disturbed.
# Usage: tests/virtual_display.sh WIDTHxHEIGHT COMMAND [ARG...]
# Exit status: the command's; 125 if the display did not come up within
# TALVEK_DISPLAY_WAIT seconds (120), with the server's messages on stderr.
set -u
size=$1
shift
dir=$(mktemp -d "${TMPDIR:-/tmp}/talvek-display.XXXXXX") || exit 125
mkdir -m 700 "$dir/runtime"
xvfb=
child=
cleanup() {
  [ -n "$child" ] && kill "$child" 2> /dev/null
  if [ -n "$xvfb" ]; then
    kill "$xvfb" 2> /dev/null
    wait "$xvfb" 2> /dev/null
  fi
  rm -rf "$dir"
}
trap cleanup EXIT
trap 'exit 143' TERM INT HUP

Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3> "$dir/display" > "$dir/xvfb.log" 2>&1 &
xvfb=$!
deadline=$(($(date +%s) + ${TALVEK_DISPLAY_WAIT:-120}))
# The number arrives as one line once the server is ready.
until grep -q '^[0-9][0-9]*$' "$dir/display" 2> /dev/null; do
  if ! kill -0 "$xvfb" 2> /dev/null || [ "$(date +%s)" -ge "$deadline" ]; then
    echo "virtual_display.sh: no virtual display came up" >&2
    cat "$dir/xvfb.log" >&2
    exit 125
  fi
  sleep 0.1
done

unset WAYLAND_DISPLAY
# A sanitizer build's game in a window is not checked for leaks: at its exit
# the leak checker has to stop SDL's threads and the quit-signal watcher, and
# under load its tracer crashed doing so. The headless runs are checked.
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
  DISPLAY=:$(head -n 1 "$dir/display") XDG_RUNTIME_DIR=$dir/runtime "$@" &
child=$!
wait "$child"
status=$?
child=
exit $status
