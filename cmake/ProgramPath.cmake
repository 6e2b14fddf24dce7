# velmora_program_path(<out-var> <unix-path>)
# The path by which a program of this build reaches a file of the build
# machine, for paths compiled into test programs or handed to them. Under
# Wine (the cross build) drive Z: is the Unix root, so "/a/b" becomes
# "Z:/a/b"; natively the path stays as it is. Generator expressions such as
# $<TARGET_FILE:...> may stand for the path.
include_guard(GLOBAL)

function(velmora_program_path out unix_path)
  if(CMAKE_CROSSCOMPILING)
    set(${out} "Z:${unix_path}" PARENT_SCOPE)
  else()
    set(${out} "${unix_path}" PARENT_SCOPE)
  endif()
endfunction()
