#!/bin/sh
# Alt+Enter switches the game's window between full screen and a window in a
# run, in the main menu and in the frozen camera; the window carries the
# game's icon, and the game starts the next time as it was left. Run under tests/display/with_xvfb.sh (xdotool, xwininfo
# and xprop: Debian packages xdotool and x11-utils).
#   fullscreen_toggle_test.sh PROGRAM DATA_FOLDER LEVEL WINDOW_CLASS
set -u
program=$1 data=$2 level=$3 class=$4
work=$(mktemp -d)
game=""
trap '[ -n "$game" ] && kill "$game" 2>/dev/null; rm -rf "$work"' EXIT
fail() {
    echo "fullscreen_toggle_test: $*" >&2
    cat "$work/err" >&2
    exit 1
}
screen=$(xwininfo -root | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}')
# A run that lasts until this test ends it (SIGTERM: the game's normal end).
printf 'frames 1000000\n' > "$work/script"
# The same in the frozen camera: F11 (87) in the run's first frames, then
# what it shows (its credits picture) printed.
printf 'frames 30\nkey 87 down\nframes 3\nkey 87 up\nframes 3\ndraws\nframes 1000000\n' > "$work/frozen"

# start [--script FILE] [--menu] [OPTION ...]: a run of the level, or the main
# menu with --menu.
start() {
    script="$work/script"
    if [ "${1:-}" = "--script" ]; then
        script=$2
        shift 2
    fi
    where="--level $level"
    if [ "${1:-}" = "--menu" ]; then
        where=""
        shift
    fi
    # shellcheck disable=SC2086
    "$program" "$@" --data "$data" --user-dir "$work/user" --script "$script" $where \
        >"$work/out" 2>"$work/err" &
    game=$!
    window=""
    tries=0
    while [ -z "$window" ] && [ $tries -lt 300 ] && kill -0 "$game" 2>/dev/null; do
        window=$(xdotool search --class "$class" 2>/dev/null | head -1)
        [ -z "$window" ] && sleep 0.1
        tries=$((tries + 1))
    done
    [ -n "$window" ] || fail "no game window"
}
size() { xwininfo -id "$window" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}'; }
# Waits up to 30 s (a loaded machine) for the window to take the size.
expect_size() {
    tries=0
    while [ "$(size)" != "$1" ] && [ $tries -lt 300 ]; do
        sleep 0.1
        tries=$((tries + 1))
    done
    [ "$(size)" = "$1" ] || fail "$2: the window is $(size), not $1"
}
stop() {
    # The game takes SIGTERM as its normal end once the engine is up.
    tries=0
    while ! grep -q "^engine: backend" "$work/err" && [ $tries -lt 300 ]; do
        sleep 0.1
        tries=$((tries + 1))
    done
    kill -TERM "$game"
    wait "$game"
    status=$?
    game=""
    [ $status -eq 0 ] || fail "the game ended with status $status"
}

start --windowed
expect_size 1024x768 "at the start with --windowed"
# The icon comes once the engine is up, a moment after the window.
tries=0
while ! xprop -id "$window" _NET_WM_ICON 2>/dev/null | grep -q "Icon (64 x 64)" && [ $tries -lt 300 ]; do
    sleep 0.1
    tries=$((tries + 1))
done
xprop -id "$window" _NET_WM_ICON | grep -q "Icon (64 x 64)" || fail "the window has no 64 x 64 icon"
xdotool key --window "$window" alt+Return
expect_size "$screen" "after Alt+Enter"
xdotool key --window "$window" alt+Return
expect_size 1024x768 "after a second Alt+Enter"
xdotool key --window "$window" alt+Return
expect_size "$screen" "after a third Alt+Enter"
stop
grep -q '^fullscreen = on$' "$work/user/settings.txt" || fail "settings.txt does not keep the full screen"

# The next start is full screen by the settings; --windowed still wins for a run.
start
expect_size "$screen" "started again"
stop
start --windowed
expect_size 1024x768 "started again with --windowed"
stop
grep -q '^fullscreen = on$' "$work/user/settings.txt" || fail "--windowed for a run changed the setting"

# In the main menu.
start --menu --windowed
expect_size 1024x768 "in the main menu with --windowed"
xdotool key --window "$window" alt+Return
expect_size "$screen" "after Alt+Enter in the main menu"
xdotool key --window "$window" alt+Return
expect_size 1024x768 "after a second Alt+Enter in the main menu"
stop

# In the frozen camera.
start --script "$work/frozen" --windowed
expect_size 1024x768 "in a run with --windowed"
tries=0
while ! grep -q '"credits"' "$work/out" && [ $tries -lt 600 ]; do
    sleep 0.1
    tries=$((tries + 1))
done
grep -q '"credits"' "$work/out" || fail "the frozen camera did not show"
xdotool key --window "$window" alt+Return
expect_size "$screen" "after Alt+Enter in the frozen camera"
xdotool key --window "$window" alt+Return
expect_size 1024x768 "after a second Alt+Enter in the frozen camera"
stop
grep -q '^fullscreen = off$' "$work/user/settings.txt" || fail "the window left last is not kept"
exit 0
