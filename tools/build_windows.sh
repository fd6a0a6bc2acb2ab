#!/usr/bin/env bash
# Builds Quarlton for 64-bit Windows with Debian's mingw-w64: installs what
# is missing, cross-builds SDL2, libpng and zlib from Debian's sources once
# per machine (tools/windows_deps.sh), and leaves build-windows/quarlton.exe
# with its data files beside it, and build-windows/quarlton-windows-x64.zip.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${QUARLTON_JOBS:-$(nproc)}
deps=$(bash tools/windows_deps.sh | tail -n 1)

cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
    -DQUARLTON_WINDOWS_DEPS="$deps" -DCMAKE_BUILD_TYPE=Release -DQUARLTON_TESTS=OFF >/dev/null
cmake --build build-windows --parallel "$jobs" --target quarlton

# The program stands alone: it may ask only for DLLs every Windows has.
system_dlls=" advapi32.dll gdi32.dll imm32.dll kernel32.dll msvcrt.dll ole32.dll oleaut32.dll \
setupapi.dll shell32.dll user32.dll version.dll winmm.dll "
for dll in $(x86_64-w64-mingw32-objdump -p build-windows/quarlton.exe | sed -n 's/.*DLL Name: //p'); do
    if [[ "$system_dlls" != *" ${dll,,} "* ]]; then
        echo "quarlton.exe needs $dll, which Windows does not bring" >&2
        exit 1
    fi
done

package=build-windows/package
rm -rf "$package"
mkdir -p "$package"
cp build-windows/quarlton.exe build-windows/QUARLTON.LBR build-windows/QUARLTON.SCR "$package/"
sed 's/$/\r/' docs/windows-readme.txt >"$package/README.txt"
rm -f build-windows/quarlton-windows-x64.zip
(cd "$package" && cmake -E tar cf ../quarlton-windows-x64.zip --format=zip \
    quarlton.exe QUARLTON.LBR QUARLTON.SCR README.txt)
echo "Built build-windows/quarlton.exe and build-windows/quarlton-windows-x64.zip"
