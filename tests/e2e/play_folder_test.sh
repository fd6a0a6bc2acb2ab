#!/usr/bin/env bash
# tools/play_folder.sh across a newer build: the player's score table and
# saved game stay as they were, the program and the sprite library become the
# newer build's, and a game still running from the play folder goes on. Then
# tools/play.sh (taken from beside PLAY_FOLDER_SCRIPT), its steps run in its
# own order with stand-ins for installing and building: an update from a
# version that played in build/ keeps the player's files from there.
#   bash play_folder_test.sh PLAY_FOLDER_SCRIPT BUILD
set -euo pipefail
play_folder=$1 build=$2
play_script=$(dirname "$play_folder")/play.sh
work=$(mktemp -d -t quarlton-play-XXXXXX)
running=
cleanup() {
    local status=$?
    if [ -n "$running" ]; then
        kill -KILL "$running" 2>/dev/null || true
        wait "$running" 2>/dev/null || true
    fi
    chmod -R u+w "$work" || true
    rm -rf "$work"
    exit "$status"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# A build folder of the test's own: the real build's files stay untouched.
mkdir "$work/build" "$work/current"
cp "$build/quarlton" "$build/QUARLTON.LBR" "$build/QUARLTON.SCR" "$work/build/"
play=$work/play
# The game starts in a folder of its own: its files must go to the play folder.
cd "$work/current"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy QUARLTON_TIME=09:00:00

# The first start: past the title and the help page, then a save on the street.
QUARLTON_SCRIPT='  S' bash "$play_folder" start "$work/build" "$play" /CLASSIC
[ -f "$play/QUARLTON.SAV" ] || fail "no saved game in the play folder"
cmp -s "$play/QUARLTON.SCR" "$work/build/QUARLTON.SCR" || fail "the shipped table was not put"
cp "$play/QUARLTON.SAV" "$work/saved-game"
cp "$play/QUARLTON.SCR" "$work/table"

# A game left running from the play folder (its script waits half an hour).
QUARLTON_SCRIPT='{WAIT 100000}' "$play/quarlton" &
running=$!
for _ in $(seq 200); do
    [ "$(readlink "/proc/$running/exe")" != "$play/quarlton" ] || break
    sleep 0.05
done
[ "$(readlink "/proc/$running/exe")" = "$play/quarlton" ] || fail "the first game did not start"

# A newer build: another program, sprite library and shipped table.
printf 'newer' >>"$work/build/quarlton"
printf '\n' >>"$work/build/QUARLTON.LBR"
printf 'a newer shipped table' >"$work/build/QUARLTON.SCR"

# The second start restores the saved game.
QUARLTON_SCRIPT='  R' bash "$play_folder" start "$work/build" "$play"
cmp -s "$play/quarlton" "$work/build/quarlton" || fail "the program is not the newer build's"
cmp -s "$play/QUARLTON.LBR" "$work/build/QUARLTON.LBR" || fail "the library is not the newer build's"
[ -x "$play/quarlton" ] || fail "the program cannot be run"
cmp -s "$play/QUARLTON.SCR" "$work/table" || fail "the player's table was replaced"
cmp -s "$play/QUARLTON.SAV" "$work/saved-game" || fail "the saved game was touched"
kill -0 "$running" 2>/dev/null || fail "the game left running was disturbed"
[ -z "$(ls -A "$work/current")" ] || fail "files in the current folder: $(ls -A "$work/current")"
[ "$(ls -A "$play" | sort | tr '\n' ' ')" = "QUARLTON.LBR QUARLTON.SAV QUARLTON.SCR quarlton " ] ||
    fail "the play folder holds $(ls -A "$play")"

# A game saved in the build folder by an older version comes along when the
# play folder is made, and only then.
printf 'an older saved game' >"$work/build/QUARLTON.SAV"
QUARLTON_SCRIPT=' ' bash "$play_folder" start "$work/build" "$work/play2"
cmp -s "$work/play2/QUARLTON.SAV" "$work/build/QUARLTON.SAV" || fail "the older saved game stayed behind"
printf 'another' >"$work/build/QUARLTON.SAV"
QUARLTON_SCRIPT=' ' bash "$play_folder" start "$work/build" "$work/play2"
[ "$(cat "$work/play2/QUARLTON.SAV")" = 'an older saved game' ] || fail "the saved game was replaced"

# tools/play.sh in a project folder of the test's own, with stand-ins for the
# steps that install and build: nothing is installed, and the build writes
# the newer build's files into build/, the shipped table over the one there.
project() {  # project <folder>: the real scripts, with the stand-in installer
    mkdir -p "$1/tools"
    cp "$play_script" "$play_folder" "$1/tools/"
    printf '#!/bin/sh\n' >"$1/tools/install_deps.sh"
}
mkdir "$work/bin" "$work/newer"
cp "$work/build/quarlton" "$work/build/QUARLTON.LBR" "$work/newer/"
printf 'newer still' >>"$work/newer/quarlton"
printf 'the newest shipped table' >"$work/newer/QUARLTON.SCR"
cat >"$work/bin/cmake" <<END
#!/bin/sh
# cmake --build BUILD ...: the build; anything else (configuring) does nothing.
[ "\$1" != --build ] || { mkdir -p "\$2" && cp "$work/newer/"* "\$2/"; }
END
chmod +x "$work/bin/cmake"
play_sh() {  # play_sh <project> [game arguments]
    local project=$1
    shift
    PATH=$work/bin:$PATH bash "$project/tools/play.sh" "$@"
}

# An older version's build/, where the player earned a place in the score
# table and saved a game.
old=$work/old
project "$old"
mkdir "$old/build"
cp "$build/quarlton" "$build/QUARLTON.LBR" "$build/QUARLTON.SCR" "$old/build/"
QUARLTON_SCRIPT='  S' "$old/build/quarlton"
[ -f "$old/build/QUARLTON.SAV" ] || fail "no saved game in the older version's build folder"
cp "$old/build/QUARLTON.SAV" "$work/older-saved-game"
printf 'the table the player earned' >"$old/build/QUARLTON.SCR"

# The update: its build brings another shipped table.
QUARLTON_SCRIPT=' ' play_sh "$old" /CLASSIC
cmp -s "$old/build/QUARLTON.SCR" "$work/newer/QUARLTON.SCR" || fail "the stand-in build did not run"
[ "$(cat "$old/play/QUARLTON.SCR")" = 'the table the player earned' ] ||
    fail "the table earned in build/ was not brought into play/ before the build"
cmp -s "$old/play/QUARLTON.SAV" "$work/older-saved-game" || fail "the saved game in build/ stayed behind"
cmp -s "$old/play/quarlton" "$work/newer/quarlton" || fail "play/ does not run the newer build"
[ "$(ls -A "$old/play" | sort | tr '\n' ' ')" = "QUARLTON.LBR QUARLTON.SAV QUARLTON.SCR quarlton " ] ||
    fail "play/ holds $(ls -A "$old/play")"
[ "$(ls -A "$old" | sort | tr '\n' ' ')" = "build play tools " ] || fail "the project holds $(ls -A "$old")"

# The next start finds play/ there: nothing more comes from build/.
printf 'a game saved by hand in build/' >"$old/build/QUARLTON.SAV"
QUARLTON_SCRIPT=' ' play_sh "$old"
[ "$(cat "$old/play/QUARLTON.SCR")" = 'the table the player earned' ] || fail "the player's table was replaced"
cmp -s "$old/play/QUARLTON.SAV" "$work/older-saved-game" || fail "the saved game in play/ was replaced"

# A fresh clone: no build folder yet; the first start puts the shipped table.
fresh=$work/fresh
project "$fresh"
QUARLTON_SCRIPT=' ' play_sh "$fresh"
cmp -s "$fresh/play/QUARLTON.SCR" "$work/newer/QUARLTON.SCR" || fail "a fresh clone's play/ has no shipped table"
[ ! -e "$fresh/play/QUARLTON.SAV" ] || fail "a fresh clone's play/ has a saved game"

# A play folder the player may not write: the start says so, and why. Root
# may write anywhere, so as root the start runs as the user nobody.
locked=$work/locked
cp -r "$play" "$locked"
as_player=()
if [ "$(id -u)" -ne 0 ]; then
    chmod a-w "$locked"
elif command -v setpriv >/dev/null; then
    as_player=(setpriv --reuid=65534 --regid=65534 --clear-groups)
    chmod o+x "$work"
else
    echo "Not checked: a play folder the player may not write (needs setpriv to run as nobody)"
    locked=
fi
if [ -n "$locked" ]; then
    if said=$(LC_ALL=C "${as_player[@]}" bash "$fresh/tools/play_folder.sh" start "$work/build" "$locked" 2>&1); then
        fail "the game started from a play folder the player may not write"
    fi
    [ "$said" = "Cannot update $locked/: Permission denied. Make it writable or move it aside." ] ||
        fail "for a play folder the player may not write, the start said: $said"
fi
[ -z "$(ls -A "$work/current")" ] || fail "files in the current folder: $(ls -A "$work/current")"
