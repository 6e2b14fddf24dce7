# velmora_host_folder(<target> <folder> <test|demo>)
# Puts a Windows host program in a folder of its own with Velmora.dll and the
# six test or demo plug-ins beside it, as a host installs them. The copies are
# made when the program links, and the program relinks whenever the library
# or a plug-in changes, so the folder never holds stale copies.
include_guard(GLOBAL)

function(velmora_host_folder target folder plugins)
  if(plugins STREQUAL "test")
    set(plugin_dir ${VELMORA_TEST_PLUGIN_DIR})
  else()
    set(plugin_dir ${VELMORA_DEMO_PLUGIN_DIR})
  endif()
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${folder})
  set(beside $<TARGET_FILE:Velmora>)
  add_dependencies(${target} Velmora)
  foreach(kind normal ironport zq cellopoint karvws focussendws)
    add_dependencies(${target} velmora_${plugins}_plugin_${kind})
    list(APPEND beside $<TARGET_FILE:velmora_${plugins}_plugin_${kind}>)
  endforeach()
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${beside})
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:Velmora> ${folder}
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${plugin_dir} ${folder}
    VERBATIM)
endfunction()
