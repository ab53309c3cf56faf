#!/usr/bin/env bash
# Builds everything twice, plainly and with AddressSanitizer and UndefinedBehaviorSanitizer, and
# runs the whole test suite in both builds. The tests run headless (SDL's dummy drivers).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

voidfall_install_packages "${VOIDFALL_PLAY_PACKAGES[@]}" "${VOIDFALL_TEST_PACKAGES[@]}"
voidfall_install_web_packages
voidfall_install_npm
# The tests are asked for by name: the play command may have configured build/ without them.
voidfall_build "$VOIDFALL_ROOT/build" -DVOIDFALL_TESTS=ON
voidfall_build "$VOIDFALL_ROOT/build-sanitize" -DVOIDFALL_TESTS=ON -DVOIDFALL_SANITIZE=ON

status=0
for build_dir in build build-sanitize; do
  echo "== tests in $build_dir"
  ctest --test-dir "$VOIDFALL_ROOT/$build_dir" -j "$(nproc)" --output-on-failure || status=1
done
exit $status
