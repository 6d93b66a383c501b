#!/usr/bin/env bash
# Installs what is missing, builds everything, and runs the whole test suite.
# SANITIZE=1 builds with address and undefined-behaviour sanitizers into build-sanitize/;
# SANITIZE_TESTS="engine_tests framework_tests" then builds and runs only those test programs.
# ZEMBRA_CONFIGURE_ONLY=1 configures and checks that tests are there, without building or running them.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
labels=()
# Every option is stated each time: build/ is shared with play.sh, which turns the tests off.
if [ "${SANITIZE:-0}" = "1" ]; then
  export BUILD_DIR="${BUILD_DIR:-$root/build-sanitize}"
  if [ -n "${SANITIZE_TESTS:-}" ]; then
    export BUILD_TARGETS="$SANITIZE_TESTS"
    labels=(-L "^($(echo "$SANITIZE_TESTS" | tr ' ' '|'))\$")
  fi
  # Leaks are not checked: process-lifetime singletons are by design, and reports stop at real errors.
  export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=1}"
  export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
  "$root/scripts/build.sh" -DZEMBRA_TESTS=ON -DZEMBRA_SANITIZE=ON -DZEMBRA_BENCH=OFF -DZEMBRA_FUZZ=OFF
else
  "$root/scripts/build.sh" -DZEMBRA_TESTS=ON -DZEMBRA_SANITIZE=OFF -DZEMBRA_BENCH=ON -DZEMBRA_FUZZ=OFF
fi
build="${BUILD_DIR:-$root/build}"
# A suite that finds no test has not passed. Listing needs no test program built:
# before a build each one is listed as a placeholder.
listed="$(ctest --test-dir "$build" -N "${labels[@]}" | sed -n 's/^Total Tests: *//p')"
if [ "${listed:-0}" -eq 0 ]; then
  echo "test.sh: no tests are configured in $build" >&2
  exit 1
fi
if [ "${ZEMBRA_CONFIGURE_ONLY:-0}" = "1" ]; then
  echo "test.sh: configured $build with $listed test entries"
  exit 0
fi
ctest --test-dir "$build" --output-on-failure --no-tests=error --parallel "$(nproc)" --timeout 300 "${labels[@]}"
