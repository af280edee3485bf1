# Cross build of tormalind32.exe, the 32-bit Windows program (i686 with SSE2,
# like the Linux tormalind32), with Debian's MinGW-w64 (package
# g++-mingw-w64-i686):
#   cmake -S . -B build-windows32 --toolchain cmake/mingw-w64-i686.cmake
#   cmake --build build-windows32
set(MINGW_PROCESSOR i686)
# Which of the two deliverables this build makes: "" tormalind, "32" tormalind32.
set(TORMALIND_WINDOWS_VARIANT 32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
