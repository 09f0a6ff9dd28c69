# Outside code that comes from Debian's packages: GoogleTest and SQLite.

set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(gtest_disable_pthreads OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

# tools/setup makes the amalgamation from Debian's source package into .deps/sqlite.
set(ORV_SQLITE_DIR ${CMAKE_SOURCE_DIR}/.deps/sqlite CACHE PATH "folder holding sqlite3.c and sqlite3.h")
if(NOT EXISTS ${ORV_SQLITE_DIR}/sqlite3.c)
  message(FATAL_ERROR "No SQLite amalgamation in ${ORV_SQLITE_DIR}: run tools/setup")
endif()
add_library(sqlite3 STATIC ${ORV_SQLITE_DIR}/sqlite3.c)
target_include_directories(sqlite3 SYSTEM PUBLIC ${ORV_SQLITE_DIR})
# Pages are read and written at the file position set just before, not through an OVERLAPPED
# offset: under Wine a read or write given an OVERLAPPED is one more round trip to the Wine
# server (a completion it posts), for every page. Each connection has its own handle, and a
# connection's calls are serialised, so the position cannot move in between.
target_compile_definitions(sqlite3 PRIVATE SQLITE_THREADSAFE=1 SQLITE_OMIT_LOAD_EXTENSION SQLITE_DEFAULT_FOREIGN_KEYS=0
                           SQLITE_ENABLE_FTS5=0 SQLITE_DQS=0 SQLITE_WIN32_NO_OVERLAPPED)
target_compile_options(sqlite3 PRIVATE -w -O2)

# libjpeg-turbo, built by tools/setup from Debian's source package into .deps/jpeg-turbo
# (static, with its SIMD code). Without it the library decodes JPEG through the system codecs.
set(ORV_JPEG_DIR ${CMAKE_SOURCE_DIR}/.deps/jpeg-turbo CACHE PATH "folder holding include/jpeglib.h and lib/libjpeg.a")
if(EXISTS ${ORV_JPEG_DIR}/lib/libjpeg.a AND EXISTS ${ORV_JPEG_DIR}/include/jpeglib.h)
  add_library(orv_jpeg STATIC IMPORTED GLOBAL)
  set_target_properties(orv_jpeg PROPERTIES IMPORTED_LOCATION ${ORV_JPEG_DIR}/lib/libjpeg.a
                        INTERFACE_INCLUDE_DIRECTORIES ${ORV_JPEG_DIR}/include)
else()
  message(WARNING "No JPEG library in ${ORV_JPEG_DIR} (run tools/setup): thumbnails decode whole JPEG pictures")
endif()
