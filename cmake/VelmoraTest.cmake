# velmora_add_test(TARGET <exe> [NAME <test>] [GUI] [HIDPI] [TIMEOUT <s>]
#                  [ARGS <arg>...] [ENVIRONMENT <K=V>...] [LABELS <label>...])
# Registers a GoogleTest program with CTest, the way this build runs it.
#
# Cross build (Windows programs, run under Wine through
# CMAKE_CROSSCOMPILING_EMULATOR): the whole program is one CTest test named
# NAME (default: the target), since every case of its own would start Wine
# once more. GoogleTest writes its XML report to
# <build>/test-results/<NAME>.xml. Labels: wine, and with
#   GUI    a program that opens windows, reads the screen or sends input
#          through X. All such tests share one display and one keyboard
#          focus, so they hold RESOURCE_LOCK wine_display and never overlap;
#          everything else may run beside them. Label wine_gui; the harness's
#          environment (WineTestEnvironment.cmake).
#   HIDPI  (with GUI) runs in the high-DPI prefix (LogPixels =
#          VELMORA_HIDPI_LOGPIXELS). Label wine_hidpi.
# TIMEOUT defaults to 300 s for the whole program.
#
# Native build: each case is a CTest test of its own under GoogleTest's name
# (Suite.Case), listed when ctest starts; starting the program per case is
# cheap here. Label native. NAME is not used. GUI changes nothing, since the
# headless window system needs no display; a HIDPI registration adds nothing,
# as there is no prefix to run in (a headless case picks its density itself).
# A program is registered once natively: its cases would otherwise share names.
# TIMEOUT, when given, holds for each case.
#
# In both builds ARGS follow GoogleTest's own arguments, ENVIRONMENT is set
# for the test, LABELS are added to the ones above, and the test runs in the
# current binary folder.
include_guard(GLOBAL)
include(GoogleTest)
include(${CMAKE_CURRENT_LIST_DIR}/ProgramPath.cmake)
if(CMAKE_CROSSCOMPILING)
  include(${CMAKE_CURRENT_LIST_DIR}/WineTestEnvironment.cmake)
endif()

function(velmora_add_test)
  cmake_parse_arguments(PARSE_ARGV 0 ARG "GUI;HIDPI" "TARGET;NAME;TIMEOUT" "ARGS;ENVIRONMENT;LABELS")
  if(NOT ARG_TARGET)
    message(FATAL_ERROR "velmora_add_test: TARGET is required")
  endif()
  if(ARG_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "velmora_add_test(${ARG_TARGET}): unknown arguments ${ARG_UNPARSED_ARGUMENTS}")
  endif()
  if(ARG_HIDPI AND NOT ARG_GUI)
    # A high-DPI run is only meaningful with windows on the display.
    message(FATAL_ERROR "velmora_add_test(${ARG_TARGET}): HIDPI needs GUI")
  endif()
  if(CMAKE_CROSSCOMPILING)
    _velmora_add_wine_test()
  else()
    _velmora_add_native_test()
  endif()
endfunction()

# Called from velmora_add_test, whose ARG_ variables it reads.
function(_velmora_add_wine_test)
  if(NOT ARG_NAME)
    set(ARG_NAME ${ARG_TARGET})
  endif()
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  velmora_program_path(report "${VELMORA_WINE_RESULTS_DIR}/${ARG_NAME}.xml")
  add_test(NAME ${ARG_NAME}
    COMMAND ${ARG_TARGET} --gtest_output=xml:${report} ${ARG_ARGS}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})

  set(env ${ARG_ENVIRONMENT})
  set(labels wine)
  if(ARG_GUI)
    _velmora_wine_gui_environment(gui_env "${ARG_HIDPI}")
    list(APPEND env ${gui_env})
    list(APPEND labels wine_gui)
    if(ARG_HIDPI)
      list(APPEND labels wine_hidpi)
    endif()
  endif()
  list(APPEND labels ${ARG_LABELS})
  set_tests_properties(${ARG_NAME} PROPERTIES
    LABELS "${labels}"
    TIMEOUT ${ARG_TIMEOUT})
  if(env)
    set_tests_properties(${ARG_NAME} PROPERTIES ENVIRONMENT "${env}")
  endif()
  if(ARG_GUI)
    set_tests_properties(${ARG_NAME} PROPERTIES RESOURCE_LOCK wine_display)
  endif()
endfunction()

# Called from velmora_add_test, whose ARG_ variables it reads.
function(_velmora_add_native_test)
  if(NOT ARG_HIDPI)
    get_property(registered GLOBAL PROPERTY _VELMORA_NATIVE_TEST_TARGETS)
    if(ARG_TARGET IN_LIST registered)
      message(FATAL_ERROR "velmora_add_test(${ARG_TARGET}): registered twice; "
        "natively its cases would have the same names twice")
    endif()
    set_property(GLOBAL APPEND PROPERTY _VELMORA_NATIVE_TEST_TARGETS ${ARG_TARGET})

    set(cases_var _velmora_cases_${ARG_TARGET})
    gtest_discover_tests(${ARG_TARGET}
      DISCOVERY_MODE PRE_TEST
      DISCOVERY_TIMEOUT 60
      EXTRA_ARGS ${ARG_ARGS}
      TEST_LIST ${cases_var})

    # The cases exist only once ctest has listed them, so their properties
    # are set by a script that ctest reads after the listing. (Discovery's
    # own PROPERTIES would split list values such as "native;soak".)
    set(labels native ${ARG_LABELS})
    set(props "LABELS [==[${labels}]==]")
    if(ARG_ENVIRONMENT)
      string(APPEND props " ENVIRONMENT [==[${ARG_ENVIRONMENT}]==]")
    endif()
    if(ARG_TIMEOUT)
      string(APPEND props " TIMEOUT ${ARG_TIMEOUT}")
    endif()
    set(props_file ${CMAKE_CURRENT_BINARY_DIR}/${ARG_TARGET}_case_properties.cmake)
    file(WRITE ${props_file}
      "if(${cases_var})\n"
      "  set_tests_properties(\${${cases_var}} PROPERTIES ${props})\n"
      "endif()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${props_file})
  endif()
endfunction()
