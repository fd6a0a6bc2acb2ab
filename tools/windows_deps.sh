#!/usr/bin/env bash
# Installs what the Windows build needs and cross-builds SDL2, zlib, libpng
# and GoogleTest for 64-bit Windows from Debian's own source packages, once
# per machine: into ~/.cache/quarlton/windows-<versions>, which is reused
# while Debian ships the same versions. Prints that folder's path last.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$(pwd)
jobs=${QUARLTON_JOBS:-$(nproc)}

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)

# --- Packages ------------------------------------------------------------------

# wine64 runs the tests; dpkg-dev unpacks the sources; ccache keeps the
# test command's builds cheap on the second run.
packages=(g++-mingw-w64-x86-64 wine wine64 cmake make pkg-config dpkg-dev ccache g++)
missing=()
for pkg in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
done
if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}" >&2
    "${sudo_cmd[@]}" apt-get update -qq
    "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >&2
fi

# --- Debian's source packages --------------------------------------------------

sources=(libsdl2 zlib libpng1.6 googletest)
source_list=/etc/apt/sources.list.d/quarlton-deb-src.sources

# The machine's own Debian entry (the one for the release it runs, not its
# security or backports entries), as a source entry with the same URIs,
# Suites, Components and Signed-By: a deb822 stanza from a *.sources file,
# or a line of the one-line format.
codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
stanzas() {
    local f
    for f in /etc/apt/sources.list.d/*.sources; do
        [ -e "$f" ] && [ "$f" != "$source_list" ] || continue
        awk -v release="$codename" '
            function flush() {
                if (types ~ /(^| )deb( |$)/ && suites ~ ("(^| )" release "( |$)") && !disabled)
                    printf "Types: deb-src\n%s\n\n", body
                types = ""; suites = ""; body = ""; disabled = 0; field = ""
            }
            /^[[:space:]]*#/ { next }
            /^[[:space:]]*$/ { flush(); next }
            /^[^[:space:]]/ {
                field = tolower($1)
                if (field == "types:") { sub(/^[^:]*:[[:space:]]*/, ""); types = $0; next }
                if (field == "suites:") { s = $0; sub(/^[^:]*:[[:space:]]*/, "", s); suites = s }
                if (field == "enabled:" && tolower($2) == "no") disabled = 1
            }
            field != "types:" { body = body (body == "" ? "" : "\n") $0 }
            END { flush() }' "$f"
    done
}
one_line_entries() {
    local f
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -e "$f" ] && [ "$f" != "${source_list%.sources}.list" ] || continue
        awk -v release="$codename" '$1 == "deb" && $0 ~ (" " release " ") {
            sub(/^deb/, "deb-src"); print }' "$f"
    done
}

have_sources() { apt-get source --print-uris "${sources[@]}" >/dev/null 2>&1; }

if ! have_sources; then
    [ -n "$codename" ] || { echo "cannot tell the Debian release" >&2; exit 1; }
    deb822=$(stanzas)
    lines=$(one_line_entries)
    [ -n "$deb822$lines" ] || { echo "no Debian entry for $codename in the apt sources" >&2; exit 1; }
    [ -z "$deb822" ] || printf '%s\n' "$deb822" | "${sudo_cmd[@]}" tee "$source_list" >/dev/null
    [ -z "$lines" ] || printf '%s\n' "$lines" | "${sudo_cmd[@]}" tee "${source_list%.sources}.list" >/dev/null
    echo "Added Debian's source entries; updating the package lists" >&2
    "${sudo_cmd[@]}" apt-get update -qq
    have_sources || { echo "apt-get source cannot find ${sources[*]}" >&2; exit 1; }
fi

# The versions apt-get source takes, read from the .dsc names it would fetch.
versions=$(apt-get source --print-uris "${sources[@]}" 2>/dev/null |
    awk '$2 ~ /\.dsc$/ { sub(/\.dsc$/, "", $2); print $2 }' | sort | tr '\n' '_')
versions=${versions%_}
# How they are built (the steps below and the toolchain file) is part of the name too.
recipe=$(sed -n '/^# --- The cross build/,$p' tools/windows_deps.sh | cat - cmake/mingw-w64-x86_64.cmake |
    sha256sum | cut -c1-8)
cache_root=${QUARLTON_CACHE:-$HOME/.cache/quarlton}
prefix="$cache_root/windows-$(tr -c 'A-Za-z0-9._\n-' '-' <<<"${versions}_$recipe")"

if [ -d "$prefix" ]; then
    echo "$prefix"
    exit 0
fi

# --- The cross build -----------------------------------------------------------

echo "Cross-building $versions for Windows (once per machine)" >&2
mkdir -p "$cache_root"
work=$(mktemp -d "$cache_root/windows-build.XXXXXX")
trap 'rm -rf "$work"' EXIT
# Installed through DESTDIR under the work folder, so the files already
# name their final place, and renamed there only when everything is built.
stage="$work/stage$prefix"

(cd "$work" && apt-get source --download-only "${sources[@]}" >&2)
mkdir -p "$work/src"
for dsc in "$work"/*.dsc; do
    name=$(basename "$dsc" .dsc)
    dpkg-source --no-check -x "$dsc" "$work/src/${name%%_*}" >&2
done

toolchain="$repo/cmake/mingw-w64-x86_64.cmake"
configure() {
    local name=$1
    shift
    cmake -S "$work/src/$name" -B "$work/build/$name" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DQUARLTON_WINDOWS_DEPS="$stage" "$@" >&2
}

# zlib: only the static library builds (Debian's source lacks the DLL's resource file).
configure zlib
cmake --build "$work/build/zlib" --parallel "$jobs" --target zlibstatic >&2
mkdir -p "$stage/include" "$stage/lib"
cp "$work/src/zlib/zlib.h" "$work/build/zlib/zconf.h" "$stage/include/"
cp "$work/build/zlib/libzlibstatic.a" "$stage/lib/libz.a"

configure libpng1.6 -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    -DZLIB_LIBRARY="$stage/lib/libz.a" -DZLIB_INCLUDE_DIR="$stage/include"
cmake --build "$work/build/libpng1.6" --parallel "$jobs" >&2
DESTDIR="$work/stage" cmake --install "$work/build/libpng1.6" >&2

configure googletest -DBUILD_GMOCK=OFF -DINSTALL_GTEST=ON
cmake --build "$work/build/googletest" --parallel "$jobs" >&2
DESTDIR="$work/stage" cmake --install "$work/build/googletest" >&2

# SDL2 with what the game uses (src/platform/sdl/): video (Windows, and
# dummy for the tests), events, timers, threads, audio (and dummy), the
# game controller over XInput and DirectInput, the message box, and the
# program's folder; and the virtual joystick the tests plug in, which
# needs SDL's HIDAPI layer (its joystick drivers stay out). The rest stays
# out.
configure libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=ON \
    -DSDL_CCACHE=OFF -DSDL_HIDAPI=ON -DSDL_HIDAPI_JOYSTICK=OFF -DSDL_VIRTUAL_JOYSTICK=ON \
    -DSDL_HAPTIC=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF -DSDL_LOCALE=OFF -DSDL_MISC=OFF \
    -DSDL_VULKAN=OFF -DSDL_OPENGLES=OFF -DSDL_DISKAUDIO=OFF -DSDL_OFFSCREEN=OFF
cmake --build "$work/build/libsdl2" --parallel "$jobs" >&2
DESTDIR="$work/stage" cmake --install "$work/build/libsdl2" >&2

echo "$versions" >"$stage/VERSIONS"
mv -T "$stage" "$prefix" 2>/dev/null || [ -d "$prefix" ]  # another run may have finished first
echo "$prefix"
