#!/usr/bin/env bash
# Replays long scripted games (both layouts, thousands of random keys from a
# fixed seed, screenshots along the way, ending in a save or through the
# score table) with the Linux build and with the Windows build under Wine,
# and compares every file the two wrote, byte for byte.
#
#   bash tools/compare_replays.sh LINUX_BUILD_DIR WINDOWS_BUILD_DIR
#
# Wine's settings (WINEPREFIX, WINEDEBUG) come from the caller.
set -euo pipefail
linux_build=$(cd "$1" && pwd)
windows_build=$(cd "$2" && pwd)
games=${QUARLTON_REPLAY_GAMES:-6}
keys_per_game=${QUARLTON_REPLAY_KEYS:-4000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A game's script, from its own seed: the title and help page, sound
# effects off (they are waited for), then random keys with a screenshot
# every 250, then the ending; b stands for the controller's B button, which
# leaves a building and does nothing outside. A "street" game keeps to the
# town and its buildings and ends with S (save). A "mine" game first restores the
# street game's save with a fortune in the bank and health to spare, so
# that it goes on for long; it digs, drills, pumps and blasts, and ends with X and a name for
# the score table. Park and Miller's generator: the same keys with every awk.
make_script() {
    local seed=$1 kind=$2
    awk -v seed="$seed" -v kind="$kind" -v count="$keys_per_game" 'BEGIN {
        x = seed * 7919 + 1
        if (kind == "street") alphabet = "44444466666EEEACFGV13 Hbb"
        else alphabet = "2222224444666688EDPTBYH2468ACFGV Rb"
        n = length(alphabet)
        script = "  Q"
        if (kind == "mine") script = script "R66666666666662222222222222"
        for (i = 1; i <= count; i++) {
            x = (x * 16807) % 2147483647
            k = substr(alphabet, x % n + 1, 1)
            if (k == "b") k = "{PAD B}"
            if (x % 97 == 0) k = "{CR}"
            script = script k
            if (i % 250 == 0) script = script sprintf("{SHOT shot-%05d}", i)
        }
        script = script "{PAD B}{PAD B}{PAD B}"
        if (kind == "street") script = script "{SHOT before-save}S{SHOT after-save}"
        script = script "{SHOT before-end}XPat{CR}{SHOT table}  {SHOT report}  "
        printf "%s", script
    }'
}

# The saved game with a fortune in the bank and health to spare (its
# fourth and fifth fields).
rich_save() {
    awk -F, -v OFS=, 'NR == 1 { $4 = " 900000 "; $5 = " 5000 " } { print }' "$1"
}

# Runs one game in a fresh folder holding the program and its data files.
run_game() {
    local folder=$1 program=$2 script=$3 time=$4 args=$5
    shift 5
    mkdir -p "$folder"
    cp "$program" "$(dirname "$program")/QUARLTON.LBR" "$(dirname "$program")/QUARLTON.SCR" "$folder/"
    local status=0
    (cd "$folder" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy QUARLTON_SCRIPT="$script" \
        QUARLTON_TIME="$time" timeout 300 "$@" "./$(basename "$program")" $args \
        >/dev/null 2>"$folder.stderr") || status=$?
    rm "$folder/$(basename "$program")"
    echo "$status" >"$folder.status"
}

failed=0
passed=0
saves=0
for ((game = 1; game <= games; game++)); do
    kind=$([ $((game % 2)) -eq 1 ] && echo street || echo mine)
    args=$([ $((game % 4)) -ge 2 ] && echo /CLASSIC || echo "")
    time=$(printf '%02d:%02d:%02d' $((game * 5 % 24)) $((game * 17 % 60)) $((game * 31 % 60)))
    script=$(make_script "$game" "$kind")
    for system in linux windows; do
        mkdir -p "$work/$system/$game"
        if [ "$kind" = mine ] && [ -e "$work/linux/$((game - 1))/QUARLTON.SAV" ]; then
            rich_save "$work/linux/$((game - 1))/QUARLTON.SAV" >"$work/$system/$game/QUARLTON.SAV"
        fi
    done
    # Side by side: most of a run is the game's own waiting.
    run_game "$work/linux/$game" "$linux_build/quarlton" "$script" "$time" "$args" &
    run_game "$work/windows/$game" "$windows_build/quarlton.exe" "$script" "$time" "$args" wine &
    wait
    [ -e "$work/linux/$game/QUARLTON.SAV" ] && saves=$((saves + 1))
    files=$(cd "$work/linux/$game" && ls | wc -l)
    label="game $game ($kind${args:+ $args}, $time, ${#script} script characters, $files files)"
    if ! cmp -s "$work/linux/$game.status" "$work/windows/$game.status"; then
        echo "$label: exit status $(cat "$work/linux/$game.status") on Linux," \
            "$(cat "$work/windows/$game.status") on Windows" >&2
        failed=1
    elif [ "$(cat "$work/linux/$game.status")" != 0 ]; then
        echo "$label: the game failed:" >&2
        cat "$work/linux/$game.stderr" >&2
        failed=1
    elif ! diff -r "$work/linux/$game" "$work/windows/$game" >&2; then
        echo "$label: the files differ" >&2
        failed=1
    else
        echo "$label: identical"
        passed=$((passed + 1))
    fi
done
if ((saves == 0)); then
    echo "no game ended in a save: the street games no longer reach S on the street" >&2
    failed=1
fi
echo "replays: $passed passed, $((games - passed)) failed"
exit "$failed"
