#!/usr/bin/env bash
# The Debian package: made with cpack from the build, installed with dpkg
# into a scratch root, started there from the PATH, and judged by lintian,
# appstreamcli and desktop-file-validate as a distribution would judge it.
# Usage: tests/package_test.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

version=$("$build/talvek" --version | sed -n 's/^Talvek //p')
deb="$work/out/talvek_${version}_$(dpkg --print-architecture).deb"
(cd "$build" && cpack -G DEB -B "$work/out" > "$work/cpack.log" 2>&1) ||
  fail "cpack -G DEB: $(cat "$work/cpack.log")"
[[ -f $deb ]] || fail "no ${deb##*/} in $(ls "$work/out")"

# What the package says of itself: a game, and the libraries of its
# binaries among its dependencies.
info=$(dpkg-deb --field "$deb" Section Depends)
grep -qx "Section: games" <<< "$info" || fail "section: $info"
for library in libsdl2 libpng16 libc6; do
  grep -q "$library" <<< "$info" || fail "Depends lacks $library: $info"
done

# Installed into an empty root of its own: the program in games/, found on
# the PATH, with its pictures and its window module where it looks for them.
root="$work/root"
mkdir -p "$root/var/lib/dpkg/updates" "$root/var/lib/dpkg/info"
touch "$root/var/lib/dpkg/status"
dpkg --root="$root" --force-not-root --force-depends --log=/dev/null -i "$deb" > "$work/dpkg.log" 2>&1 ||
  fail "dpkg -i: $(cat "$work/dpkg.log")"
dpkg --root="$root" --force-not-root -s talvek | grep -qx "Status: install ok installed" ||
  fail "dpkg does not list talvek as installed"
for file in usr/games/talvek usr/lib/games/talvek/talvek_window.so \
  usr/share/talvek/EGAVGA/B13.BBM usr/share/talvek/HERCULES/L1.LBM \
  usr/share/man/man6/talvek.6.gz usr/share/man/de/man6/talvek.6.gz \
  usr/share/applications/talvek.desktop usr/share/icons/hicolor/scalable/apps/talvek.svg \
  usr/share/metainfo/de.talvek.Talvek.metainfo.xml usr/share/doc/talvek/copyright; do
  [[ -e "$root/$file" ]] || fail "the package lacks /$file"
done
home="$work/home"
mkdir -p "$home"
run() { (cd "$home" && env -i PATH="$root/usr/games:/usr/bin:/bin" HOME="$home" "$@"); }
started=$(run talvek --version) || fail "talvek --version from the PATH"
[[ $started == "Talvek $version" ]] || fail "talvek --version says '$started'"
# The installed game finds its own pictures: a headless start shows the
# title picture from the package's files, then its script runs out (3).
printf 'F10\n' > "$home/start.input"
status=0
run talvek --headless --seed 1 --input start.input --trace trace.txt > /dev/null 2>&1 || status=$?
[[ $status -eq 3 ]] && grep -qx "fullpicture 5" "$home/trace.txt" ||
  fail "the installed game showed no title picture (exit $status): $(tail -c 400 "$home/trace.txt")"
grep -qx "Exec=/usr/games/talvek" "$root/usr/share/applications/talvek.desktop" ||
  fail "the desktop entry does not start /usr/games/talvek"

desktop-file-validate "$root/usr/share/applications/talvek.desktop" ||
  fail "desktop-file-validate"
appstreamcli validate --no-net "$root/usr/share/metainfo/de.talvek.Talvek.metainfo.xml" ||
  fail "appstreamcli validate"
# lintian's errors and warnings fail the package; its notes do not.
status=0
report=$(lintian --fail-on error,warning "$deb" 2>&1) || status=$?
report=$(grep -v "running with root privileges" <<< "$report" || true)
[[ $status -eq 0 ]] || fail "lintian: $report"
[[ -z $report ]] || echo "lintian: $report"
echo "ok   ${deb##*/}: installs, starts from the PATH and passes lintian"
