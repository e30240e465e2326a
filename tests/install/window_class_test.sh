#!/bin/sh
# The game's window carries the WM_CLASS the desktop entry's StartupWMClass
# names. Run under tests/display/with_xvfb.sh.
#   window_class_test.sh PROGRAM DATA_FOLDER EXPECTED_CLASS
set -u
program=$1 data=$2 expected=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf 'frames 300\nquit\n' > "$work/script"
"$program" --windowed --data "$data" --user-dir "$work/user" --script "$work/script" >/dev/null 2>"$work/err" &
game=$!
class=""
tries=0
while [ -z "$class" ] && [ $tries -lt 300 ] && kill -0 "$game" 2>/dev/null; do
    window=$(xprop -root _NET_CLIENT_LIST 2>/dev/null | grep -o '0x[0-9a-f]*' | head -1)
    [ -z "$window" ] && window=$(xwininfo -root -children 2>/dev/null | grep '"Frostrike' | awk '{print $1}' | head -1)
    [ -n "$window" ] && class=$(xprop -id "$window" WM_CLASS 2>/dev/null | grep -o '".*"')
    [ -z "$class" ] && sleep 0.1
    tries=$((tries + 1))
done
# The class is all this test wants; the game need not play on.
kill "$game" 2>/dev/null
wait "$game" 2>/dev/null
if [ "$class" != "\"$expected\", \"$expected\"" ]; then
    echo "window_class_test: WM_CLASS is [$class], not \"$expected\"" >&2
    cat "$work/err" >&2
    exit 1
fi
