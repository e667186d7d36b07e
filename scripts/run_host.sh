#!/usr/bin/env bash
# Sets up, builds and runs the client host on the sample data. Arguments go to the host.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)

"$top/scripts/setup.sh"
export CC=clang CXX=clang++
cmake -S "$top" -B "$top/build/release" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DBUILD_TESTS=OFF -DBUILD_FUZZERS=OFF
cmake --build "$top/build/release" -j "${JOBS:-$(nproc)}" --target zub_host
exec "$top/build/release/host/zub_host" "$@"
