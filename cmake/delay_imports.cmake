# orv_delay_imports(target LIB:DLL ...): the program loads these system libraries only when it
# first calls into one of them, not at its start. A delay-import library of the same name,
# made here from the toolchain's import library, is found first by this target's link alone.
function(orv_delay_imports target)
  set(dir ${CMAKE_BINARY_DIR}/delay_imports/${target})
  set(outputs)
  foreach(spec IN LISTS ARGN)
    string(REPLACE ":" ";" parts ${spec})
    list(GET parts 0 lib)
    list(GET parts 1 dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=lib${lib}.a
                    OUTPUT_VARIABLE import OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${import}" OR NOT EXISTS "${import}")
      message(FATAL_ERROR "orv_delay_imports: no import library lib${lib}.a")
    endif()
    add_custom_command(OUTPUT ${dir}/lib${lib}.a
      COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
      COMMAND ${CMAKE_COMMAND} -DNM=${CMAKE_NM} -DIMPORT=${import} -DDLL=${dll} -DDEF=${dir}/${lib}.def
              -P ${CMAKE_SOURCE_DIR}/cmake/delay_import_def.cmake
      COMMAND ${CMAKE_DLLTOOL} -d ${dir}/${lib}.def -y ${dir}/lib${lib}.a
      DEPENDS ${import} ${CMAKE_SOURCE_DIR}/cmake/delay_import_def.cmake
      VERBATIM)
    list(APPEND outputs ${dir}/lib${lib}.a)
  endforeach()
  # A library taken off the list must not stay in the folder, where the link would still find it.
  file(GLOB present ${dir}/lib*.a)
  foreach(file IN LISTS present)
    if(NOT file IN_LIST outputs AND NOT file MATCHES "_delay\\.a$")
      file(REMOVE ${file})
    endif()
  endforeach()
  add_custom_target(${target}_delay_imports DEPENDS ${outputs})
  add_dependencies(${target} ${target}_delay_imports)
  target_link_directories(${target} BEFORE PRIVATE ${dir})
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${outputs})
endfunction()

# orv_delay_own_imports(target DLLTARGET ...): the same for libraries built here. Their import
# libraries come on the link line by path and in an order of their own, so the delay-import
# thunks are linked into the program whole, ahead of everything: the plain imports are then
# never needed.
function(orv_delay_own_imports target)
  set(dir ${CMAKE_BINARY_DIR}/delay_imports/${target})
  set(outputs)
  foreach(dll IN LISTS ARGN)
    set(out ${dir}/lib${dll}_delay.a)
    add_custom_command(OUTPUT ${out}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
      COMMAND ${CMAKE_COMMAND} -DNM=${CMAKE_NM} -DIMPORT=$<TARGET_LINKER_FILE:${dll}>
              -DDLL=$<TARGET_FILE_NAME:${dll}> -DDEF=${dir}/${dll}_delay.def
              -P ${CMAKE_SOURCE_DIR}/cmake/delay_import_def.cmake
      COMMAND ${CMAKE_DLLTOOL} -d ${dir}/${dll}_delay.def -y ${out}
      DEPENDS ${dll} ${CMAKE_SOURCE_DIR}/cmake/delay_import_def.cmake
      VERBATIM)
    list(APPEND outputs ${out})
    # One option per library: repeated options would be merged into one.
    target_link_options(${target} PRIVATE "SHELL:-Wl,--whole-archive ${out} -Wl,--no-whole-archive")
  endforeach()
  add_custom_target(${target}_own_delay_imports DEPENDS ${outputs})
  add_dependencies(${target} ${target}_own_delay_imports)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${outputs})
endfunction()
