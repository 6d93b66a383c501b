#!/usr/bin/env bash
# Installs what is missing, builds, and plays the game: in a window when a
# display is available, else headless with the playthrough bot.
# ZEMBRA_CONFIGURE_ONLY=1 stops after configuring (the scripts' own test uses it).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
# Every option the game's build needs is stated each time: build/ is shared with
# test.sh, and CMake keeps whatever was set last.
"$root/scripts/build.sh" -DZEMBRA_TESTS=OFF -DZEMBRA_BENCH=OFF -DZEMBRA_SANITIZE=OFF -DZEMBRA_FUZZ=OFF
build="${BUILD_DIR:-$root/build}"
if [ $# -eq 0 ]; then set -- play; fi
if [ "${ZEMBRA_CONFIGURE_ONLY:-0}" = "1" ]; then
  echo "play.sh: configured $build; would run: $build/app/eater $*"
  exit 0
fi
exec "$build/app/eater" "$@"
