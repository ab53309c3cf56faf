#!/usr/bin/env bash
# package_test.sh CPACK BUILD_DIR VERSION: builds the .deb from BUILD_DIR into a temporary folder
# and checks it as Debian and a player meet it: its name and control fields, the dependencies
# worked out from the programs' libraries, lintian's verdict, and the game unpacked with
# `dpkg-deb -x` into a temporary root (never installed on this machine) starting through each
# launcher. Needs Debian's dpkg tools; without them it checks nothing and says so.
source "$(dirname "${BASH_SOURCE[0]}")/launcher_checks.bash"

cpack=$1
build=$2
version=$3

if ! command -v dpkg-deb >/dev/null || ! command -v dpkg-shlibdeps >/dev/null; then
  echo "dpkg-deb or dpkg-shlibdeps (dpkg-dev) is not installed: the package is not built"
  finish_checks
fi

if ! "$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$work/package" \
  >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log"
  fail "cpack -G DEB failed"
  finish_checks
fi
deb=$work/package/voidfall_${version}_$(dpkg --print-architecture).deb
if [[ ! -f $deb ]]; then
  ls "$work/package"
  fail "no package $deb"
  finish_checks
fi

field() { dpkg-deb --field "$deb" "$1"; }
expect_eq "Package" voidfall "$(field Package)"
expect_eq "Version" "$version" "$(field Version)"
expect_eq "Section" games "$(field Section)"
depends=$(field Depends)
# The package names alone, between spaces.
depends_names=" $(sed -E 's/ \([^)]*\)//g; s/[,|]/ /g' <<<"$depends") "
for library in libsdl-image1.2 libsdl-mixer1.2 libsdl-ttf2.0-0 libc6; do
  [[ $depends_names == *" $library "* ]] || fail "Depends does not name $library: $depends"
done
# SDL 1.2 itself is Debian's default library, the classic one, as the companion libraries ask for
# it anyway; the game runs on it and on the compatibility layer on SDL 2 alike, which a player
# chooses by installing libsdl1.2-compat-shim. A change here is a decision, not an accident.
[[ ", $depends, " == *", libsdl1.2debian (>= 1.2.15), "* ]] ||
  fail "Depends does not ask for Debian's default SDL 1.2, libsdl1.2debian (>= 1.2.15): $depends"

if command -v lintian >/dev/null; then
  lintian --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1 ||
    fail "lintian: $(grep -v "^running with root privileges" "$work/lintian.log")"
else
  echo "lintian is not installed: the package is not checked by it"
fi

root="$work/unpacked root"
dpkg-deb --extract "$deb" "$root"
expect_every_launcher_plays "$root/usr"
for doc in copyright changelog.gz; do
  [[ -f $root/usr/share/doc/voidfall/$doc ]] || fail "no /usr/share/doc/voidfall/$doc"
done

finish_checks
