#!/usr/bin/env bash
# Writes the README's screenshots (docs/*.png) with the real program, headless.
set -euo pipefail
cd "$(dirname "$0")/.."
game=$(realpath "${1:-build/quarlton}")
out=$(realpath docs)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy QUARLTON_TIME=09:15:42
QUARLTON_SCRIPT=' 444{SHOT street}' "$game"
QUARLTON_SCRIPT=' 666662222224222222222444444444444488888{SHOT mine}' "$game"
cp street.png mine.png "$out/"
