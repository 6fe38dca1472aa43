#!/usr/bin/env bash
# Builds the fuzz targets with clang, libFuzzer and the sanitizers (build-fuzz)
# and runs each for a while, at most JOBS at a time (default 4).
#   bash scripts/fuzz.sh [seconds per target] [target ...]   (no target: every one)
# New inputs go to build-fuzz/corpus/<target>; the seeds in tests/fuzz/corpus
# are read, never written. Crashes land in build-fuzz/artifacts/<target>/;
# copy a fixed one into tests/fuzz/corpus/<target>/ so the normal tests replay it.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-150}
shift || true
targets=("$@")
# No target named: every one there is (tests/fuzz/fuzz_<target>.cpp).
if [ ${#targets[@]} -eq 0 ]; then
  for f in tests/fuzz/fuzz_*.cpp; do t=${f#tests/fuzz/fuzz_}; targets+=("${t%.cpp}"); done
fi
jobs=${JOBS:-4}
# The targets write their input files for every run; a memory folder keeps
# the atomic writer's syncs from setting the pace.
if [ -z "${TMPDIR:-}" ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi

cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DKS_FUZZ=ON -DBUILD_BENCH=OFF >/dev/null
cmake --build build-fuzz -j"$jobs" --target fuzzers

run_one() {
  local t=$1 out=build-fuzz/fuzz-$1.log
  mkdir -p build-fuzz/corpus/"$t" build-fuzz/artifacts/"$t"
  build-fuzz/bin/fuzz_"$t" build-fuzz/corpus/"$t" tests/fuzz/corpus/"$t" \
    -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
    -artifact_prefix=build-fuzz/artifacts/"$t"/ >"$out" 2>&1 || true
  local execs
  execs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$out" | grep -o '[0-9]*$' || echo "?")
  printf '%-13s %6ss %10s execs  %s crash files\n' "$t" "$seconds" "$execs" \
    "$(find build-fuzz/artifacts/"$t" -type f | wc -l)"
}

running=0
for t in "${targets[@]}"; do
  run_one "$t" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then wait -n; running=$((running - 1)); fi
done
wait
