#!/usr/bin/env bash
# Runs the fuzz targets, each for the given number of seconds, on their seeds
# (tests/fuzz/seeds, and the sprite library and score file the build makes)
# and on what earlier runs in the same build folder found.
#
#   bash tools/fuzz.sh [build folder] [seconds per target] [target ...]
#
# With "fixed" in place of the seconds, each target runs a fixed number of
# inputs from a fixed random seed, a few seconds' worth: the same work on
# every machine, so a failure in the test command can be repeated.
#
# The build folder must be configured with clang++ and -DQUARLTON_FUZZ=ON
# (tools/test.sh does so in build-fuzz). Targets: sprites restore scores
# script time (all when none is named). An input that makes a target fail
# is kept as <build folder>/fuzz-crash-<target>-*.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(cd "${1:-build-fuzz}" && pwd)
seconds=${2:-10}
shift $(($# < 2 ? $# : 2))
targets=("$@")
((${#targets[@]})) || targets=(sprites restore scores script time)

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

for target in "${targets[@]}"; do
    corpus="$build/fuzz-corpus/$target"
    mkdir -p "$corpus"
    case $target in
        sprites) cp "$build/QUARLTON.LBR" "$corpus/shipped" ;;
        scores) cp "$build/QUARLTON.SCR" "$corpus/shipped" ;;
    esac
    if [ "$seconds" = fixed ]; then
        echo "== fuzz_$target, a fixed run =="
        case $target in
            sprites) length=(-seed=1 -runs=8000) ;;
            restore | script) length=(-seed=1 -runs=800) ;;
            scores) length=(-seed=1 -runs=1500) ;;
            time) length=(-seed=1 -runs=200000) ;;
        esac
    else
        echo "== fuzz_$target for ${seconds}s =="
        length=(-max_total_time="$seconds")
    fi
    log="$build/fuzz-$target.log"
    status=0
    # The script target works in a folder of its own: all paths are absolute.
    "$build/fuzz_$target" "${length[@]}" -timeout=20 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$build/fuzz-crash-$target-" \
        "$corpus" "$PWD/tests/fuzz/seeds/$target" >"$log" 2>&1 || status=$?
    if ((status != 0)); then
        grep -v '^#[0-9]' "$log" | tail -n 60
        echo "fuzz_$target failed (status $status): $build/fuzz-crash-$target-*, $log" >&2
        exit 1
    fi
    grep -E '^(Done|stat::new_units_added)' "$log"
done
