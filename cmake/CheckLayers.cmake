# Checks that no layer includes a header of a layer above it, and lists every
# offending include. Run as a test of the native build:
#   cmake -DSOURCE_DIR=<source root> -P cmake/CheckLayers.cmake
#
# Each rule names a folder and the folders that none of its files (tests
# included) may include from.
set(velmora_layer_rules
  "base: vcl host skin ado plugins settings library"
  "vcl: host skin ado plugins settings library")

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "CheckLayers.cmake: pass -DSOURCE_DIR=<source root>")
endif()

set(offenders)
foreach(rule IN LISTS velmora_layer_rules)
  string(REGEX MATCH "^([^:]+): *(.*)$" matched "${rule}")
  set(folder "${CMAKE_MATCH_1}")
  string(REPLACE " " "|" forbidden "${CMAKE_MATCH_2}")
  file(GLOB_RECURSE files RELATIVE "${SOURCE_DIR}"
    "${SOURCE_DIR}/${folder}/*.h" "${SOURCE_DIR}/${folder}/*.cpp" "${SOURCE_DIR}/${folder}/*.rc")
  list(SORT files)
  foreach(file IN LISTS files)
    file(STRINGS "${SOURCE_DIR}/${file}" includes
      REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<](${forbidden})/")
    foreach(line IN LISTS includes)
      string(STRIP "${line}" line)
      list(APPEND offenders "${file}: ${line}")
    endforeach()
  endforeach()
endforeach()

if(offenders)
  list(LENGTH offenders count)
  list(JOIN offenders "\n  " listing)
  message(FATAL_ERROR "${count} include(s) reach into a layer above:\n  ${listing}")
endif()
message(STATUS "Every layer includes only from its own and the layers below it")
