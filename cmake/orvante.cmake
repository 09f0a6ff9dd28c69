# Helpers for declaring deliverables and tests.

# One precompiled header with windows.h, built once and shared by every target: compiling it
# dominates compile time, and each copy of it is over 100 MB. Every target is compiled with the
# same definitions and options as this one (the top CMakeLists sets them before including us).
add_library(orv_pch_base STATIC ${CMAKE_CURRENT_LIST_DIR}/pch_base.cpp ${CMAKE_CURRENT_LIST_DIR}/pch_base.c)
target_precompile_headers(orv_pch_base PRIVATE ${CMAKE_SOURCE_DIR}/shared/pch.h)
target_compile_options(orv_pch_base PUBLIC -Winvalid-pch)
function(orv_pch target)
  target_precompile_headers(${target} REUSE_FROM orv_pch_base)
  target_compile_options(${target} PRIVATE -Winvalid-pch)
endfunction()

# The test programs' own: the same header and GoogleTest's, whose reading otherwise takes
# most of the compile of a short test source. Built with GoogleTest's definitions, as the test
# programs are.
add_library(orv_pch_test STATIC ${CMAKE_CURRENT_LIST_DIR}/pch_base.cpp ${CMAKE_CURRENT_LIST_DIR}/pch_base.c)
target_precompile_headers(orv_pch_test PRIVATE ${CMAKE_SOURCE_DIR}/shared/pch.h
                          "$<$<COMPILE_LANGUAGE:CXX>:<gtest/gtest.h$<ANGLE-R>>")
target_link_libraries(orv_pch_test PRIVATE GTest::gtest)
target_compile_options(orv_pch_test PUBLIC -Winvalid-pch)
function(orv_test_pch target)
  target_precompile_headers(${target} REUSE_FROM orv_pch_test)
  target_compile_options(${target} PRIVATE -Winvalid-pch)
endfunction()

# orv_program_part(target ...): targets that make the program folder. The target "program"
# builds them alone, so that tools/run starts the program without building the tests.
function(orv_program_part)
  set_property(GLOBAL APPEND PROPERTY ORV_PROGRAM_TARGETS ${ARGN})
endfunction()

# orv_program(target NAME "ORVANTE.BIN" [GUI] SOURCES ... LIBS ...)
function(orv_program target)
  cmake_parse_arguments(A "GUI;CONSOLE" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${target} ${A_SOURCES})
  orv_pch(${target})
  orv_program_part(${target})
  if(A_GUI)
    target_link_options(${target} PRIVATE -mwindows -municode)
  else()
    target_link_options(${target} PRIVATE -municode)
  endif()
  target_link_libraries(${target} PRIVATE ${A_LIBS})
  if(A_NAME)
    get_filename_component(stem ${A_NAME} NAME_WE)
    get_filename_component(ext ${A_NAME} EXT)
    set_target_properties(${target} PROPERTIES OUTPUT_NAME ${stem} SUFFIX ${ext})
  endif()
endfunction()

# orv_dll(target NAME "CALDRIX.DLL" SOURCES ... LIBS ... [DEF file])
function(orv_dll target)
  cmake_parse_arguments(A "" "NAME;DEF" "SOURCES;LIBS" ${ARGN})
  add_library(${target} SHARED ${A_SOURCES})
  orv_pch(${target})
  orv_program_part(${target})
  target_link_libraries(${target} PRIVATE ${A_LIBS})
  set_target_properties(${target} PROPERTIES PREFIX "")
  if(A_NAME)
    get_filename_component(stem ${A_NAME} NAME_WE)
    get_filename_component(ext ${A_NAME} EXT)
    set_target_properties(${target} PROPERTIES OUTPUT_NAME ${stem} SUFFIX ${ext})
  endif()
  if(A_DEF)
    target_sources(${target} PRIVATE ${A_DEF})
  endif()
endfunction()

# orv_test(target SOURCES ... LIBS ... [WRAP script]): one test executable, one CTest test. With
# WRAP the test runs as "sh script wine-run program args", for a program that needs the host to
# prepare something around it first.
function(orv_test target)
  cmake_parse_arguments(A "" "TIMEOUT;WRAP" "SOURCES;LIBS" ${ARGN})
  add_executable(${target} ${A_SOURCES})
  orv_test_pch(${target})
  # A test's own code drives and compares; what it tests is compiled as the program is. At
  # -O1 a test source compiles in little more than half the time.
  target_compile_options(${target} PRIVATE -O1)
  # windowscodecs: any test may save or look at a window through shared/testing/screens.h.
  target_link_libraries(${target} PRIVATE ${A_LIBS} GTest::gtest_main windowscodecs)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${ORV_TEST_DIR})
  target_compile_definitions(${target} PRIVATE ORV_SOURCE_DIR="${CMAKE_SOURCE_DIR}" ORV_PROGRAM_DIR="${ORV_PROGRAM_DIR}")
  if(A_WRAP)
    add_test(NAME ${target} WORKING_DIRECTORY ${ORV_TEST_DIR}
             COMMAND sh ${A_WRAP} ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:${target}>)
  else()
    add_test(NAME ${target} COMMAND ${target} WORKING_DIRECTORY ${ORV_TEST_DIR})
  endif()
  if(NOT A_TIMEOUT)
    set(A_TIMEOUT 600)
  endif()
  # Every test program of one run shares the Wine prefix and so the user's temporary folder,
  # where the programs keep their fixed-name hand-off files: run them one at a time.
  set_tests_properties(${target} PROPERTIES TIMEOUT ${A_TIMEOUT} RESOURCE_LOCK user_temp_folder)
endfunction()

# orv_data(target DEST "sub/folder" FILES ...): copies data files into the program folder.
function(orv_data target)
  cmake_parse_arguments(A "" "DEST" "FILES" ${ARGN})
  set(outs)
  foreach(f ${A_FILES})
    get_filename_component(n ${f} NAME)
    set(o ${ORV_PROGRAM_DIR}/${A_DEST}/${n})
    add_custom_command(OUTPUT ${o} COMMAND ${CMAKE_COMMAND} -E copy_if_different ${f} ${o} DEPENDS ${f})
    list(APPEND outs ${o})
  endforeach()
  add_custom_target(${target} ALL DEPENDS ${outs})
  orv_program_part(${target})
endfunction()

# orv_database(target OUT "sub/Name.mdb" SQL schema.sql data.sql ... [KEEP table ...]): builds a
# database of the program folder from SQL text files with tools/mkdb.py (KEEP: only those tables).
find_package(Python3 REQUIRED COMPONENTS Interpreter)
function(orv_database target)
  cmake_parse_arguments(A "" "OUT" "SQL;KEEP" ${ARGN})
  set(o ${ORV_PROGRAM_DIR}/${A_OUT})
  set(keep)
  if(A_KEEP)
    string(REPLACE ";" "," k "${A_KEEP}")
    set(keep --keep ${k})
  endif()
  get_filename_component(d ${o} DIRECTORY)
  add_custom_command(OUTPUT ${o}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${d}
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/mkdb.py ${keep} ${o} ${A_SQL}
    DEPENDS ${A_SQL} ${CMAKE_SOURCE_DIR}/tools/mkdb.py)
  add_custom_target(${target} ALL DEPENDS ${o})
  orv_program_part(${target})
endfunction()

# orv_screens(target SOURCES ... LIBS ...): a screens driver (shared/testing/screens.h), built
# into build/screens-bin/ where tools/screens runs every program it finds.
set(ORV_SCREENS_BIN_DIR ${CMAKE_BINARY_DIR}/screens-bin)
function(orv_screens target)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${target} ${A_SOURCES})
  orv_pch(${target})
  target_link_options(${target} PRIVATE -municode)
  target_link_libraries(${target} PRIVATE ${A_LIBS} Corvell windowscodecs ole32 oleaut32 uuid)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${ORV_SCREENS_BIN_DIR})
  target_compile_definitions(${target} PRIVATE ORV_SOURCE_DIR="${CMAKE_SOURCE_DIR}" ORV_PROGRAM_DIR="${ORV_PROGRAM_DIR}")
endfunction()
