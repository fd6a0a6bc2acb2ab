#!/usr/bin/env bash
# Weighs the game waiting for a key (on the help page) against a bare SDL
# loop of the same window size that presents only on change
# (tools/idle_baseline.cpp), once sleeping once a pass and once in the
# game's limiter slices. For each: CPU time of all its threads and wake-ups
# over a span, and instructions under callgrind over the same span.
#
# Runs under a virtual X server when Xvfb is installed (a real X window),
# else on SDL's dummy video driver. Sound goes to SDL's dummy driver.
#
# Usage: tools/idle_cost.sh [build folder] [seconds]   (default: build, 10)
# Needs: valgrind; xvfb for the X window.
set -euo pipefail

cd "$(dirname "$0")/.."
source tools/xvfb.sh
build=$(realpath "${1:-build}")
span=${2:-10}
settle=5  # past the title page's 3 s, onto the help page's wait
# Under valgrind the start (sprites, title, a GL renderer's set-up) is far
# slower; instructions are counted only once the help page surely waits.
valgrind_settle=40
[ -x "$build/quarlton" ] || { echo "no quarlton in $build (build it first)"; exit 2; }
cmake --build "$build" --target idle_baseline >/dev/null

work=$(mktemp -d)
xvfb_pid=""
cleanup() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

export SDL_AUDIODRIVER=dummy
unset QUARLTON_SCRIPT QUARLTON_TIME
if command -v Xvfb >/dev/null; then
    start_xvfb "$work" || exit 1
    unset SDL_VIDEODRIVER
    echo "Window: X (Xvfb)"
else
    export SDL_VIDEODRIVER=dummy
    echo "Window: SDL's dummy video driver (Xvfb is not installed)"
fi

# cpu_and_wakeups <command...>: nanoseconds on the CPU and voluntary context
# switches of all the program's threads over the span, after it settled.
cpu_and_wakeups() {
    "$@" >/dev/null 2>&1 &
    local pid=$!
    sleep "$settle"
    local tasks=/proc/$pid/task
    local cpu0 sw0 cpu1 sw1
    cpu0=$(cat "$tasks"/*/schedstat | awk '{s += $1} END {printf "%d", s}')
    sw0=$(cat "$tasks"/*/status | awk '/^voluntary_ctxt_switches/ {s += $2} END {print s}')
    sleep "$span"
    cpu1=$(cat "$tasks"/*/schedstat | awk '{s += $1} END {printf "%d", s}')
    sw1=$(cat "$tasks"/*/status | awk '/^voluntary_ctxt_switches/ {s += $2} END {print s}')
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    echo "$((cpu1 - cpu0)) $((sw1 - sw0))"
}

# instructions <name> <command...>: instructions of all threads and of the
# main thread over the span, counted by callgrind once the program settled.
# (A memset is counted a byte at a time, so SDL's audio thread, which clears
# its buffer even while paused, weighs more here than on the CPU.)
instructions() {
    local out="$work/$1.callgrind"
    shift
    valgrind --tool=callgrind --separate-threads=yes --instr-atstart=no \
        --callgrind-out-file="$out" "$@" >/dev/null 2>"$work/valgrind.log" &
    local pid=$!
    sleep "$valgrind_settle"
    callgrind_control -i on "$pid" >/dev/null 2>&1
    sleep "$span"
    callgrind_control -i off "$pid" >/dev/null 2>&1
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    local total=0 main=0 file count
    for file in "$out"-*; do
        count=$(callgrind_annotate "$file" 2>/dev/null |
            awk '/PROGRAM TOTALS/ {gsub(",", "", $1); print ($1 ~ /^[0-9]+$/) ? $1 : 0}')
        total=$((total + count))
        [ "$file" == "$out-01" ] && main=$count
    done
    echo "$total $main"
}

declare -A cpu wakeups ir main_ir
measure() {  # measure <name> <command...>
    local name=$1
    shift
    read -r cpu[$name] wakeups[$name] < <(cd "$work" && cpu_and_wakeups "$@")
    read -r ir[$name] main_ir[$name] < <(cd "$work" && instructions "$name" "$@")
}

measure game "$build/quarlton"
measure bare "$build/idle_baseline"
measure slices "$build/idle_baseline" --slices

echo "Over $span s of waiting (load average $(cut -d' ' -f1-3 /proc/loadavg)):"
printf "%-32s %10s %11s %15s %15s\n" "" "CPU ms/s" "wake-ups/s" "instructions/s" "main thread"
row() {  # row <name> <label>
    awk -v label="$2" -v ns="${cpu[$1]}" -v sw="${wakeups[$1]}" -v ir="${ir[$1]}" \
        -v main="${main_ir[$1]}" -v s="$span" \
        'BEGIN {printf "%-32s %10.3f %11.1f %15d %15d\n", label, ns / 1e6 / s, sw / s, ir / s, main / s}'
}
row game "the game (help page)"
row bare "bare loop, one sleep a pass"
row slices "bare loop, the limiter's slices"
ratio() {  # ratio <a> <b>: a's figures over b's
    awk -v a="${cpu[$1]}" -v b="${cpu[$2]}" -v ia="${ir[$1]}" -v ib="${ir[$2]}" \
        -v ma="${main_ir[$1]}" -v mb="${main_ir[$2]}" \
        'BEGIN {printf "CPU %.2fx, instructions %.2fx, main thread %.2fx", a / b, ia / ib, ma / mb}'
}
echo "game / bare loop:              $(ratio game bare)"
echo "game / bare loop with slices:  $(ratio game slices)"
