#!/usr/bin/env bash
# Installs every Debian package the project needs, once. Idempotent: a package
# already installed is left alone. Installing needs root; otherwise it names
# what is missing and stops.
set -euo pipefail

packages=(
  cmake ninja-build pkg-config g++ clang libclang-rt-14-dev python3
  libgtest-dev libgmock-dev libbenchmark-dev
  libtinyxml2-dev libcurl4-openssl-dev libssl-dev
  libluajit-5.1-dev libtolua++5.1-dev lzma-dev liblzma-dev libhtmlcxx-dev
  openjdk-17-jdk-headless
  libtomcrypt-dev libboost-dev libpng-dev
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
if [ "$(id -u)" -ne 0 ]; then
  echo "setup: these Debian packages are missing: ${missing[*]}" >&2
  echo "setup: run this script as root (or install them with apt-get) and try again" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update -q
apt-get install -y -q --no-install-recommends "${missing[@]}"
