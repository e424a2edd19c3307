# GoogleTest for the MinGW-w64 cross build, compiled from the sources Debian ships in
# /usr/src/googletest; its targets carry the GTest:: names that find_package(GTest) gives on Linux.
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
