#!/usr/bin/env bash
# Sets up, builds and runs every test: first the whole tree built with g++,
# then the whole suite under AddressSanitizer and UndefinedBehaviorSanitizer
# (with the fuzz targets for a fixed number of runs), then the threaded tests
# again under ThreadSanitizer.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
jobs=${JOBS:-$(nproc)}

"$top/scripts/setup.sh"

# The whole tree, tests and benchmarks included, optimised with g++ (the
# platform's default compiler): it must build without a warning as well.
# Nothing of it runs here.
CC=gcc CXX=g++ cmake -S "$top" -B "$top/build/gcc" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DBUILD_FUZZERS=OFF -DBUILD_TESTS=ON -DBUILD_BENCH=ON
cmake --build "$top/build/gcc" -j "$jobs"

export CC=clang CXX=clang++
# Line tables are enough for the sanitizers' reports, and they keep the two
# debug trees a fraction of the size of full debug information.
debug_flags=(-DCMAKE_C_FLAGS_DEBUG=-gline-tables-only -DCMAKE_CXX_FLAGS_DEBUG=-gline-tables-only)

cmake -S "$top" -B "$top/build/asan" -G Ninja -DCMAKE_BUILD_TYPE=Debug "${debug_flags[@]}" \
  -DSANITIZE=address -DBUILD_FUZZERS=ON -DBUILD_TESTS=ON
cmake --build "$top/build/asan" -j "$jobs"
ctest --test-dir "$top/build/asan" -j "$jobs" --output-on-failure --no-tests=error

cmake -S "$top" -B "$top/build/tsan" -G Ninja -DCMAKE_BUILD_TYPE=Debug "${debug_flags[@]}" \
  -DSANITIZE=thread -DBUILD_FUZZERS=OFF -DBUILD_TESTS=ON
cmake --build "$top/build/tsan" -j "$jobs" --target threaded_tests
ctest --test-dir "$top/build/tsan" -j "$jobs" -L threaded --output-on-failure --no-tests=ignore
