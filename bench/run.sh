#!/usr/bin/env bash
# Builds velmora_bench.exe (win32 preset) and runs it under Wine on a
# private Xvfb display, in a Wine prefix of its own (build/prefix-bench, made
# on first use), so that it never disturbs a test run. Prints the figures.
#
# Usage: bench/run.sh [--no-build] [--runs N] [--rows N...] [--large-runs N | --no-large] [--no-peak]
#        bench/run.sh [--no-build] --drift [CALLS] [--rows N]
#   VELMORA_BENCH_BUILD  build tree to use (default build/win32)
#   VELMORA_BENCH_PREFIX Wine prefix to run in (default build/prefix-bench)
set -uo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# shellcheck source=scripts/lib.sh
. "$root/scripts/lib.sh"
exec </dev/null

build_dir=${VELMORA_BENCH_BUILD:-$root/build/win32}
prefix=${VELMORA_BENCH_PREFIX:-$root/build/prefix-bench}
build=1
args=()
for arg in "$@"; do
  case $arg in
    --no-build) build=0 ;;
    -h|--help) sed -n '2,10p' "$0"; exit 0 ;;
    *) args+=("$arg") ;;
  esac
done

if [ $build = 1 ]; then
  if [ ! -f "$build_dir/CMakeCache.txt" ]; then
    (cd "$root" && cmake --preset win32 -B "$build_dir") >/dev/null || { velmora_log "configure failed"; exit 1; }
  fi
  cmake --build "$build_dir" --target velmora_bench >/dev/null || { velmora_log "build failed"; exit 1; }
fi
exe=$build_dir/bench-bin/velmora_bench.exe
[ -f "$exe" ] || { velmora_log "no $exe (is bench/ added to the build?)"; exit 1; }

velmora_ensure_prefix "$prefix" "" || exit 1
velmora_start_xvfb || exit 1
cleanup() {
  velmora_stop_wineservers "$prefix"
  velmora_stop_xvfb
}
trap cleanup EXIT
trap 'exit 130' INT TERM

velmora_start_wineservers "$prefix"
velmora_wine_env
cd "$(dirname "$exe")" || exit 1
WINEPREFIX=$prefix wine "$exe" "${args[@]}"
