#!/usr/bin/env bash
# Counts what the game's common actions cost: instructions of the real
# program under callgrind, and pixels handed to the window per present.
#
# Each action is measured by difference: the program runs a script that does
# the action n times after a fixed start, and the same script without it (or
# with a simpler action in its place); the difference in instructions,
# divided by n, is one action. Only the turn loop is counted: start-up waits
# on the clock, which would make its count vary from run to run. A script
# hands over its keys without a pause, so the picture is shown only when it
# ends: the figures are the game's own work. Counting instructions, not
# time, gives the same figures on a busy machine.
#
# The pixels come from the same keys typed on the headless backend with a
# pass after each key, as a player's keys come: every present's changed
# rectangle is what the window uploads.
#
# Usage: tools/bench.sh [build folder]   (default build-bench, built here)
# Needs: valgrind.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-bench}
command -v valgrind >/dev/null || { echo "bench.sh needs valgrind"; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if ! { cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUARLTON_TESTS=OFF &&
    cmake --build "$build" --parallel 2 --target quarlton bench_presents; } >"$work/build.log" 2>&1; then
    cat "$work/build.log"
    exit 1
fi
cp "$build/quarlton" "$build/QUARLTON.LBR" "$build/QUARLTON.SCR" "$work/"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
time=09:15:42

# Instructions of the turn loop in one run of the real program with a script.
instructions() {
    (cd "$work" && QUARLTON_TIME=$time QUARLTON_SCRIPT=$1 valgrind --tool=callgrind \
        --toggle-collect='quarlton::TURNLOOP*' --callgrind-out-file=/dev/null ./quarlton \
        2>&1 >/dev/null) |
        sed -n 's/.*Collected : \([0-9]*\).*/\1/p'
}

repeat() {  # repeat <text> <n>
    local out="" i
    for ((i = 0; i < $2; i++)); do out+=$1; done
    printf '%s' "$out"
}

grouped() { printf '%s' "$1" | sed ':a;s/\B[0-9]\{3\}\>/,&/;ta'; }

# measure <name> <actions per repetition> <setup> <repetition> <n> [<baseline repetition>]
# Instructions per action, and pixels per present while it is typed key by key.
measure() {
    local name=$1 per_repetition=$2 setup=$3 action=$4 n=$5 base_action=${6:-}
    local with without per pixels typed
    with=$(instructions "$setup$(repeat "$action" "$n")")
    without=$(instructions "$setup$(repeat "$base_action" "$n")")
    per=$(((with - without) / (n * per_repetition)))
    # Typed with a pass after each key, so each key's drawing is presented alone.
    typed=$(printf '%s' "$action" | sed 's/./&~/g')
    pixels=$("$build/bench_presents" "$work" "$time" "$setup" "$typed" "$n" | cut -d' ' -f1)
    printf '%-20s %14s %20s\n' "$name" "$(grouped "$per")" "$(grouped "$pixels")"
}

printf '%-20s %14s %20s\n' "action" "instructions" "pixels per present"
# Walk left and right on the street: two steps a repetition.
measure "street step" 2 "  " "46" 20
# Sound off (its waits are time, not work), walk into the cage, ride down to
# row 10, then dig to the left (ten digs leave money and health to go on).
measure "dig" 1 "  Q66666222222" "4" 10
# From the cage on the street: ride to the bottom, then back to the top; the
# baseline only rides to the top.
measure "ride to the bottom" 1 "  66666" "BT" 10 "T"
# The help page and a key back to the mine.
measure "help page and back" 1 "  " "Ha" 10
