#!/usr/bin/env bash
# Installs what is missing, builds, and runs the game headless, printing its log.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" -DZEMBRA_TESTS=OFF -DZEMBRA_BENCH=OFF
build="${BUILD_DIR:-$root/build}"
exec "$build/app/eater" "${@:-run}"
