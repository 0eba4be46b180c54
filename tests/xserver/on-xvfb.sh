#!/usr/bin/env bash
# Runs a test on a virtual X server of its own, the handheld's screen size,
# with the toolkit on the X server (xcb), so its keys and taps arrive through
# the window system as a real scanner's do. Xvfb picks a free display itself.
set -euo pipefail
work=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 240x340x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; rm -rf "$work"' EXIT
for _ in $(seq 200); do
  [ -s "$work/display" ] && break
  kill -0 "$xvfb" 2>/dev/null || { cat "$work/xvfb.log" >&2; exit 1; }
  sleep 0.05
done
export DISPLAY=":$(head -n1 "$work/display")"
export QT_QPA_PLATFORM=xcb
"$@"
