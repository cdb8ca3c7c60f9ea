#!/usr/bin/env bash
# Runs a command on its own Xvfb display of the given size: run-on-xvfb.sh WIDTHxHEIGHT SCALE COMMAND...
# SCALE becomes QT_SCALE_FACTOR (1 for none). Exit status 77 (skipped) when Xvfb is not installed.
set -euo pipefail
size=$1 scale=$2
shift 2
if ! command -v Xvfb >/dev/null; then
    echo "Xvfb is not installed"
    exit 77
fi
fdfile=$(mktemp)
Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$fdfile" 2>/dev/null &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true; rm -f "$fdfile"' EXIT
for _ in $(seq 100); do
    [ -s "$fdfile" ] && break
    sleep 0.05
done
display=$(head -1 "$fdfile")
[ -n "$display" ] || { echo "Xvfb did not start"; exit 1; }
export DISPLAY=":$display" QT_QPA_PLATFORM=xcb
if [ "$scale" != "1" ]; then export QT_SCALE_FACTOR=$scale; fi
"$@"
