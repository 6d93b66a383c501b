#!/usr/bin/env bash
# Installs what is missing, builds, and runs the game headless, printing its log.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" -DZEMBRA_TESTS=OFF -DZEMBRA_BENCH=OFF
build="${BUILD_DIR:-$root/build}"
if [ $# -eq 0 ]; then set -- run --headless --build-index 0; fi
exec "$build/app/eater" "$@"
