#!/usr/bin/env bash
# Runs the browser tests (browser_test.mjs) with node's test runner, or skips them, saying why in
# one line, where Debian's Chromium cannot start.
#   run_browser_test.sh WEB_DIR REFERENCE_TOOL GAME_DIR
set -u
export VOIDFALL_WEB_DIR=${1:?usage: run_browser_test.sh WEB_DIR REFERENCE_TOOL GAME_DIR}
export VOIDFALL_REFERENCE_TOOL=${2:?} VOIDFALL_GAME_DIR=${3:?}
export VOIDFALL_CHROMIUM=${VOIDFALL_CHROMIUM:-/usr/bin/chromium}
if ! output=$(timeout 60 "$VOIDFALL_CHROMIUM" --headless --no-sandbox --disable-gpu \
    --dump-dom about:blank 2>&1); then
  echo "SKIPPED: Chromium cannot start here, so the game is not played in a browser: $(tail -n 1 <<<"$output")"
  exit 77
fi
exec node --test --test-reporter=tap "$(dirname "${BASH_SOURCE[0]}")/browser_test.mjs"
