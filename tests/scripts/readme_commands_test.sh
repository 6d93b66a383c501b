#!/usr/bin/env bash
# The README's two commands in its order, in a scratch copy of the checkout:
# ./scripts/play.sh (headless: no display) and then ./scripts/test.sh. Both only
# configure (ZEMBRA_CONFIGURE_ONLY=1), which is where one could spoil the other's
# build folder; building and running is what the rest of the suite is for.
set -euo pipefail
source_dir="$1"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

# The checkout as it stands, without its build folders.
if git -C "$source_dir" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  (cd "$source_dir" && git ls-files -z --cached --others --exclude-standard | tar --null -T - -cf -) |
    tar -xf - -C "$scratch"
else
  tar -C "$source_dir" --exclude='./build*' -cf - . | tar -xf - -C "$scratch"
fi

run() {
  (cd "$scratch" && env -u DISPLAY -u WAYLAND_DISPLAY -u BUILD_DIR -u SANITIZE -u BUILD_TARGETS \
    ZEMBRA_CONFIGURE_ONLY=1 "$@") >"$scratch/out.txt" 2>&1 || {
    echo "FAIL: $* exited with $?:" >&2
    cat "$scratch/out.txt" >&2
    exit 1
  }
}

run ./scripts/play.sh
grep -q '^ZEMBRA_TESTS:BOOL=OFF$' "$scratch/build/CMakeCache.txt" || {
  echo "FAIL: play.sh did not configure build/ for the game alone" >&2
  exit 1
}
run ./scripts/test.sh
listed="$(grep -o 'with [0-9]* test entries' "$scratch/out.txt" || true)"
grep -q 'test.sh: configured .* with [1-9][0-9]* test entries' "$scratch/out.txt" || {
  echo "FAIL: test.sh after play.sh found no tests:" >&2
  cat "$scratch/out.txt" >&2
  exit 1
}
# And back: the game's build does not keep the tests' options either.
run ./scripts/play.sh
grep -q '^ZEMBRA_TESTS:BOOL=OFF$' "$scratch/build/CMakeCache.txt" || {
  echo "FAIL: play.sh after test.sh kept the test build's options" >&2
  exit 1
}
echo "play.sh then test.sh: $listed"
