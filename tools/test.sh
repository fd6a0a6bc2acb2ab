#!/usr/bin/env bash
# Installs what is missing, checks the formatting, builds Quarlton twice
# (plain, and with AddressSanitizer + UndefinedBehaviorSanitizer) and runs
# every test on both, checks the plain build's real window on a virtual X
# server (tools/check_window.sh), builds the fuzz targets with clang and runs
# each for a few seconds, then cross-builds the game and its tests for 64-bit
# Windows, runs them under Wine, and compares long replays of the Linux and
# the Windows build.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install_deps.sh test
windows_deps=$(bash tools/windows_deps.sh | tail -n 1)

jobs=${QUARLTON_JOBS:-$(nproc)}
# Every build goes through ccache, whose cache lives outside the clone;
# paths are taken from the clone, so that a fresh clone elsewhere hits too.
export CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/quarlton/ccache} CCACHE_BASEDIR=$PWD CCACHE_NOHASHDIR=true
# Each stage's heading, and the time the last one took.
stage_name="Installing what is missing and building the Windows libraries"
stage_start=0
stage() {
    echo "== $stage_name: $((SECONDS - stage_start)) s =="
    stage_name=$1
    stage_start=$SECONDS
    [ -z "$stage_name" ] || echo "== $stage_name =="
}
run_suite() {
    local dir=$1
    shift
    cmake -S . -B "$dir" -DCMAKE_CXX_COMPILER_LAUNCHER=ccache "$@" >/dev/null
    cmake --build "$dir" --parallel "$jobs"
    (cd "$dir" && ctest --output-on-failure --parallel "$jobs" --timeout 600)
}

stage "Formatting"
bash tools/check_format.sh

stage "Tests"
run_suite build-test -DCMAKE_BUILD_TYPE=Debug

stage "The real window on a virtual X server"
bash tools/check_window.sh build-test/quarlton build-test/window-check

stage "Tests under AddressSanitizer and UndefinedBehaviorSanitizer"
# SDL and the graphics drivers keep some allocations until exit; leaks are not what this run is for.
ASAN_OPTIONS=detect_leaks=0:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    run_suite build-asan -DCMAKE_BUILD_TYPE=Debug -DQUARLTON_SANITIZE=ON

stage "Fuzzing under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DQUARLTON_FUZZ=ON -DQUARLTON_TESTS=OFF >/dev/null
cmake --build build-fuzz --parallel "$jobs" --target fuzz_all
ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    bash tools/fuzz.sh build-fuzz fixed

stage "Tests of the Windows build under Wine"
cmake -S . -B build-wine -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DQUARLTON_WINDOWS_DEPS="$windows_deps" \
    -DCMAKE_CROSSCOMPILING_EMULATOR=wine >/dev/null
cmake --build build-wine --parallel "$jobs"
# A private Wine prefix in the build folder, made on the first start; one
# Wine server is kept for the whole stage, so each start is cheap.
export WINEPREFIX=$PWD/build-wine/wine-prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
mkdir -p "$WINEPREFIX"
wineserver -p
trap 'wineserver -k || true' EXIT
[ -e "$WINEPREFIX/system.reg" ] || wineboot -i >/dev/null 2>&1
# No X server is asked for anything: Wine's null graphics driver. Without it,
# the first window of a run waits 10 s for a display that is not there.
wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f >/dev/null 2>&1
# Wine's services start with its first program and live as long as the
# server: started here, they do not keep ctest's output pipes open.
wineboot >/dev/null 2>&1
(cd build-wine && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
    ctest --output-on-failure --parallel "$jobs" --timeout 600)

stage "Replays: the Linux and the Windows build write the same files"
bash tools/compare_replays.sh build-test build-wine
wineserver -k
trap - EXIT
stage ""
echo "== All stages: $((SECONDS / 60)) min $((SECONDS % 60)) s =="
