# Cross build of tormalind.exe, the 64-bit Windows program, with Debian's
# MinGW-w64 (package g++-mingw-w64-x86-64):
#   cmake -S . -B build-windows64 --toolchain cmake/mingw-w64-x86_64.cmake
#   cmake --build build-windows64
set(MINGW_PROCESSOR x86_64)
# Which of the two deliverables this build makes: "" tormalind, "32" tormalind32.
set(TORMALIND_WINDOWS_VARIANT "")
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
