# What the Windows test programs need around them under Wine (they run
# through CMAKE_CROSSCOMPILING_EMULATOR = cmake/wine-run.sh). Included by
# VelmoraTest.cmake in the cross build; velmora_add_test hands GUI tests
# the environment made by _velmora_wine_gui_environment.
#
# Environment. scripts/test.sh sets up and exports, CTest passes through:
#   DISPLAY                   the Xvfb display the GUI tests use.
#   VELMORA_WINEPREFIX        the prefix the tests run in (default
#                             <source>/build/wineprefix).
#   VELMORA_WINEPREFIX_HIDPI  the high-DPI prefix (default
#                             <source>/build/wineprefix-hidpi).
#   VELMORA_HIDPI_LOGPIXELS   the DPI of that prefix (default 144), stored as
#                             HKCU\Control Panel\Desktop\LogPixels (REG_DWORD),
#                             which Wine 8 reads for the system DPI.
# Set per GUI test by velmora_add_test (the harness library has the same
# paths built in, for programs run by hand):
#   VELMORA_WINE_HIDPI=1      wine-run.sh then uses VELMORA_WINEPREFIX_HIDPI.
#   VELMORA_XDO_RUNNER        Unix path of tests/wine/harness/xdo-run.sh, the
#                             script through which a test runs xdotool.
#   VELMORA_XDO_SPOOL         Unix folder for that script's result files:
#                             <build>/wine-xdo.
#   VELMORA_ARTEFACT_DIR      Windows path (see velmora_program_path) where
#                             failed GUI tests leave screenshots:
#                             <build>/wine-artefacts.
# Both prefixes (scripts/lib.sh) run with code page 936, map "宋体",
# "SimSun", "新宋体" and "NSimSun" to "AR PL UMing CN" and "微软雅黑",
# "MS Shell Dlg", "MS Shell Dlg 2" and "Tahoma" to "WenQuanYi Zen Hei", and
# set X11 Driver\Managed=N: no window manager runs on Xvfb, and unmanaged
# Wine windows take the X keyboard focus themselves when activated.
include_guard(GLOBAL)
include(${CMAKE_CURRENT_LIST_DIR}/ProgramPath.cmake)

if(DEFINED ENV{VELMORA_HIDPI_LOGPIXELS})
  set(_velmora_hidpi_default "$ENV{VELMORA_HIDPI_LOGPIXELS}")
else()
  set(_velmora_hidpi_default 144)
endif()
set(VELMORA_HIDPI_LOGPIXELS "${_velmora_hidpi_default}" CACHE STRING
  "LogPixels of the high-DPI Wine prefix (scripts/lib.sh creates it with the same value)")
# Cache entries rather than plain variables: they are read in directories
# far below the one that included this file.
get_filename_component(_velmora_root "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
set(VELMORA_XDO_RUNNER "${_velmora_root}/tests/wine/harness/xdo-run.sh" CACHE INTERNAL
  "Unix path of the script through which Windows tests run xdotool")
set(VELMORA_XDO_SPOOL "${CMAKE_BINARY_DIR}/wine-xdo" CACHE INTERNAL
  "Unix folder for the result files of xdo-run.sh")
set(VELMORA_WINE_ARTEFACT_DIR "${CMAKE_BINARY_DIR}/wine-artefacts" CACHE INTERNAL
  "Screenshots of failed GUI tests")
set(VELMORA_WINE_RESULTS_DIR "${CMAKE_BINARY_DIR}/test-results" CACHE INTERNAL
  "GoogleTest XML reports of the Wine tests")
file(MAKE_DIRECTORY "${VELMORA_XDO_SPOOL}")

# The environment of a GUI test, as a list of K=V.
function(_velmora_wine_gui_environment out hidpi)
  velmora_program_path(artefacts "${VELMORA_WINE_ARTEFACT_DIR}")
  set(env
    "VELMORA_XDO_RUNNER=${VELMORA_XDO_RUNNER}"
    "VELMORA_XDO_SPOOL=${VELMORA_XDO_SPOOL}"
    "VELMORA_ARTEFACT_DIR=${artefacts}")
  if(hidpi)
    list(APPEND env "VELMORA_WINE_HIDPI=1")
  endif()
  set(${out} "${env}" PARENT_SCOPE)
endfunction()
