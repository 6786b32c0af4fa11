#!/usr/bin/env bash
# Makes the README's screenshots anew: plays the fixed-seed game scripts in
# docs/screenshots/ headless with --shots and copies the shot of each chosen
# screen to docs/screenshots/NAME.png. A screen is found in the trace: the
# first wait after a text that starts with the given words (or the Nth one).
# The PNGs are squeezed with optipng when scripts/setup.sh --docs installed it.
# Usage: scripts/screenshots.sh [build dir]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
out=docs/screenshots
scripts/setup.sh --docs || true
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

play() {
  local name=$1
  local seed
  seed=$(sed -n 's/^# options: --seed \([0-9]*\)$/\1/p' "$out/$name.input")
  # The automatic saves of these games stay out of the player's.
  XDG_DATA_HOME="$work/data" "$build/talvek" --headless --seed "$seed" --game-dir "$build/TALVEK" --input "$out/$name.input" \
    --trace "$work/$name.trace" --shots "$work/$name" > /dev/null
}

# shot GAME TEXT OCCURRENCE NAME
shot() {
  local wait
  wait=$(awk -v text="\"$2" -v nth="$3" '
    /^wait$/ { ++waits; if (seen) { print waits; exit } }
    /^text / { if (index(substr($0, index($0, "\"")), text) == 1 && ++count == nth) seen = 1 }
  ' "$work/$1.trace")
  if [[ -z $wait ]]; then
    echo "screenshots: no screen with \"$2\" (number $3) in $1.input" >&2
    exit 1
  fi
  cp "$work/$1/$(printf %05d "$wait").png" "$out/$4.png"
  if command -v optipng > /dev/null; then optipng -quiet -o5 "$out/$4.png"; fi
  echo "$out/$4.png: wait $wait of $1.input, $(stat -c %s "$out/$4.png") bytes"
}

play tour
play years
shot tour "Hauptmenü:" 1 main-menu
shot tour "Weinbergzustand in % :" 2 vineyard
shot tour "Landeshauptstadt von " 1 town
shot tour "Ihr Kapital       :" 1 bank
shot tour "Nr.  Rebe " 1 cellar-book
shot tour "Monatliche Ein/Ausgabenverteilung" 1 statistics
shot years "Ihre Bilanz für das Jahr " 1 yearly-accounts
shot years "Die Ergebnisse : " 1 competition
