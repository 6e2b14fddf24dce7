#!/usr/bin/env bash
# Runs a Windows program under Wine in the project's own prefix, with code
# page 936 as the ANSI code page and no Mono/Gecko prompts.
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
export WINEPREFIX=${VELMORA_WINEPREFIX:-$here/build/wineprefix}
export WINEARCH=win32
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
export LC_ALL=zh_CN.UTF-8
export LANG=zh_CN.UTF-8
exec wine "$@"
