#!/bin/sh
# Runs a command with an X display: the current one if DISPLAY is set,
# otherwise a private Xvfb server that is stopped when the command ends.
# Message boxes would wait for a click nobody can give, so they are off.
set -u
export FROSTRIKE_NO_MESSAGEBOX=1

if [ $# -eq 0 ]; then
    echo "usage: with_xvfb.sh COMMAND [ARGS...]" >&2
    exit 2
fi
if [ -n "${DISPLAY:-}" ]; then
    exec "$@"
fi
if ! command -v Xvfb >/dev/null 2>&1; then
    echo "with_xvfb.sh: Xvfb is not installed (Debian package xvfb)" >&2
    exit 1
fi

# Software GL, whatever the machine has.
export LIBGL_ALWAYS_SOFTWARE=1

tries=0
while :; do
    # A display number nobody holds: no lock file and no socket.
    number=$(( ($$ + tries * 7) % 400 + 100 ))
    if [ ! -e "/tmp/.X${number}-lock" ] && [ ! -e "/tmp/.X11-unix/X${number}" ]; then
        Xvfb ":${number}" -screen 0 1280x1024x24 -nolisten tcp -noreset >/dev/null 2>&1 &
        xvfb=$!
        # Up to 10 s for the server's socket; stop early if it died (lost a race).
        waited=0
        while [ ! -e "/tmp/.X11-unix/X${number}" ] && kill -0 "$xvfb" 2>/dev/null && [ $waited -lt 100 ]; do
            sleep 0.1
            waited=$((waited + 1))
        done
        if [ -e "/tmp/.X11-unix/X${number}" ] && kill -0 "$xvfb" 2>/dev/null; then
            break
        fi
        kill "$xvfb" 2>/dev/null
        wait "$xvfb" 2>/dev/null
    fi
    tries=$((tries + 1))
    if [ $tries -ge 20 ]; then
        echo "with_xvfb.sh: cannot start Xvfb" >&2
        exit 1
    fi
done

trap 'kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null' EXIT INT TERM
DISPLAY=":${number}" "$@"
status=$?
exit $status
