#!/usr/bin/env bash
# Installs what a fresh Debian machine lacks to build, run and test Talvek.
# As root it installs through apt-get; otherwise it prints the line to run.
# Usage: scripts/setup.sh [--test] [--web] [--docs]   (--test adds the test
# dependencies, --web the browser build and its browser test, --docs the PNG
# optimiser for the README's screenshots)
set -euo pipefail

packages=(cmake g++ make pkg-config libsdl2-dev libpng-dev librsvg2-bin)
commands=(cmake g++ make pkg-config rsvg-convert)
for option in "$@"; do
  case "$option" in
    --test)
      packages+=(googletest libgtest-dev netpbm clang-format python3)
      # The window tests: a virtual display, X key events, the window's title
      # (xprop), and a desktop's way of checking and starting the desktop entry
      # (desktop-file-validate, gio).
      packages+=(xvfb xauth xdotool x11-utils libglib2.0-bin desktop-file-utils)
      # A window test presses the close button as a window manager does.
      packages+=(libx11-dev)
      # The Debian package: its dependencies computed (dpkg-shlibdeps), then
      # judged by lintian and appstreamcli.
      packages+=(dpkg-dev file lintian appstream)
      # The fuzz targets (clang with libFuzzer's runtime).
      packages+=(clang libclang-rt-14-dev)
      commands+=(ilbmtoppm clang++ lintian appstreamcli)
      ;;
    --web)
      packages+=(emscripten node-acorn chromium chromium-driver python3)
      # The page's files precompressed at build time (gzip and brotli).
      packages+=(gzip brotli)
      ;;
    --docs)
      packages+=(optipng)
      ;;
  esac
done

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
    missing+=("$package")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

if [[ $(id -u) -eq 0 ]]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "Missing packages. Run as root:" >&2
  echo "  apt-get install -y ${missing[*]}" >&2
  exit 1
fi
