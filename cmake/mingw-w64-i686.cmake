# Cross build of tormalind32.exe, the 32-bit Windows program (i686 with SSE2,
# like the Linux tormalind32), with Debian's MinGW-w64 (package
# g++-mingw-w64-i686):
#   cmake -S . -B build-windows32 --toolchain cmake/mingw-w64-i686.cmake
#   cmake --build build-windows32
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CMAKE_CXX_COMPILER i686-w64-mingw32-g++-posix)
set(CMAKE_FIND_ROOT_PATH /usr/i686-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# Which of the two deliverables this build makes: "" tormalind, "32" tormalind32.
set(TORMALIND_WINDOWS_VARIANT 32)
