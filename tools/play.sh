#!/usr/bin/env bash
# Installs what is missing, builds Quarlton and starts it from play/, where
# the player's score table and saved game outlive rebuilds and updates
# (tools/play_folder.sh). Arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install_deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DQUARLTON_TESTS=OFF >/dev/null
cmake --build build --parallel "$(nproc)" --target quarlton
exec bash tools/play_folder.sh build play "$@"
