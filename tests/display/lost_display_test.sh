#!/bin/sh
# The window taken away from outside, in the main menu and in a run. A
# killed X connection (xdotool windowkill, as when the server crashes or a
# remote display drops) ends the game within two seconds with a message and
# a non-zero status; a window destroyed from outside (xdotool windowclose)
# closes the game through its own shutdown, status 0: that shutdown draws
# and saves as a quit from the menu does, so on a busy machine it is given
# ten seconds rather than two. Either way the
# player's preferences are as they were. Run under with_xvfb.sh.
#   lost_display_test.sh PROGRAM DATA_FOLDER
set -u
program=$1 data=$2
if ! command -v xdotool >/dev/null 2>&1; then
    echo "lost_display_test: xdotool is not installed (Debian package xdotool)" >&2
    exit 1
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# Whether the game still runs: a game that has ended but is not yet waited
# for (a zombie) has ended.
running() {
    state=$(ps -o stat= -p "$1" 2>/dev/null)
    [ -n "$state" ] && [ "${state#Z}" = "$state" ]
}

# try NAME ACTION EXPECTED(0 or nonzero) [--level FILE]
try() {
    name=$1 action=$2 expected=$3
    shift 3
    rm -rf "$work/user" "$work/out" "$work/err"
    mkdir -p "$work/user"
    cp "$data/preferences.txt" "$work/user/preferences.txt"
    # The game as the player has it: the real clock and devices.
    "$program" --windowed --data "$data" --user-dir "$work/user" --seed 3 "$@" >"$work/out" 2>"$work/err" &
    game=$!
    tries=0
    window=""
    while [ -z "$window" ] && kill -0 "$game" 2>/dev/null && [ $tries -lt 600 ]; do
        sleep 0.1
        window=$(xdotool search --pid "$game" 2>/dev/null | head -1)
        tries=$((tries + 1))
    done
    if [ -z "$window" ]; then
        echo "lost_display_test: $name: the game showed no window" >&2
        kill -9 "$game" 2>/dev/null
        wait "$game" 2>/dev/null
        cat "$work/err" >&2
        failures=$((failures + 1))
        return
    fi
    # Loaded and in the menu or the run (on a slow machine perhaps still
    # loading, which must end the same way).
    sleep 3
    start=$(date +%s%N)
    xdotool "$action" "$window"
    # Tenths of a second the game may take to end.
    limit=20
    [ "$expected" = 0 ] && limit=100
    waited=0
    while running "$game" && [ $waited -lt $limit ]; do
        sleep 0.1
        waited=$((waited + 1))
    done
    if running "$game"; then
        echo "lost_display_test: $name: still running $((limit / 10)) seconds after $action" >&2
        ps -o pid,pcpu,stat -p "$game" >&2
        kill -9 "$game" 2>/dev/null
        wait "$game" 2>/dev/null
        failures=$((failures + 1))
        return
    fi
    wait "$game"
    status=$?
    ms=$(( ($(date +%s%N) - start) / 1000000 ))
    echo "lost_display_test: $name: ended $ms ms after $action, status $status"
    if [ "$expected" = 0 ] && [ $status -ne 0 ]; then
        echo "lost_display_test: $name: status $status, not 0 (the normal shutdown)" >&2
        cat "$work/err" >&2
        failures=$((failures + 1))
    elif [ "$expected" != 0 ] && [ $status -eq 0 ]; then
        echo "lost_display_test: $name: status 0 for a lost display" >&2
        failures=$((failures + 1))
    fi
    if [ "$expected" != 0 ] && ! grep -q "error: the connection to the display .* was lost" "$work/err"; then
        echo "lost_display_test: $name: no message about the lost display" >&2
        cat "$work/err" >&2
        failures=$((failures + 1))
    fi
    if grep -q "X Error of failed request\|XIO:" "$work/err"; then
        echo "lost_display_test: $name: ended through Xlib's own error handler" >&2
        cat "$work/err" >&2
        failures=$((failures + 1))
    fi
    if ! cmp -s "$data/preferences.txt" "$work/user/preferences.txt"; then
        echo "lost_display_test: $name: the preferences changed" >&2
        failures=$((failures + 1))
    fi
}

try "connection killed in the main menu" windowkill 1
try "connection killed in a run" windowkill 1 --level bluebird.lvl
try "window destroyed in the main menu" windowclose 0
try "window destroyed in a run" windowclose 0 --level bluebird.lvl
[ $failures -eq 0 ]
