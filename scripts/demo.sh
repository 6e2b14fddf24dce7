#!/usr/bin/env bash
# Builds the demo host (win32 preset, target velmora_demo) and runs it under
# Wine in the project prefix (build/wineprefix, created when missing).
#
# Usage: scripts/demo.sh [DEMO_ARGUMENT...]     e.g. scripts/demo.sh 2 (skin index)
#
# With a working $DISPLAY the demo runs there, for as long as you like.
# Without one it runs on a private Xvfb with VELMORA_DEMO_SCREENSHOT set,
# which tells the demo to close itself after a few seconds; meanwhile the
# screen is saved to build/demo-screenshot.png (import -window root).
set -uo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# shellcheck source=scripts/lib.sh
. "$root/scripts/lib.sh"
cd "$root" || exit 1

screenshot=$root/build/demo-screenshot.png
demo_pid=""

velmora_install_deps_and_reexec "$@" || exit 1

cmake --preset win32 >/dev/null || exit 1
cmake --build --preset win32 --target velmora_demo || exit 1
demo_exe=$(find "$root/build/win32" -name velmora_demo.exe -print -quit)
[ -n "$demo_exe" ] || { velmora_log "velmora_demo.exe not found under build/win32"; exit 1; }

velmora_ensure_prefix "$VELMORA_WINEPREFIX" "" || exit 1
cd "$(dirname "$demo_exe")" || exit 1

if velmora_display_answers; then
  velmora_log "running the demo on $DISPLAY"
  exec "$root/cmake/wine-run.sh" "$demo_exe" "$@"
fi

# ---- headless: private Xvfb, screenshot, demo closes itself ----------------
cleanup() {
  if [ -n "$demo_pid" ] && kill -0 "$demo_pid" 2>/dev/null; then
    kill "$demo_pid" 2>/dev/null
    wait "$demo_pid" 2>/dev/null
  fi
  # Let the prefix's remaining Wine processes leave before the display goes.
  (velmora_wine_env; WINEPREFIX=$VELMORA_WINEPREFIX timeout 15 wineserver -w)
  velmora_stop_xvfb
}
trap cleanup EXIT
trap 'exit 130' INT TERM

unset DISPLAY
velmora_start_xvfb || exit 1
export VELMORA_DEMO_SCREENSHOT=$screenshot
rm -f "$screenshot"
"$root/cmake/wine-run.sh" "$demo_exe" "$@" </dev/null &
demo_pid=$!

# Wine names the process of each X window in _NET_WM_PID; the wine-run.sh
# pid stays the demo's through its execs. Wait for the host window and the
# dialog above it (two windows), or whatever shows up within the time.
deadline=$((SECONDS + 60))
while [ $SECONDS -lt $deadline ] && kill -0 "$demo_pid" 2>/dev/null; do
  windows=$(xdotool search --onlyvisible --pid "$demo_pid" 2>/dev/null | wc -l)
  [ "$windows" -ge 2 ] && break
  sleep 0.5
done
sleep 1  # let the last window paint
if import -window root "$screenshot"; then
  velmora_log "screenshot: $screenshot"
else
  velmora_log "could not take the screenshot"
fi

# The demo closes itself; a demo that does not is asked to, then stopped.
deadline=$((SECONDS + 30))
while [ $SECONDS -lt $deadline ] && kill -0 "$demo_pid" 2>/dev/null; do sleep 0.5; done
if kill -0 "$demo_pid" 2>/dev/null; then
  velmora_log "the demo is still running; pressing Escape"
  xdotool key Escape 2>/dev/null
  sleep 5
fi
status=0
if kill -0 "$demo_pid" 2>/dev/null; then
  velmora_log "the demo did not close itself; stopping it"
  kill "$demo_pid" 2>/dev/null
  status=1
fi
wait "$demo_pid" 2>/dev/null
velmora_log "the demo exited with status $?"
demo_pid=""
[ -f "$screenshot" ] || status=1
exit $status
