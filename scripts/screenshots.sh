#!/usr/bin/env bash
# Regenerates the gallery under docs/screenshots/: the playthrough bot plays in a
# window on a virtual display of its own, once on a landscape and once on an
# upright phone-shaped screen, and photographs the game as it goes: loading,
# start panel, shop, a growth moment, mid-level, settings, consent dialog,
# time up, boss fight and the win with its payout. The first level's boss is
# lost with seed 7, so the bot plays its retry too, and wins it.
# Uses the eater of $BUILD_DIR (build/ by default), building what is missing.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
eater="$build/app/eater"
shrink="$build/tools/shrink_picture"
if [ ! -x "$eater" ] || [ ! -x "$shrink" ]; then
  BUILD_DIR="$build" BUILD_TARGETS="eater shrink_picture" "$root/scripts/build.sh"
fi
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

pictures="loading start shop growth game settings consent timeup boss win"
# Two thirds of a 2340x1080 phone each way, then scaled to 960 on the long side:
# the layouts scale with the screen, the text stays smooth and the files small.
for shot in landscape:1560x720 portrait:720x1560; do
  name="${shot%%:*}"
  size="${shot#*:}"
  out="$root/docs/screenshots/$name"
  rm -rf "$out"
  echo "screenshots: $name ($size) into docs/screenshots/$name"
  # A Chinese-speaking player's phone: the SDK's dialogs speak the game's language.
  LC_ALL=zh_CN.UTF-8 "$eater" play --bot --levels 2 --seed 7 --window "$size" --screenshots "$out" --data-dir "$scratch/$name" \
    >"$scratch/$name.log" 2>&1 || { cat "$scratch/$name.log" >&2; exit 1; }
  files=()
  for picture in $pictures; do
    [ -s "$out/$picture.png" ] || { echo "screenshots: no $picture.png for $name" >&2; exit 1; }
    files+=("$out/$picture.png")
  done
  "$shrink" 960 "${files[@]}"
done
