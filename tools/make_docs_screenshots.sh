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
# The title takes the first key, the help page the second.
QUARLTON_SCRIPT='{SHOT title} {SHOT help} 444{SHOT street}' "$game"
# Buy a lantern, a shovel and a torch at the store, ride down and dig until a spring floods the tunnel.
QUARLTON_SCRIPT='  444444444EDAFX666666666666662222224444444444222222222244444444{SHOT mine}' "$game"
cp title.png help.png street.png mine.png "$out/"
