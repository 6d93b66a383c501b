#!/usr/bin/env bash
# The game in a browser. Installs what is missing, builds the libraries
# emscripten lacks (cached in build-web/deps), builds the browser build into
# build-web/, and serves it with the stand-in backend, which answers the SDK
# on the same origin:
#
#   ./scripts/web.sh              build, then serve at http://127.0.0.1:$PORT/ (8080) until Ctrl-C
#   ./scripts/web.sh --build      build only
#   ./scripts/web.sh --test       build, then run the browser test in headless chromium
#
# The programs that run on the host (the stand-in backend, the asset
# generators) come from the native build in build/ (or $BUILD_DIR).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
web="${WEB_BUILD_DIR:-$root/build-web}"
native="${BUILD_DIR:-$root/build}"
port="${PORT:-8080}"
mode=serve
case "${1:-}" in
  "") ;;
  --build) mode=build ;;
  --test) mode=test ;;
  *) echo "usage: $0 [--build|--test]" >&2; exit 2 ;;
esac

"$root/scripts/install-deps.sh" --web
# Debian's emscripten runs its tools on node with Debian's node modules.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"

echo "web: host programs (native build in $native)"
# The test compares the page's pictures with the desktop window's (eater play --steps).
host_targets="zembra-backend generated_assets generated_scenes"
[ "$mode" = test ] && host_targets="$host_targets eater"
BUILD_DIR="$native" BUILD_TARGETS="$host_targets" \
  "$root/scripts/build.sh" -DZEMBRA_SANITIZE=OFF -DZEMBRA_FUZZ=OFF >/dev/null

echo "web: libraries for emscripten"
"$root/scripts/web-deps.sh" "$web/deps"
prefix="$web/deps/prefix"

echo "web: the browser build"
launcher=()
if command -v ccache >/dev/null 2>&1; then
  export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$(dirname "$root")}" CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
# Only the libraries built for emscripten are found, never the host's: also
# when the build step configures again by itself.
export PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig" PKG_CONFIG_PATH=""
emcmake cmake -S "$root" -B "$web/project" -G Ninja \
  -DCMAKE_BUILD_TYPE=Release "${launcher[@]}" \
  -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
  -DOPENSSL_ROOT_DIR="$prefix" -DOPENSSL_USE_STATIC_LIBS=ON \
  -DZEMBRA_WERROR=OFF -DZEMBRA_WEB_GENERATED_ASSETS="$native/generated-assets" >/dev/null
# Only the page's program: the play library and the rest are the desktop's.
cmake --build "$web/project" --parallel "${BUILD_JOBS:-$(nproc)}" --target eater_web
site="$web/project/web"

backend="$native/tools/backend/zembra-backend"
case "$mode" in
  build)
    echo "web: built $site"
    ;;
  serve)
    mkdir -p "$web/backend-data"
    echo "web: playing at http://127.0.0.1:$port/ (Ctrl-C ends)"
    exec "$backend" --data "$web/backend-data" --port "$port" --files "$site"
    ;;
  test)
    kit="$web/testkit"
    mkdir -p "$kit"
    if ! cmp -s "$root/tests/web/package-lock.json" "$kit/package-lock.json" 2>/dev/null ||
       [ ! -d "$kit/node_modules/puppeteer-core" ]; then
      cp "$root/tests/web/package.json" "$root/tests/web/package-lock.json" "$kit/"
      (cd "$kit" && npm ci --no-audit --no-fund --loglevel=error)
    fi
    data="$(mktemp -d)"
    trap 'kill "$server" 2>/dev/null || true; rm -rf "$data"' EXIT
    # Port 0: the backend picks a free one and prints it first.
    coproc BACKEND { exec "$backend" --data "$data" --port 0 --files "$site" --quiet; }
    server=$BACKEND_PID
    read -r bound <&"${BACKEND[0]}"
    NODE_PATH="$kit/node_modules" node "$root/tests/web/browser_test.cjs" "http://127.0.0.1:$bound/" "$site" \
      "$native/app/eater"
    ;;
esac
