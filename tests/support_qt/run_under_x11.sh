#!/usr/bin/env bash
# Runs a test program on a private X server (Xvfb, 1400 x 900) under the openbox window manager, on the X11
# platform of Qt, as a user's desktop would show the windows. Exits 77 (skipped) when the server or the window
# manager cannot start; otherwise with the program's exit code.
set -u

command -v Xvfb >/dev/null && command -v openbox >/dev/null && command -v xprop >/dev/null || {
  echo "run_under_x11: Xvfb, openbox or xprop missing: skipped"
  exit 77
}

work=$(mktemp -d)
server_pid=""
wm_pid=""
finish() {
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap finish EXIT

# Xvfb picks a free display itself and writes its number to the descriptor.
Xvfb -displayfd 3 -screen 0 1400x900x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
server_pid=$!
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  kill -0 "$server_pid" 2>/dev/null || break
  sleep 0.1
done
[ -s "$work/display" ] || {
  echo "run_under_x11: Xvfb did not start: skipped"
  cat "$work/xvfb.log"
  exit 77
}
export DISPLAY=":$(tr -d '[:space:]' <"$work/display")"

HOME="$work" XDG_CONFIG_HOME="$work/config" openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm_pid=$!
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
  kill -0 "$wm_pid" 2>/dev/null || break
  sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" || {
  echo "run_under_x11: openbox did not start: skipped"
  cat "$work/openbox.log"
  exit 77
}

export QT_QPA_PLATFORM=xcb
export QOR_WINDOW_MANAGER=openbox
"$@"
