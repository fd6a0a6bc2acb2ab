#!/usr/bin/env bash
# Installs what is missing, builds Quarlton twice (plain, and with
# AddressSanitizer + UndefinedBehaviorSanitizer) and runs every test on both,
# then builds the fuzz targets with clang and runs each for a few seconds.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install_deps.sh

jobs=$(nproc)
run_suite() {
    local dir=$1
    shift
    cmake -S . -B "$dir" "$@" >/dev/null
    cmake --build "$dir" --parallel "$jobs"
    (cd "$dir" && ctest --output-on-failure --parallel "$jobs" --timeout 600)
}

echo "== Tests =="
run_suite build-test -DCMAKE_BUILD_TYPE=Debug

echo "== Tests under AddressSanitizer and UndefinedBehaviorSanitizer =="
# SDL and the graphics drivers keep some allocations until exit; leaks are not what this run is for.
ASAN_OPTIONS=detect_leaks=0:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    run_suite build-asan -DCMAKE_BUILD_TYPE=Debug -DQUARLTON_SANITIZE=ON

echo "== Fuzzing under AddressSanitizer and UndefinedBehaviorSanitizer =="
cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DQUARLTON_FUZZ=ON -DQUARLTON_TESTS=OFF >/dev/null
cmake --build build-fuzz --parallel "$jobs" --target fuzz_all
ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    bash tools/fuzz.sh build-fuzz fixed
