# Layers point one way: the storage of main/storage and the start-up base of main/startup
# include no header of a window subsystem (their tests and screens drivers may). Checked at
# every configure; a file that breaks the rule stops it with the lines to move.
set(ORV_WINDOW_SUBSYSTEMS albumwindow shelfwindow albumcommands composer design viewer entry kjwizard photoinfo menus
    albumprint launcher)

function(orv_check_layers)
  file(GLOB files ${CMAKE_SOURCE_DIR}/main/storage/*.cpp ${CMAKE_SOURCE_DIR}/main/storage/*.h
       ${CMAKE_SOURCE_DIR}/main/startup/*.cpp ${CMAKE_SOURCE_DIR}/main/startup/*.h)
  list(JOIN ORV_WINDOW_SUBSYSTEMS "|" windows)
  set(found "")
  foreach(f IN LISTS files)
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${f})
    file(STRINGS ${f} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]main/(${windows})/")
    foreach(line IN LISTS lines)
      string(APPEND found "\n  ${rel}: ${line}")
    endforeach()
  endforeach()
  if(found)
    message(FATAL_ERROR "Storage and the start-up base include no window header; move the record fact down, "
                        "the command up, or hand the window's part over through a hook:${found}")
  endif()
endfunction()
orv_check_layers()
