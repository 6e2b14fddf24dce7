#!/usr/bin/env bash
# Builds and tests everything: the native preset (clang, ASan + UBSan) and
# the win32 preset (mingw-w64; tests under Wine on a private Xvfb display).
#
# Usage: scripts/test.sh [--native-only | --win32-only] [CTEST_ARGUMENT...]
#   Extra arguments go to both ctest runs, e.g. scripts/test.sh -R Harness
#   or scripts/test.sh --win32-only -L wine_gui.
# Exit status: 0 when every build and every test passed.
set -uo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# shellcheck source=scripts/lib.sh
. "$root/scripts/lib.sh"
cd "$root" || exit 1
exec </dev/null  # nothing under test may wait for a keyboard

run_native=1
run_win32=1
ctest_args=()
for arg in "$@"; do
  case $arg in
    --native-only) run_win32=0 ;;
    --win32-only) run_native=0 ;;
    -h|--help) sed -n '2,9p' "$0"; exit 0 ;;
    *) ctest_args+=("$arg") ;;
  esac
done

jobs=$(nproc 2>/dev/null || echo 4)
failed=()
summaries=()
started=$SECONDS

stage() { velmora_log "== $* ($((SECONDS - started)) s)"; }

# ctest with its output kept; its summary lines are collected for the end.
run_ctest() {
  local preset=$1 log="$root/build/ctest-$1.log" status
  shift
  ctest --preset "$preset" --parallel "$jobs" --timeout 600 "$@" 2>&1 | tee "$log"
  status=${PIPESTATUS[0]}
  summaries+=("[$preset]")
  while IFS= read -r line; do summaries+=("$line"); done < <(
    sed -n -e '/tests passed, /p' -e '/^The following tests FAILED:/,/^Errors while running CTest/p' \
      -e '/^No tests were found/p' -e '/^Total Test time/p' "$log")
  return "$status"
}

cleanup() {
  velmora_stop_wineservers "$VELMORA_WINEPREFIX" "$VELMORA_WINEPREFIX_HIDPI"
  velmora_stop_xvfb
}
trap cleanup EXIT
trap 'exit 130' INT TERM

stage "dependencies"
velmora_install_deps_and_reexec "$@" || exit 1

if [ $run_native = 1 ]; then
  stage "native: configure and build"
  if cmake --preset native >/dev/null && cmake --build --preset native --parallel "$jobs"; then
    stage "native: tests"
    run_ctest native "${ctest_args[@]}" || failed+=("native tests")
  else
    failed+=("native build")
  fi
fi

if [ $run_win32 = 1 ]; then
  stage "win32: configure and build"
  if cmake --preset win32 >/dev/null && cmake --build --preset win32 --parallel "$jobs"; then
    stage "win32: Xvfb and fresh Wine prefixes"
    export VELMORA_XVFB_LOG="$root/build/xvfb.log"
    if velmora_start_xvfb && velmora_create_test_prefixes; then
      velmora_log "prefixes ready: $VELMORA_WINEPREFIX, $VELMORA_WINEPREFIX_HIDPI (LogPixels $VELMORA_HIDPI_LOGPIXELS)"
      velmora_start_wineservers "$VELMORA_WINEPREFIX" "$VELMORA_WINEPREFIX_HIDPI"
      rm -rf "$root/build/win32/wine-artefacts" "$root/build/win32/test-results"
      stage "win32: tests"
      run_ctest win32 "${ctest_args[@]}" || failed+=("win32 tests")
      if compgen -G "$root/build/win32/wine-artefacts/*" >/dev/null; then
        velmora_log "screenshots of failed GUI tests: build/win32/wine-artefacts/"
      fi
    else
      failed+=("win32 test set-up (Xvfb or Wine prefix)")
    fi
  else
    failed+=("win32 build")
  fi
fi

stage "done"
printf '%s\n' "${summaries[@]}"
if [ ${#failed[@]} -gt 0 ]; then
  printf 'FAILED: %s\n' "${failed[@]}"
  exit 1
fi
echo "All builds and tests passed."
