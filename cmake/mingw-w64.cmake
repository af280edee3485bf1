# What both Windows cross builds share: Debian's MinGW-w64 compiler of the
# given processor (its POSIX-threads flavour, which has clock_gettime), and
# libraries and headers looked up in its own root only.
# Set MINGW_PROCESSOR (x86_64 or i686) and TORMALIND_WINDOWS_VARIANT before
# including this file.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR ${MINGW_PROCESSOR})
set(CMAKE_CXX_COMPILER ${MINGW_PROCESSOR}-w64-mingw32-g++-posix)
set(CMAKE_FIND_ROOT_PATH /usr/${MINGW_PROCESSOR}-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
