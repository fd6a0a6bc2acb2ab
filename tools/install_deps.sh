#!/usr/bin/env bash
# Installs the Debian packages Quarlton needs to build and test, if missing;
# given package names, those instead.
#
# Usage: tools/install_deps.sh [package...]
set -euo pipefail

if (($#)); then
    packages=("$@")
else
    # clang and its runtime libraries (libFuzzer) build the fuzz targets.
    packages=(g++ cmake make pkg-config libsdl2-dev libpng-dev libgtest-dev clang libclang-rt-dev clang-format)
fi
missing=()
for pkg in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
done

if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    sudo_cmd=()
    [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
    "${sudo_cmd[@]}" apt-get update -qq
    "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
fi
