# Cross build for 64-bit Windows with Debian's MinGW-w64 (posix thread model, which libstdc++
# needs for std::thread and which Boost.Thread's win32 sources do not mind).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(ZQF_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${ZQF_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ZQF_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${ZQF_MINGW_TRIPLET}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${ZQF_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# libstdc++, libgcc and winpthread are linked in, so a module or a test imports only DLLs that
# every Windows has and runs without a MinGW runtime beside it.
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# Test programs run under Wine (Debian keeps the 64-bit loader outside PATH), headless and quiet,
# in a prefix of the build folder's own rather than the user's ~/.wine, without the Mono and
# Gecko installers a new prefix would otherwise ask for.
find_program(ZQF_WINE64 NAMES wine64 PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(ZQF_WINE64)
  set(CMAKE_CROSSCOMPILING_EMULATOR env WINEPREFIX=${CMAKE_BINARY_DIR}/wineprefix WINEDEBUG=-all
    WINEDLLOVERRIDES=mscoree,mshtml= ${ZQF_WINE64})
endif()
