#!/usr/bin/env bash
# Installs the Debian packages that are missing from a named set, or the
# packages named.
#
# Usage: tools/install_deps.sh play        what building and playing the game needs
#        tools/install_deps.sh test        that, and what the test command needs
#        tools/install_deps.sh package...  those packages
set -euo pipefail

play=(g++ cmake make pkg-config libsdl2-dev libpng-dev)
# clang and its runtime libraries (libFuzzer) build the fuzz targets; a
# virtual X server, its tools and the core fonts SDL's message box draws with
# check the real window (tools/check_window.sh).
test=("${play[@]}" libgtest-dev clang libclang-rt-dev clang-format
    xvfb x11-utils xdotool imagemagick xfonts-base)
case "$*" in
"")
    echo "Usage: tools/install_deps.sh play | test | package..." >&2
    exit 2
    ;;
play) packages=("${play[@]}") ;;
test) packages=("${test[@]}") ;;
*) packages=("$@") ;;
esac
missing=()
for pkg in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
done

if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    sudo_cmd=()
    [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
    "${sudo_cmd[@]}" apt-get update -qq
    "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
