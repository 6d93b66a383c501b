#!/usr/bin/env bash
# Regenerates the pictures under docs/screenshots/: the playthrough bot plays the
# first level in a window on a virtual display of its own, once on a landscape
# and once on an upright phone-shaped screen, and photographs the start panel,
# the shop, the game, the settings panel and the boss stage as it goes.
# Uses the eater of $BUILD_DIR (build/ by default), building it when missing.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
eater="$build/app/eater"
if [ ! -x "$eater" ]; then BUILD_DIR="$build" BUILD_TARGETS=eater "$root/scripts/build.sh"; fi
command -v Xvfb >/dev/null || { echo "screenshots: Xvfb is missing (scripts/install-deps.sh installs it)" >&2; exit 1; }

# A display number nobody uses; Xvfb writes it once it accepts clients.
scratch="$(mktemp -d)"
Xvfb -displayfd 3 -screen 0 2400x2400x24 -nolisten tcp 3>"$scratch/display" 2>"$scratch/xvfb.log" &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true; rm -rf "$scratch"' EXIT
for _ in $(seq 100); do [ -s "$scratch/display" ] && break; sleep 0.1; done
[ -s "$scratch/display" ] || { echo "screenshots: Xvfb did not start:" >&2; cat "$scratch/xvfb.log" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$scratch/display")"
export SDL_AUDIODRIVER=dummy

# Half a 2340x1080 phone each way: the layouts scale with the screen, the files stay small.
for shot in landscape:1170x540 portrait:540x1170; do
  name="${shot%%:*}"
  size="${shot#*:}"
  out="$root/docs/screenshots/$name"
  rm -rf "$out"
  echo "screenshots: $name ($size) into docs/screenshots/$name"
  "$eater" play --bot --levels 1 --seed 7 --window "$size" --screenshots "$out" --data-dir "$scratch/$name" \
    >"$scratch/$name.log" 2>&1 || { cat "$scratch/$name.log" >&2; exit 1; }
  for picture in start shop game settings boss; do
    [ -s "$out/$picture.png" ] || { echo "screenshots: no $picture.png for $name" >&2; exit 1; }
  done
done
