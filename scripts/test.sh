#!/usr/bin/env bash
# Installs what is missing, builds everything, and runs the whole test suite.
# SANITIZE=1 builds with address and undefined-behaviour sanitizers into build-sanitize/.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
if [ "${SANITIZE:-0}" = "1" ]; then
  export BUILD_DIR="${BUILD_DIR:-$root/build-sanitize}"
  "$root/scripts/build.sh" -DZEMBRA_SANITIZE=ON -DZEMBRA_BENCH=OFF
else
  "$root/scripts/build.sh" -DZEMBRA_SANITIZE=OFF
fi
build="${BUILD_DIR:-$root/build}"
ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)" --timeout 300
