#!/usr/bin/env bash
# The game in a browser. Builds the data generator natively and the data with it, then the four
# programs with Debian's emscripten, and writes build-web/: index.html, which lists the programs
# with the controls, a page per program (voidfall.html and so on) with its manifest, the game's
# icons, and the service worker that keeps the game for play offline. With "serve", then serves
# build-web/ on 127.0.0.1 and prints the address to open.
#   bash tools/web.sh                builds
#   bash tools/web.sh serve [PORT]   builds, then serves (port 8023 by default) until Ctrl-C
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

WEB_DIR=$VOIDFALL_ROOT/build-web
# Builds are given two jobs: the machines this is built on are shared.
JOBS=2

voidfall_install_packages "${VOIDFALL_PLAY_PACKAGES[@]}"
voidfall_install_web_packages

# The data generator is a native program: a native build of its own, without the tests, makes only
# the data and the icons. The pages preload the data from that build's game folder.
voidfall_configure "$WEB_DIR/.native" -DVOIDFALL_TESTS=OFF
cmake --build "$WEB_DIR/.native" --target voidfall_data voidfall_install_files -j "$JOBS"

# emcc's link step runs Debian's acorn through node, and a node that is not Debian's (from
# nodesource, say) does not look in Debian's folder of node modules.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
emcmake cmake -S "$VOIDFALL_ROOT" -B "$WEB_DIR/.emscripten" -DCMAKE_BUILD_TYPE=Release \
  -DVOIDFALL_WEB_DATA="$WEB_DIR/.native/game" -DVOIDFALL_WEB_ICONS="$WEB_DIR/.native/packaging/icons" \
  -DVOIDFALL_WEB_PAGES="$WEB_DIR" >/dev/null
cmake --build "$WEB_DIR/.emscripten" -j "$JOBS"

# The worker that keeps the game for play offline, given the files every page shares and, as its
# version, a digest of all the pages' files: a build that changes any of them changes the worker,
# which the browser then fetches on the next visit (web/service_worker.js).
(
  cd "$WEB_DIR"
  shared=$(ls index.html page.js touch.js ./*.webmanifest icons/*.png | sed 's|^\./||')
  version=$(ls ./*.html ./*.js ./*.wasm ./*.data ./*.webmanifest icons/*.png | grep -v service_worker.js |
            xargs cat | sha256sum | cut -c1-16)
  sed -e "s|@VOIDFALL_WEB_VERSION@|$version|" \
      -e "s|'@VOIDFALL_WEB_SHARED@'|$(printf "'%s', " $shared | sed 's/, $//')|" \
      "$VOIDFALL_ROOT/web/service_worker.js" > service_worker.js
)
echo "The pages are in $WEB_DIR; serve them with: bash tools/web.sh serve"

# What the web tests and the web benchmark drive Debian's Chromium with, from the npm registry
# into the build folder; never a browser of its own (puppeteer-core downloads none).
NODE_DIR=$WEB_DIR/.node
if ! cmp -s "$VOIDFALL_ROOT/web/package.json" "$NODE_DIR/package.json" ||
   [ ! -d "$NODE_DIR/node_modules/puppeteer-core" ]; then
  voidfall_install_npm
  mkdir -p "$NODE_DIR"
  cp "$VOIDFALL_ROOT/web/package.json" "$NODE_DIR/package.json"
  (cd "$NODE_DIR" && npm install --no-audit --no-fund --loglevel=error)
fi

if [ "${1:-}" = serve ]; then
  exec node "$VOIDFALL_ROOT/web/serve.mjs" "$WEB_DIR" "${2:-8023}"
fi
