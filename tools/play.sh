#!/usr/bin/env bash
# Installs what is missing, builds Quarlton and starts it from play/, where
# the player's score table and saved game outlive rebuilds and updates
# (tools/play_folder.sh). Arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install_deps.sh play
# Older versions played in build/: play/ is made with the player's files
# from there before the build writes the shipped score table over his.
bash tools/play_folder.sh make build play
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DQUARLTON_TESTS=OFF >/dev/null
cmake --build build --parallel "$(nproc)" --target quarlton
exec bash tools/play_folder.sh start build play "$@"
