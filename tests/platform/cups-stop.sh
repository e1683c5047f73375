#!/bin/sh
# Stops the tests' CUPS server that cups-start.sh started in DIR, by its PID, and removes DIR.
set -eu
dir=$1
if [ -f "$dir/cupsd.pid" ]; then
    pid=$(cat "$dir/cupsd.pid")
    # Only the server of this folder: a PID of an earlier run may belong to another process now.
    if grep -qF "$dir/cupsd.conf" "/proc/$pid/cmdline" 2>/dev/null; then
        kill "$pid"
        tries=0
        while kill -0 "$pid" 2>/dev/null && [ $tries -lt 100 ]; do
            tries=$((tries + 1))
            sleep 0.1
        done
    fi
fi
rm -rf "$dir"
