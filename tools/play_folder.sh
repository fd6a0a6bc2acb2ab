#!/usr/bin/env bash
# Starts the game built in BUILD from the folder PLAY, which holds the
# player's files: the program and the sprite library are the build's on every
# start, the shipped score table is put there only while there is none, and
# the saved game is left alone. Arguments after the two folders go to the game.
#   bash tools/play_folder.sh BUILD PLAY [game arguments]
set -euo pipefail
build=$1 play=$2
shift 2
if [ ! -d "$play" ]; then
    mkdir -p "$play"
    # Older versions played in the build folder: a game saved there comes
    # along, once, when the play folder is made.
    [ ! -f "$build/QUARLTON.SAV" ] || cp -p "$build/QUARLTON.SAV" "$play/QUARLTON.SAV"
fi
temporary=
trap '[ -z "$temporary" ] || rm -f "$temporary"' EXIT
# Copied under a temporary name, then renamed into place: a game still
# running from the folder keeps the files it has open, and its program is
# never written over (which would fail with "Text file busy").
put() {
    temporary=$(mktemp "$play/.$1.XXXXXX")
    cp --preserve=mode "$build/$1" "$temporary"
    mv -fT "$temporary" "$play/$1"
    temporary=
}
put quarlton
put QUARLTON.LBR
# A link counts too: it is the player's way to a shared table.
[ -e "$play/QUARLTON.SCR" ] || [ -L "$play/QUARLTON.SCR" ] || put QUARLTON.SCR
exec "$play/quarlton" "$@"
