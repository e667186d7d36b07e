#!/usr/bin/env bash
# Sets up, builds and runs the benchmarks (optimised, no sanitizers). Not run in CI.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)

"$top/scripts/setup.sh"
export CC=clang CXX=clang++
cmake -S "$top" -B "$top/build/bench" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DBUILD_TESTS=OFF -DBUILD_FUZZERS=OFF -DBUILD_BENCH=ON
cmake --build "$top/build/bench" -j "${JOBS:-$(nproc)}" --target benchmarks
for b in "$top"/build/bench/bench/bench_*; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  "$b" "$@"
done
