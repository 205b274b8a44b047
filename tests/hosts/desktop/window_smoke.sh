#!/usr/bin/env bash
# Starts game-desktop on a virtual X server, clicks into its window, photographs the window from
# outside and checks the picture shows the game rather than a black or empty window.
# Usage: window_smoke.sh GAME_DESKTOP_BINARY. Exits 77 (skipped) when the X tools are missing.
set -uo pipefail

if [ "${1:-}" = "--inside" ]; then
    mode=inside
    shift
else
    mode=outside
fi
game=${1:?usage: window_smoke.sh GAME_DESKTOP_BINARY}
for tool in xvfb-run xdotool import convert identify; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "window_smoke: $tool is not installed, skipping"
        exit 77
    fi
done

shot=$PWD/desktop_window_smoke.png

# Runs inside the virtual display: the script calls itself through xvfb-run.
inside() {
    local work
    work=$(mktemp -d)
    trap 'rm -rf "$work"' RETURN
    SDL_AUDIODRIVER=dummy "$game" --store "$work/store.json" --seed 1 --seconds 60 2>"$work/stderr" &
    local pid=$! win="" i
    # Up to 30 s: under a loaded machine (the whole suite runs in parallel) the window can be slow.
    for i in $(seq 1 300); do
        win=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n1)
        [ -n "$win" ] && break
        if ! kill -0 "$pid" 2>/dev/null; then break; fi
        sleep 0.1
    done
    if [ -z "$win" ]; then
        echo "window_smoke: no window appeared"
        cat "$work/stderr"
        kill "$pid" 2>/dev/null
        return 1
    fi
    sleep 1
    # A tap in the right half of the screen, where the first screen has something to press.
    xdotool mousemove --window "$win" 700 368 click 1
    sleep 1.5
    if ! kill -0 "$pid" 2>/dev/null; then
        echo "window_smoke: the game ended after the click"
        cat "$work/stderr"
        return 1
    fi
    import -window "$win" "$shot"
    # SDL turns SIGTERM into a close request: the game must shut down cleanly.
    kill -TERM "$pid"
    local rc=0
    wait "$pid" || rc=$?
    if [ "$rc" -ne 0 ]; then
        echo "window_smoke: game-desktop exited with $rc"
        cat "$work/stderr"
        return 1
    fi
}
if [ "$mode" = inside ]; then
    inside
    exit
fi
rm -f "$shot"
if ! xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" --inside "$game"; then
    exit 1
fi

size=$(identify -format "%wx%h" "$shot")
colours=$(convert "$shot" -format "%k" info:)
lit=$(convert "$shot" -alpha off -fill white +opaque black -colorspace gray -format "%[fx:mean]" info:)
echo "window_smoke: window $size, $colours colours, $lit of the pixels lit ($shot)"
status=0
# The 2048x1536 device fitted to the 1280x1024 screen's usable area, its shape kept.
if [ "$size" != "1280x960" ]; then
    echo "window_smoke: expected a 1280x960 window"
    status=1
fi
if [ "$colours" -lt 4 ]; then
    echo "window_smoke: the window shows almost nothing"
    status=1
fi
if ! awk -v lit="$lit" 'BEGIN { exit !(lit >= 0.005) }'; then
    echo "window_smoke: the window is black"
    status=1
fi
exit $status
