#!/usr/bin/env bash
# Sets up, builds and runs the client host's login road on the sample data
# against an account server and a game server started on loopback
# (tests/peers/run_login_road.py). Arguments go to the launcher and the host.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)

"$top/scripts/setup.sh"
export CC=clang CXX=clang++
cmake -S "$top" -B "$top/build/release" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DBUILD_TESTS=OFF -DBUILD_FUZZERS=OFF
cmake --build "$top/build/release" -j "${JOBS:-$(nproc)}" --target zub_host
export PYTHONDONTWRITEBYTECODE=1
exec python3 "$top/tests/peers/run_login_road.py" --host "$top/build/release/host/zub_host" \
  --data "$top/data/sample" "$@"
