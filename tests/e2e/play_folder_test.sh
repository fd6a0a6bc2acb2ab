#!/usr/bin/env bash
# tools/play_folder.sh across a newer build: the player's score table and
# saved game stay as they were, the program and the sprite library become the
# newer build's, and a game still running from the play folder goes on.
#   bash play_folder_test.sh PLAY_FOLDER_SCRIPT BUILD
set -euo pipefail
play_folder=$1 build=$2
work=$(mktemp -d -t quarlton-play-XXXXXX)
running=
cleanup() {
    local status=$?
    if [ -n "$running" ]; then
        kill -KILL "$running" 2>/dev/null || true
        wait "$running" 2>/dev/null || true
    fi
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
QUARLTON_SCRIPT='  S' bash "$play_folder" "$work/build" "$play" /CLASSIC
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
QUARLTON_SCRIPT='  R' bash "$play_folder" "$work/build" "$play"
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
QUARLTON_SCRIPT=' ' bash "$play_folder" "$work/build" "$work/play2"
cmp -s "$work/play2/QUARLTON.SAV" "$work/build/QUARLTON.SAV" || fail "the older saved game stayed behind"
printf 'another' >"$work/build/QUARLTON.SAV"
QUARLTON_SCRIPT=' ' bash "$play_folder" "$work/build" "$work/play2"
[ "$(cat "$work/play2/QUARLTON.SAV")" = 'an older saved game' ] || fail "the saved game was replaced"
