# Cross-building atbasic.exe for 64-bit Windows on Debian with mingw-w64, in
# its posix-threads flavour (std::thread and std::mutex need it).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(ATBASIC_MINGW x86_64-w64-mingw32)
set(CMAKE_CXX_COMPILER ${ATBASIC_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${ATBASIC_MINGW}-windres)
# The archivers that understand link-time optimisation objects.
set(CMAKE_AR ${ATBASIC_MINGW}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB ${ATBASIC_MINGW}-gcc-ranlib-posix CACHE FILEPATH "")
set(CMAKE_CXX_COMPILER_AR ${ATBASIC_MINGW}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_CXX_COMPILER_RANLIB ${ATBASIC_MINGW}-gcc-ranlib-posix CACHE FILEPATH "")

set(CMAKE_FIND_ROOT_PATH /usr/${ATBASIC_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
