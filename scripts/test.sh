#!/usr/bin/env bash
# Installs what is missing, builds everything, and runs the whole test suite.
# SANITIZE=1 builds with address and undefined-behaviour sanitizers into build-sanitize/;
# SANITIZE_TESTS="engine_tests framework_tests" then builds and runs only those test programs.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
labels=()
if [ "${SANITIZE:-0}" = "1" ]; then
  export BUILD_DIR="${BUILD_DIR:-$root/build-sanitize}"
  if [ -n "${SANITIZE_TESTS:-}" ]; then
    export BUILD_TARGETS="$SANITIZE_TESTS"
    labels=(-L "^($(echo "$SANITIZE_TESTS" | tr ' ' '|'))\$")
  fi
  # Leaks are not checked: process-lifetime singletons are by design, and reports stop at real errors.
  export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=1}"
  export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
  "$root/scripts/build.sh" -DZEMBRA_SANITIZE=ON -DZEMBRA_BENCH=OFF
else
  "$root/scripts/build.sh" -DZEMBRA_SANITIZE=OFF
fi
build="${BUILD_DIR:-$root/build}"
ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)" --timeout 300 "${labels[@]}"
