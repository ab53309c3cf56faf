#!/usr/bin/env bash
# classic_sdl.sh DIR: lays Debian's classic SDL 1.2 library (libsdl1.2debian, the one a stock
# Debian installs with the game) out in DIR, so that the tests can run the programs on it with
# LD_LIBRARY_PATH=DIR as well as on the compatibility layer on SDL 2 that the build uses. The
# package is downloaded with `apt-get download`, which needs no root, and unpacked with
# `dpkg-deb -x`: nothing is installed. When that cannot be done it says why in one line and leaves
# DIR without the library, and the tests that need it skip.
set -u
dir=${1:?usage: classic_sdl.sh DIR}
library=libSDL-1.2.so.0
mkdir -p "$dir"
[[ -e $dir/$library ]] && exit 0

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if ! (cd "$work" && apt-get download -q libsdl1.2debian) >"$work/log" 2>&1; then
  echo "the classic SDL 1.2 library could not be downloaded (apt-get download libsdl1.2debian:" \
    "$(grep -m1 '^E:' "$work/log" || tail -n1 "$work/log"))"
  exit 0
fi
dpkg-deb -x "$work"/libsdl1.2debian_*.deb "$work/root"
found=$(find "$work/root" -name "$library" | head -n1)
missing=$(ldd "$found" | sed -n 's/^\s*\(\S*\) => not found/\1/p' | paste -sd ' ')
if [[ -z $found || -n $missing ]]; then
  echo "the classic SDL 1.2 library cannot be loaded here: ${missing:-it is not in its package}" \
    "is missing"
  exit 0
fi
cp -a "${found%/*}"/libSDL-1.2.so.0* "$dir"/
echo "the classic SDL 1.2 library is in $dir"
