# shellcheck shell=bash
# Shared by scripts/test.sh, scripts/demo.sh and cmake/wine-run.sh: the Wine
# prefixes under build/, the Xvfb display and the persistent wineservers.
# Source it; it defines functions and variables, and runs nothing.
#
# Variables (exported, so that CTest and the test programs see them):
#   VELMORA_WINEPREFIX        normal prefix, default build/wineprefix
#   VELMORA_WINEPREFIX_HIDPI  high-DPI prefix, default build/wineprefix-hidpi
#   VELMORA_HIDPI_LOGPIXELS   DPI of the high-DPI prefix, default 144

VELMORA_ROOT=${VELMORA_ROOT:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}
export VELMORA_WINEPREFIX=${VELMORA_WINEPREFIX:-$VELMORA_ROOT/build/wineprefix}
export VELMORA_WINEPREFIX_HIDPI=${VELMORA_WINEPREFIX_HIDPI:-$VELMORA_ROOT/build/wineprefix-hidpi}
export VELMORA_HIDPI_LOGPIXELS=${VELMORA_HIDPI_LOGPIXELS:-144}

# Bump when the prefix settings below change: older prefixes are rebuilt.
VELMORA_PREFIX_VERSION=3

# Fonts a Chinese Windows has and Wine lacks, drawn with installed ones. The
# Song faces get a Ming face of the same metrics (its cell is one em high, so
# 12-pixel text fits 12-pixel list rows); the others a sans-serif one.
VELMORA_SONG_FONT_REPLACEMENTS=("宋体" "SimSun" "新宋体" "NSimSun")
VELMORA_SONG_FONT="AR PL UMing CN"
VELMORA_FONT_REPLACEMENTS=("微软雅黑" "Microsoft YaHei" "MS Shell Dlg" "MS Shell Dlg 2" "Tahoma")
VELMORA_CJK_FONT="WenQuanYi Zen Hei"

velmora_log() { printf '[velmora] %s\n' "$*" >&2; }

# Installs the dependencies, then makes sure this shell can use the zh_CN
# locale. glibc reads the locale archive once per process, so a shell that
# started before install-deps.sh generated the locale cannot switch to it
# (bash warns "setlocale: LC_ALL: cannot change locale"); the script then
# starts again in a fresh process. $@ = the calling script's arguments.
velmora_install_deps_and_reexec() {
  "$VELMORA_ROOT/scripts/install-deps.sh" || { velmora_log "installing dependencies failed"; return 1; }
  if [ -z "${VELMORA_REEXECUTED:-}" ] && [ -n "$( (export LC_ALL=zh_CN.UTF-8) 2>&1)" ]; then
    VELMORA_REEXECUTED=1 exec "$0" "$@"
  fi
}

# Settings every Wine run of the project uses (cmake/wine-run.sh as well).
velmora_wine_env() {
  export WINEARCH=win32
  export WINEDEBUG=${WINEDEBUG:--all}
  export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
  # Wine takes the ANSI code page from the locale: 936 (GBK).
  export LC_ALL=zh_CN.UTF-8
  export LANG=zh_CN.UTF-8
}

# Registry settings of a prefix as a .reg file (UTF-16LE, as regedit
# reads "Version 5.00" files). $1 = LogPixels or empty for the default 96.
_velmora_prefix_reg() {
  local logpixels=$1 name
  {
    printf 'Windows Registry Editor Version 5.00\r\n\r\n'
    printf '[HKEY_CURRENT_USER\\Software\\Wine\\Fonts\\Replacements]\r\n'
    for name in "${VELMORA_SONG_FONT_REPLACEMENTS[@]}"; do
      printf '"%s"="%s"\r\n' "$name" "$VELMORA_SONG_FONT"
    done
    for name in "${VELMORA_FONT_REPLACEMENTS[@]}"; do
      printf '"%s"="%s"\r\n' "$name" "$VELMORA_CJK_FONT"
    done
    printf '\r\n'
    # No window manager runs on Xvfb: with unmanaged windows Wine moves the
    # X input focus itself whenever a window is activated, so keys typed
    # through xdotool reach the window Wine made active.
    printf '[HKEY_CURRENT_USER\\Software\\Wine\\X11 Driver]\r\n'
    printf '"Managed"="N"\r\n\r\n'
    if [ -n "$logpixels" ]; then
      # Wine 8 takes the system DPI from here (winecfg's "Screen resolution").
      printf '[HKEY_CURRENT_USER\\Control Panel\\Desktop]\r\n'
      printf '"LogPixels"=dword:%08x\r\n\r\n' "$logpixels"
    fi
  } | iconv -f UTF-8 -t UTF-16LE | { printf '\xff\xfe'; cat; }
}

_velmora_prefix_stamp() { printf 'version=%s logpixels=%s\n' "$VELMORA_PREFIX_VERSION" "${1:-96}"; }

# True if $1 is a finished prefix made with the current settings ($2 = LogPixels).
velmora_prefix_ready() {
  local prefix=$1 logpixels=${2:-}
  [ -f "$prefix/system.reg" ] && [ -f "$prefix/.velmora-prefix" ] &&
    [ "$(cat "$prefix/.velmora-prefix")" = "$(_velmora_prefix_stamp "$logpixels")" ]
}

# Makes a fresh prefix at $1 ($2 = LogPixels, empty for 96): boots it, adds
# the settings and waits until its wineserver has written the registry.
velmora_create_prefix() {
  local prefix=$1 logpixels=${2:-} reg
  (
    velmora_wine_env
    export WINEPREFIX=$prefix
    WINEPREFIX=$prefix wineserver -k 2>/dev/null || true
    rm -rf "$prefix"
    mkdir -p "$(dirname "$prefix")"
    wineboot -i </dev/null >/dev/null 2>&1 || { velmora_log "wineboot failed for $prefix"; exit 1; }
    reg=$(dirname "$prefix")/.$(basename "$prefix").reg
    _velmora_prefix_reg "$logpixels" >"$reg"
    # regedit reads "/..." as a switch: hand it the Z: form of the path.
    wine regedit /S "Z:${reg//\//\\}" </dev/null >/dev/null 2>&1 || { velmora_log "regedit failed for $prefix"; exit 1; }
    rm -f "$reg"
    wineserver -w
    _velmora_prefix_stamp "$logpixels" >"$prefix/.velmora-prefix"
  )
}

# Creates the prefix when it is missing, or when it is one of ours made with
# older settings; a prefix someone else made is used as it is. Safe when
# several callers race (parallel CTest runs starting on a missing prefix).
velmora_prefix_wanted() {
  local prefix=$1 logpixels=${2:-}
  if [ ! -f "$prefix/system.reg" ]; then return 0; fi
  [ -f "$prefix/.velmora-prefix" ] && ! velmora_prefix_ready "$prefix" "$logpixels"
}

velmora_ensure_prefix() {
  local prefix=$1 logpixels=${2:-}
  velmora_prefix_wanted "$prefix" "$logpixels" || return 0
  mkdir -p "$(dirname "$prefix")"
  (
    flock 9
    if velmora_prefix_wanted "$prefix" "$logpixels"; then
      velmora_log "creating Wine prefix $prefix"
      velmora_create_prefix "$prefix" "$logpixels"
    fi
  ) 9>"$prefix.lock"
}

# Both prefixes, fresh, built side by side.
velmora_create_test_prefixes() {
  local status=0
  velmora_create_prefix "$VELMORA_WINEPREFIX" "" &
  local normal=$!
  velmora_create_prefix "$VELMORA_WINEPREFIX_HIDPI" "$VELMORA_HIDPI_LOGPIXELS" &
  local hidpi=$!
  wait "$normal" || status=1
  wait "$hidpi" || status=1
  return $status
}

# ---- Xvfb -------------------------------------------------------------------

VELMORA_XVFB_PID=""

# Starts Xvfb on the first free display from :90 on and exports DISPLAY.
velmora_start_xvfb() {
  local n deadline
  for n in $(seq 90 199); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp -noreset >"${VELMORA_XVFB_LOG:-/dev/null}" 2>&1 &
    VELMORA_XVFB_PID=$!
    deadline=$((SECONDS + 20))
    while [ $SECONDS -lt $deadline ]; do
      if ! kill -0 "$VELMORA_XVFB_PID" 2>/dev/null; then
        break  # lost a race for this display number: try the next
      fi
      if xdpyinfo -display ":$n" >/dev/null 2>&1; then
        export DISPLAY=":$n"
        velmora_log "Xvfb on $DISPLAY (pid $VELMORA_XVFB_PID)"
        return 0
      fi
      sleep 0.1
    done
    kill "$VELMORA_XVFB_PID" 2>/dev/null
    wait "$VELMORA_XVFB_PID" 2>/dev/null
    VELMORA_XVFB_PID=""
  done
  velmora_log "could not start Xvfb"
  return 1
}

velmora_stop_xvfb() {
  if [ -n "$VELMORA_XVFB_PID" ]; then
    kill "$VELMORA_XVFB_PID" 2>/dev/null
    wait "$VELMORA_XVFB_PID" 2>/dev/null
    VELMORA_XVFB_PID=""
  fi
}

# True if $DISPLAY names an X server that answers.
velmora_display_answers() {
  [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1
}

# ---- wineserver --------------------------------------------------------------

# A persistent wineserver per prefix: many short Wine runs share it. The
# first Wine program of a server starts the prefix's services
# (services.exe, winedevice.exe, rpcss.exe ...), which inherit its stdout
# and stderr and live as long as the server. Started by a test, they would
# hold that test's output pipe open and CTest would wait on it until the
# timeout; so start them here, with /dev/null as their output.
velmora_start_wineservers() {
  local prefix
  for prefix in "$@"; do
    (
      velmora_wine_env
      export WINEPREFIX=$prefix
      wineserver -p </dev/null >/dev/null 2>&1
      wine cmd /c exit </dev/null >/dev/null 2>&1
    )
  done
}

velmora_stop_wineservers() {
  local prefix
  for prefix in "$@"; do
    [ -d "$prefix" ] && (velmora_wine_env; WINEPREFIX=$prefix wineserver -k 2>/dev/null)
  done
  return 0
}
