#!/usr/bin/env bash
# The folder PLAY, which holds the player's files, beside the build folder
# BUILD.
#
#   bash tools/play_folder.sh make BUILD PLAY
#     Makes PLAY if it is not there yet, with the player's files that older
#     versions kept in BUILD (the score table and the saved game). Run it
#     before the build, which writes the shipped table over the one in BUILD.
#   bash tools/play_folder.sh start BUILD PLAY [game arguments]
#     Starts the game built in BUILD from PLAY (made first if need be): the
#     program and the sprite library are the build's on every start, the
#     shipped score table is put there only while there is none, and the
#     saved game is left alone. The arguments after the folders go to the game.
set -euo pipefail
if (($# < 3)); then
    echo "Usage: bash tools/play_folder.sh make|start BUILD PLAY [game arguments]" >&2
    exit 2
fi
mode=$1 build=$2 play=${3%/}
shift 3

# What to remove should the script stop halfway.
leftover=
trap '[ -z "$leftover" ] || rm -rf -- "$leftover"' EXIT

# Stops with what could not be done, the reason that ends the failed
# command's message ("...: reason") and what the player can do about it.
cannot() {  # cannot <what> <message> <advice>
    echo "Cannot $1: ${2##*: }. $3" >&2
    exit 1
}

make_play_folder() {
    # Anything under the name is left to the start to try (and to say what
    # is wrong with it).
    if [ -e "$play" ] || [ -L "$play" ]; then
        return
    fi
    # Filled under another name and then renamed: a copy that fails leaves
    # no play folder, and the next start tries again.
    local new=$play.new.$$ file error
    error=$(mkdir -- "$new" 2>&1) || cannot "make $play/" "$error" "Make the folder it goes in writable."
    leftover=$new
    for file in QUARLTON.SCR QUARLTON.SAV; do
        # A link is copied as a link: it is the player's way to a shared file.
        if [ -e "$build/$file" ] || [ -L "$build/$file" ]; then
            cp -P -p -- "$build/$file" "$new/$file"
        fi
    done
    error=$(mv -T -- "$new" "$play" 2>&1) || cannot "make $play/" "$error" "Move aside what is there now."
    leftover=
}

# Copied under a temporary name, then renamed into place: a game still
# running from the folder keeps the files it has open, and its program is
# never written over (which would fail with "Text file busy").
put() {
    local temporary
    temporary=$(mktemp "$play/.$1.XXXXXX" 2>&1) ||
        cannot "update $play/" "$temporary" "Make it writable or move it aside."
    leftover=$temporary
    cp --preserve=mode -- "$build/$1" "$temporary"
    mv -fT -- "$temporary" "$play/$1"
    leftover=
}

case $mode in
make)
    make_play_folder
    ;;
start)
    make_play_folder
    put quarlton
    put QUARLTON.LBR
    # A link counts too: it is the player's way to a shared table.
    [ -e "$play/QUARLTON.SCR" ] || [ -L "$play/QUARLTON.SCR" ] || put QUARLTON.SCR
    exec "$play/quarlton" "$@"
    ;;
*)
    echo "Unknown mode '$mode': make or start." >&2
    exit 2
    ;;
esac
