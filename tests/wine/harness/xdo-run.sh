#!/bin/sh
# Runs xdotool on behalf of a Windows test program under Wine.
#
# Wine starts Unix executables named in CreateProcess, but hands back no
# process handle to wait on, so the caller cannot see the end of the run.
# This script tells it instead: it writes xdotool's exit code and output to
# RESULT_FILE.part and renames it to RESULT_FILE when xdotool is done; the
# caller waits for RESULT_FILE to appear.
#
# Usage: xdo-run.sh RESULT_FILE XDOTOOL_ARGUMENT...
result=$1
shift
mkdir -p "$(dirname "$result")"
output=$(xdotool "$@" 2>&1)
status=$?
printf '%s\n%s\n' "$status" "$output" >"$result.part" && mv -f "$result.part" "$result"
