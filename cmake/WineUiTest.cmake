# Registers Windows test programs with CTest so that they run under Wine
# (through CMAKE_CROSSCOMPILING_EMULATOR = cmake/wine-run.sh).
#
#   velmora_add_wine_gui_test(TARGET <exe> [NAME <test>] [HIDPI] [TIMEOUT <s>]
#                             [ARGS <arg>...] [ENVIRONMENT <K=V>...] [LABELS <l>...])
#     A program that opens windows, reads the screen or sends input through
#     X. All such tests share one display and one keyboard focus, so they
#     hold RESOURCE_LOCK wine_display and never overlap; everything else may
#     run beside them. Labels: wine, wine_gui (and wine_hidpi with HIDPI).
#     HIDPI runs it in the high-DPI prefix (LogPixels = VELMORA_HIDPI_LOGPIXELS).
#
#   velmora_add_wine_test(TARGET <exe> [NAME <test>] [TIMEOUT <s>]
#                         [ARGS <arg>...] [ENVIRONMENT <K=V>...] [LABELS <l>...])
#     A program without windows: runs in parallel with anything. Label: wine.
#
# Both add the whole executable as one CTest test (gtest discovery would
# start Wine once more per program) and have GoogleTest write its XML report
# to <build>/test-results/<test>.xml. For gtest_discover_tests use
#   velmora_wine_gui_test_properties(<out-var> [HIDPI])
#   gtest_discover_tests(<exe> DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
#                        PROPERTIES ${<out-var>})
# (label wine_gui only, and the harness's built-in paths; see below).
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
# Set per test by the functions here (the harness library has the same
# paths built in, for programs run by hand or found by gtest discovery):
#   VELMORA_WINE_HIDPI=1      wine-run.sh then uses VELMORA_WINEPREFIX_HIDPI.
#   VELMORA_XDO_RUNNER        Unix path of tests/wine/harness/xdo-run.sh, the
#                             script through which a test runs xdotool.
#   VELMORA_XDO_SPOOL         Unix folder for that script's result files:
#                             <build>/wine-xdo.
#   VELMORA_ARTEFACT_DIR      Windows path (Z:...) where failed GUI tests
#                             leave screenshots: <build>/wine-artefacts.
# Both prefixes (scripts/lib.sh) run with code page 936, map "宋体",
# "SimSun", "新宋体" and "NSimSun" to "AR PL UMing CN" and "微软雅黑",
# "MS Shell Dlg", "MS Shell Dlg 2" and "Tahoma" to "WenQuanYi Zen Hei", and
# set X11 Driver\Managed=N: no window manager runs on Xvfb, and unmanaged
# Wine windows take the X keyboard focus themselves when activated.
include_guard(GLOBAL)

if(DEFINED ENV{VELMORA_HIDPI_LOGPIXELS})
  set(_velmora_hidpi_default "$ENV{VELMORA_HIDPI_LOGPIXELS}")
else()
  set(_velmora_hidpi_default 144)
endif()
set(VELMORA_HIDPI_LOGPIXELS "${_velmora_hidpi_default}" CACHE STRING
  "LogPixels of the high-DPI Wine prefix (scripts/lib.sh creates it with the same value)")
# Cache entries rather than plain variables: the functions below are called
# from directories that never included this file themselves.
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

# Drive Z: of a Wine prefix is the Unix root.
function(_velmora_wine_path out unix_path)
  set(${out} "Z:${unix_path}" PARENT_SCOPE)
endfunction()

# The environment of a GUI test, as a list of K=V.
function(_velmora_wine_gui_environment out hidpi)
  _velmora_wine_path(artefacts "${VELMORA_WINE_ARTEFACT_DIR}")
  set(env
    "VELMORA_XDO_RUNNER=${VELMORA_XDO_RUNNER}"
    "VELMORA_XDO_SPOOL=${VELMORA_XDO_SPOOL}"
    "VELMORA_ARTEFACT_DIR=${artefacts}")
  if(hidpi)
    list(APPEND env "VELMORA_WINE_HIDPI=1")
  endif()
  set(${out} "${env}" PARENT_SCOPE)
endfunction()

function(velmora_wine_gui_test_properties out)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "HIDPI" "" "")
  # CMake 3.25's discovery script splits every list value it is handed
  # (ENVIRONMENT "A=1;B=2" arrives as ENVIRONMENT A=1 plus a stray B=2), so
  # only single values here. The harness has the other settings built in.
  set(props RESOURCE_LOCK wine_display LABELS wine_gui)
  if(ARG_HIDPI)
    list(APPEND props ENVIRONMENT VELMORA_WINE_HIDPI=1)
  endif()
  set(${out} ${props} PARENT_SCOPE)
endfunction()

function(_velmora_add_wine_test gui)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "HIDPI" "TARGET;NAME;TIMEOUT" "ARGS;ENVIRONMENT;LABELS")
  if(NOT ARG_TARGET)
    message(FATAL_ERROR "velmora_add_wine_*test: TARGET is required")
  endif()
  if(NOT ARG_NAME)
    set(ARG_NAME ${ARG_TARGET})
  endif()
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  _velmora_wine_path(report "${VELMORA_WINE_RESULTS_DIR}/${ARG_NAME}.xml")
  add_test(NAME ${ARG_NAME}
    COMMAND ${ARG_TARGET} --gtest_output=xml:${report} ${ARG_ARGS}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})

  set(env ${ARG_ENVIRONMENT})
  set(labels wine ${ARG_LABELS})
  if(gui)
    _velmora_wine_gui_environment(gui_env "${ARG_HIDPI}")
    list(APPEND env ${gui_env})
    list(APPEND labels wine_gui)
    if(ARG_HIDPI)
      list(APPEND labels wine_hidpi)
    endif()
  endif()
  set_tests_properties(${ARG_NAME} PROPERTIES
    LABELS "${labels}"
    TIMEOUT ${ARG_TIMEOUT})
  if(env)
    set_tests_properties(${ARG_NAME} PROPERTIES ENVIRONMENT "${env}")
  endif()
  if(gui)
    set_tests_properties(${ARG_NAME} PROPERTIES RESOURCE_LOCK wine_display)
  endif()
endfunction()

function(velmora_add_wine_gui_test)
  _velmora_add_wine_test(TRUE ${ARGN})
endfunction()

function(velmora_add_wine_test)
  cmake_parse_arguments(PARSE_ARGV 0 ARG "HIDPI" "" "")
  if(ARG_HIDPI)
    # A high-DPI run is only meaningful with windows on the display.
    message(FATAL_ERROR "velmora_add_wine_test: HIDPI needs velmora_add_wine_gui_test")
  endif()
  _velmora_add_wine_test(FALSE ${ARGN})
endfunction()
