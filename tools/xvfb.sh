# Sourced by the tools that run the game in a window on a virtual X server.
#
# start_xvfb <folder>: starts Xvfb (1920x1080) on a display nobody else
# holds, exports DISPLAY for it and sets xvfb_pid; the server's log goes to
# <folder>/xvfb.log. Fails, with the log, when the server does not come up.
# The caller kills $xvfb_pid when done.
start_xvfb() {
    local folder=$1
    xvfb_pid=""
    if ! command -v Xvfb >/dev/null; then
        echo "Xvfb is not installed or not on PATH (Debian package xvfb)" >&2
        return 1
    fi
    # The server picks a free display and names it once it is ready.
    rm -f "$folder/xvfb.display"
    Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$folder/xvfb.display" \
        >"$folder/xvfb.log" 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 100); do
        [ -s "$folder/xvfb.display" ] && break
        kill -0 "$xvfb_pid" 2>/dev/null || break
        sleep 0.1
    done
    if [ ! -s "$folder/xvfb.display" ]; then
        echo "Xvfb did not start; its log:" >&2
        cat "$folder/xvfb.log" >&2
        kill "$xvfb_pid" 2>/dev/null || true
        xvfb_pid=""
        return 1
    fi
    export DISPLAY=":$(cat "$folder/xvfb.display")"
}
