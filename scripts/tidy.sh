#!/usr/bin/env bash
# Runs clang-tidy (.clang-tidy) over the given sources, or over the sources changed
# against main when none are given. Needs a configured build/ (compile_commands.json).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
cd "$root"
if [ "$#" -gt 0 ]; then
  files=("$@")
else
  mapfile -t files < <(git diff --name-only --diff-filter=d main -- '*.cpp' | grep -E '^(engine|framework|sdk|game|app)/' || true)
fi
[ "${#files[@]}" -eq 0 ] && { echo "tidy: nothing to check"; exit 0; }
clang-tidy -p "$build" --quiet "${files[@]}"
