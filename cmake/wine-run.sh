#!/usr/bin/env bash
# Runs a Windows program under Wine in the project's own prefix, with code
# page 936 as the ANSI code page and no Mono/Gecko prompts. CTest runs every
# Windows test through it (CMAKE_CROSSCOMPILING_EMULATOR).
#
# Prefix: $VELMORA_WINEPREFIX (default build/wineprefix), or, for tests
# registered with HIDPI (VELMORA_WINE_HIDPI=1), $VELMORA_WINEPREFIX_HIDPI
# (default build/wineprefix-hidpi). A missing prefix is created first, once,
# even when several tests start together; scripts/test.sh makes fresh ones.
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# shellcheck source=scripts/lib.sh
. "$here/scripts/lib.sh"
velmora_wine_env
if [ "${VELMORA_WINE_HIDPI:-0}" = 1 ]; then
  export WINEPREFIX=$VELMORA_WINEPREFIX_HIDPI
  velmora_ensure_prefix "$WINEPREFIX" "$VELMORA_HIDPI_LOGPIXELS" || exit 125
else
  export WINEPREFIX=$VELMORA_WINEPREFIX
  velmora_ensure_prefix "$WINEPREFIX" "" || exit 125
fi
exec wine "$@"
