#!/usr/bin/env bash
# Sets up, builds and runs the client host on the sample data through the
# whole road: start-up with an update download, login and server list, a new
# account's role creation, the loading scene and the town, where a tap walks
# the role. The account server, game server and HTTP update server run on
# loopback (tests/peers/run_road.py); the touch script is
# data/sample/input/road.txt. Arguments go to the launcher and the host.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)

"$top/scripts/setup.sh"
export CC=clang CXX=clang++
cmake -S "$top" -B "$top/build/release" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DBUILD_TESTS=OFF -DBUILD_FUZZERS=OFF
cmake --build "$top/build/release" -j "${JOBS:-$(nproc)}" --target zub_host
export PYTHONDONTWRITEBYTECODE=1
if [ $# -eq 0 ]; then
  set -- --new-account --input "$top/data/sample/input/road.txt"
fi
exec python3 "$top/tests/peers/run_road.py" --host "$top/build/release/host/zub_host" \
  --data "$top/data/sample" "$@"
