#!/usr/bin/env bash
# Installs what is missing, builds, and plays the game: in a window when a
# display is available, else headless, printing its log.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" -DZEMBRA_TESTS=OFF -DZEMBRA_BENCH=OFF
build="${BUILD_DIR:-$root/build}"
if [ $# -eq 0 ]; then set -- play; fi
exec "$build/app/eater" "$@"
