#!/usr/bin/env bash
# Runs the real program under a virtual X server of its own (Xvfb, 1920x1080,
# on a free display, no window manager) and checks the window: caption,
# client size and place in both layouts, that the program idles while it
# waits for a key, that Alt+Enter leaves the whole picture showing and a
# second one the window as it was, and that the message box of a fault (a
# damaged sprite library) neither outlives a SIGTERM or SIGINT nor shows after
# one. Leaves pictures of the screen in the output folder.
#
# Usage: tools/check_window.sh [path/to/quarlton] [output folder]
# Needs: xvfb, x11-utils (xwininfo, xprop), xdotool, imagemagick (import,
# compare) and xfonts-base (SDL's message box draws with the X server's core
# fonts); installs them when missing and it can.
set -euo pipefail

cd "$(dirname "$0")/.."
source tools/xvfb.sh
binary=$(realpath "${1:-build/quarlton}")
out=$(realpath -m "${2:-/tmp/quarlton-check}")
mkdir -p "$out"
[ -x "$binary" ] || { echo "no program at $binary (build it first)"; exit 2; }

# The commands the check runs and the font it needs, and the Debian packages
# they come in.
commands=(Xvfb xwininfo xprop xdotool import compare /usr/share/fonts/X11/misc/7x13.pcf.gz)
packages=(xvfb x11-utils x11-utils xdotool imagemagick imagemagick xfonts-base)
missing_commands() {
    local i
    for i in "${!commands[@]}"; do
        command -v "${commands[$i]}" >/dev/null || [ -e "${commands[$i]}" ] ||
            echo "${commands[$i]} (package ${packages[$i]})"
    done
}
if [ -n "$(missing_commands)" ]; then
    mapfile -t needed < <(printf '%s\n' "${packages[@]}" | sort -u)
    bash tools/install_deps.sh "${needed[@]}" || true
    if [ -n "$(missing_commands)" ]; then
        echo "FAIL  not found: $(missing_commands | paste -sd, - | sed 's/,/, /g')"
        echo "      install the packages (apt-get install ${needed[*]}) and run the check again"
        exit 2
    fi
fi

failures=0
check() {  # check <description> <expected> <actual>
    if [ "$2" == "$3" ]; then
        echo "ok    $1: $3"
    else
        echo "FAIL  $1: expected $2, got $3"
        failures=$((failures + 1))
    fi
}

xvfb_pid=""
game_pid=""
box_pids=""
work=$(mktemp -d)
cleanup() {
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
    for pid in $box_pids; do kill "$pid" 2>/dev/null || true; done
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

start_xvfb "$out" || { echo "FAIL  no X server of its own to check the window on"; exit 1; }
# The window must be an X window, not SDL's off-screen stand-in.
unset SDL_VIDEODRIVER WAYLAND_DISPLAY
echo "Virtual X server on display $DISPLAY"

# start_game <script> [args...]: runs the program in the background in a
# scratch folder and waits for its window.
start_game() {
    local script=$1
    shift
    (cd "$work" && SDL_AUDIODRIVER=dummy QUARLTON_SCRIPT="$script" exec "$binary" "$@") \
        >"$out/game.log" 2>&1 &
    game_pid=$!
    window=""
    for _ in $(seq 100); do
        window=$(xdotool search --name '^Quarlton$' 2>/dev/null | head -n1 || true)
        [ -n "$window" ] && break
        sleep 0.1
    done
    [ -n "$window" ] || { echo "FAIL  no window appeared"; failures=$((failures + 1)); }
}

stop_game() {
    kill "$game_pid" 2>/dev/null || true
    wait "$game_pid" 2>/dev/null || true
    game_pid=""
}

# geometry <window>: "WIDTHxHEIGHT+X+Y" of the client area.
geometry() {
    local info
    info=$(xwininfo -id "$1")
    local w h x y
    w=$(awk '/^  Width:/ {print $2}' <<<"$info")
    h=$(awk '/^  Height:/ {print $2}' <<<"$info")
    x=$(awk '/Absolute upper-left X:/ {print $4}' <<<"$info")
    y=$(awk '/Absolute upper-left Y:/ {print $4}' <<<"$info")
    echo "${w}x${h}+${x}+${y}"
}

# shown: the signature of the picture in the window and its count of colours.
shown() { import -window "$window" -format '%# %k' info: 2>/dev/null || echo "none 0"; }

# next_page <signature>: waits (up to 20 s) until the window holds still on a
# picture of more than one colour other than the one of that signature, and
# sets `page` to its signature.
next_page() {
    local last="" now held=0
    page=""
    for _ in $(seq 100); do
        now=$(shown)
        if [ "$now" == "$last" ] && [ "${now%% *}" != "$1" ] && ((${now##* } > 1)); then
            held=$((held + 1))
        else
            held=0
        fi
        last=$now
        ((held < 2)) || { page=${now%% *}; return 0; }
        sleep 0.2
    done
    return 1
}

# SDL notes on the window the time of each key press it reads.
user_time() { xprop -id "$window" _NET_WM_USER_TIME 2>/dev/null || true; }

# press <keys>: presses them in the window, then a lone Shift (no key to the
# game), and waits (up to 10 s each) until the game has read the Shift: it has
# then done with the keys, which it read before.
press() {
    local key before
    for key in "$1" shift; do
        before=$(user_time)
        xdotool key "$key"
        for _ in $(seq 100); do
            [ "$(user_time)" != "$before" ] && break
            sleep 0.1
        done
        if [ "$(user_time)" == "$before" ]; then
            echo "FAIL  the program did not read $key within 10 s"
            failures=$((failures + 1))
            return 1
        fi
    done
}

# differing_pixels <picture> <shown>: how many pixels of the window's picture
# <shown> are not those of <picture> enlarged to its size.
differing_pixels() {
    cp "$1" "$work/expected.png"
    mogrify -filter point -resize "$(identify -format '%wx%h' "$2")!" "$work/expected.png"
    compare -metric AE "$work/expected.png" "$2" null: 2>&1 || true
}

echo "== Wide layout (desktop 1920x1080: scale 1, the window keeps its size), idle, Alt+Enter =="
start_game ""
if [ -n "$window" ]; then
    check "caption" "Quarlton" "$(xdotool getwindowname "$window")"
    # The title page, then the help page, which waits for a key; by then the
    # window has long been fitted.
    if next_page "" && next_page "$page"; then
        geo=$(geometry "$window")
        check "client size" "960x540" "${geo%%+*}"
        import -window root "$out/wide.png"

        # Time on the CPU of all the program's threads, in nanoseconds
        # (schedstat is exact; utime and stime are only sampled per clock tick).
        cpu_ns() { cat /proc/"$game_pid"/task/*/schedstat | awk '{s += $1} END {printf "%d", s}'; }
        # idle_percent: the share of one core the program takes over the next 5 s.
        idle_percent() {
            local before after
            before=$(cpu_ns)
            sleep 5
            after=$(cpu_ns)
            awk -v ns=$((after - before)) 'BEGIN {printf "%.1f", ns / 1e9 / 5 * 100}'
        }
        under() { awk -v p="$1" 'BEGIN {print (p < 3) ? "yes" : "no"}'; }
        percent=$(idle_percent)
        # A busy machine inflates it: over the mark, a second look decides.
        [ "$(under "$percent")" == yes ] || percent="$percent%, then $(idle_percent)"
        echo "      (load average: $(cut -d' ' -f1-3 /proc/loadavg); a busy machine inflates this)"
        check "CPU under 3% of one core while waiting (${percent}%)" "yes" "$(under "${percent##* }")"

        # Without a window manager nothing can give the window the screen: it
        # keeps its size, and the picture stays whole. With one it is the
        # picture enlarged.
        timeout 10 xdotool windowfocus --sync "$window" || true
        import -window "$window" "$out/alt-enter-0.png"
        if press alt+Return; then
            import -window "$window" "$out/alt-enter-1.png"
            check "after Alt+Enter ($(geometry "$window")), pixels not of the whole picture" 0 \
                "$(differing_pixels "$out/alt-enter-0.png" "$out/alt-enter-1.png")"
        fi
        if press alt+Return; then
            check "after a second Alt+Enter, the window" "$geo" "$(geometry "$window")"
            import -window "$window" "$out/alt-enter-2.png"
            check "after a second Alt+Enter, pixels not as before" 0 \
                "$(compare -metric AE "$out/alt-enter-0.png" "$out/alt-enter-2.png" null: 2>&1 || true)"
        fi
    else
        echo "FAIL  the title page and then the help page did not show within 40 s"
        failures=$((failures + 1))
    fi
fi
stop_game

echo "== Classic layout (scale 2: client 1280x960, centred) =="
start_game "{WAIT 600}" /CLASSIC
if [ -n "$window" ]; then
    check "caption" "Quarlton" "$(xdotool getwindowname "$window")"
    # The window is fitted 0.1 s after it opened.
    for _ in $(seq 50); do
        [ "$(geometry "$window")" == "1280x960+320+60" ] && break
        sleep 0.1
    done
    check "client size and place" "1280x960+320+60" "$(geometry "$window")"
    import -window root "$out/classic.png"
fi
stop_game

# The fault checks run a copy of the program beside a damaged library of its
# own, so that the library it reads is that one.
mkdir -p "$work/damaged" "$work/slow"
cp "$binary" "$work/damaged/quarlton"
cp "$binary" "$work/slow/quarlton"
printf 'sprites,1\r\n"s",16,24\r\n' >"$work/damaged/QUARLTON.LBR"
# Damaged only at its end: a record of 10 million values, which takes a second
# or more to read, and the next one missing.
{
    printf 'sprites,1\r\n"s",16,24'
    awk 'BEGIN { for (i = 0; i < 10000000; i++) printf ",0" }'
    printf '\r\n'
} >"$work/slow/QUARLTON.LBR"

# start_damaged <folder>: runs the copy in <folder> in the background, with
# SIGINT and SIGTERM at their defaults as from a terminal (a script's
# background job would ignore SIGINT).
start_damaged() {
    (cd "$1" && SDL_AUDIODRIVER=dummy exec env --default-signal=INT,TERM ./quarlton) \
        >"$out/fault.log" 2>&1 &
    game_pid=$!
}

# wait_for_fault <seconds>: waits for the fault's line on standard error.
wait_for_fault() {
    for _ in $(seq $(($1 * 20))); do
        grep -q '^quarlton: ' "$out/fault.log" && return 0
        kill -0 "$game_pid" 2>/dev/null || break
        sleep 0.05
    done
    grep -q '^quarlton: ' "$out/fault.log"
}

# The windows named Quarlton: the game's, and the fault's box while it shows.
quarlton_windows() { xwininfo -root -children | grep -c '"Quarlton"' || true; }

# children <pid>: the processes that <pid> started. SDL shows the fault's box
# from one of its own on X11.
children() { cat /proc/"$1"/task/*/children 2>/dev/null | xargs || true; }

# end_of_game <seconds>: sets `ended` to how the program ended within that
# time, as "killed by SIGTERM" or "exit status 1"; a program still running
# then is killed, its box too.
end_of_game() {
    local status=0
    for _ in $(seq $(($1 * 10))); do
        kill -0 "$game_pid" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$game_pid" 2>/dev/null; then
        box_pids="$box_pids $(children "$game_pid")"
        for pid in "$game_pid" $box_pids; do kill -KILL "$pid" 2>/dev/null || true; done
        wait "$game_pid" 2>/dev/null || true
        game_pid=""
        ended="still running after $1 s"
        return
    fi
    wait "$game_pid" || status=$?
    game_pid=""
    if ((status > 128)); then
        ended="killed by SIG$(kill -l $((status - 128)))"
    else
        ended="exit status $status"
    fi
}

for signal in TERM INT; do
    echo "== A fault's message box ends with the program on SIG$signal =="
    start_damaged "$work/damaged"
    if ! wait_for_fault 10; then
        echo "FAIL  no fault on standard error within 10 s: $(cat "$out/fault.log")"
        failures=$((failures + 1))
        end_of_game 0
        continue
    fi
    for _ in $(seq 50); do
        (($(quarlton_windows) >= 2)) && break
        sleep 0.1
    done
    check "the fault's box shows beside the window" 2 "$(quarlton_windows)"
    box_pids=$(children "$game_pid")
    kill -s "$signal" "$game_pid" 2>/dev/null || true
    end_of_game 5
    check "the program ends within 5 s" "killed by SIG$signal" "$ended"
    for _ in $(seq 30); do
        (($(quarlton_windows) == 0)) && break
        sleep 0.1
    done
    check "no box is left behind" 0 "$(quarlton_windows)"
    for pid in $box_pids; do kill "$pid" 2>/dev/null || true; done
    box_pids=""
done

echo "== A SIGTERM while the library is read: the fault is reported, no box shows =="
start_damaged "$work/slow"
window=""
for _ in $(seq 200); do
    window=$(xdotool search --name '^Quarlton$' 2>/dev/null | head -n1 || true)
    [ -n "$window" ] && break
    sleep 0.05
done
if [ -z "$window" ]; then
    echo "FAIL  no window appeared"
    failures=$((failures + 1))
    end_of_game 0
else
    if grep -q '^quarlton: ' "$out/fault.log"; then
        echo "FAIL  the library was read before the signal could be sent; make it larger"
        failures=$((failures + 1))
        end_of_game 0
    else
        kill -TERM "$game_pid"
        # SDL holds the signal as a request to quit, which the fault's report
        # takes as the player's answer: it ends without waiting on a box.
        wait_for_fault 60 || true
        check "the fault is reported" "quarlton: Input past end of file ($work/slow/QUARLTON.LBR)" \
            "$(grep '^quarlton: ' "$out/fault.log" || true)"
        end_of_game 5
        check "the program ends within 5 s of it" "exit status 1" "$ended"
    fi
fi

echo "Screen pictures: $out/wide.png, $out/classic.png, $out/alt-enter-*.png"
if ((failures)); then
    echo "$failures check(s) failed"
    exit 1
fi
echo "all checks passed"
