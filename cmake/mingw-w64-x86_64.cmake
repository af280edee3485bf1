# Cross build of tormalind.exe, the 64-bit Windows program, with Debian's
# MinGW-w64 (package g++-mingw-w64-x86-64):
#   cmake -S . -B build-windows64 --toolchain cmake/mingw-w64-x86_64.cmake
#   cmake --build build-windows64
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# Which of the two deliverables this build makes: "" tormalind, "32" tormalind32.
set(TORMALIND_WINDOWS_VARIANT "")
