# The Windows build with Debian's mingw-w64 compilers of the posix thread model.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(LUMI_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${LUMI_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${LUMI_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${LUMI_MINGW_PREFIX}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${LUMI_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The programs built run under Wine: Debian's package wine gives the command wine, wine64
# alone its loader.
find_program(LUMI_WINE NAMES wine wine64 PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(LUMI_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${LUMI_WINE})
endif()
