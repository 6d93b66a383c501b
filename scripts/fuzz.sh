#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang into build-fuzz/ and runs each
# for SECONDS (default 60) on its seed corpus in fuzz/corpus/<name>; new inputs
# go to build-fuzz/corpus/<name>, crashes to build-fuzz/crashes/<name>/.
# FUZZ_JOBS (default 1) targets run side by side; FUZZ_TARGETS picks some by name.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-60}"
build="${FUZZ_BUILD_DIR:-$root/build-fuzz}"
jobs="${FUZZ_JOBS:-1}"
targets=(${FUZZ_TARGETS:-sdk_records codecs picture wav config_table script_step scene sdk_config backend_request model})

launcher=()
if command -v ccache >/dev/null 2>&1; then
  export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$(dirname "$root")}"
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja "${launcher[@]}" \
  -DZEMBRA_FUZZ=ON -DZEMBRA_TESTS=OFF -DZEMBRA_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target fuzzers --parallel "$(nproc)"

run() {
  local name="$1"
  local corpus="$build/corpus/$name" crashes="$build/crashes/$name"
  mkdir -p "$corpus" "$crashes"
  # Leaks are not what these runs look for: the readers' process-wide caches live until exit.
  "$build/fuzz/${name}_fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -detect_leaks=0 \
    -artifact_prefix="$crashes/" -print_final_stats=1 "$corpus" "$root/fuzz/corpus/$name" \
    >"$build/$name.log" 2>&1
  local status=$?
  echo "$name: $(grep -E '^stat::number_of_executed_units' "$build/$name.log" | awk '{print $2}') executions, exit $status"
  return $status
}

failed=0
pids=()
for name in "${targets[@]}"; do
  run "$name" &
  pids+=($!)
  if [ "${#pids[@]}" -ge "$jobs" ]; then
    wait "${pids[0]}" || failed=1
    pids=("${pids[@]:1}")
  fi
done
for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
if [ "$failed" -ne 0 ]; then
  echo "fuzz: a target failed; see $build/<name>.log and $build/crashes/" >&2
  exit 1
fi
