# Cross build of tormalind for 64-bit ARM Linux (Debian arm64: Raspberry Pi
# OS 64-bit, ARM servers and laptops; static, an Android chess app's engine):
#   cmake -S . -B build-arm64 --toolchain cmake/aarch64-linux-gnu.cmake -DCMAKE_BUILD_TYPE=Release
#   cmake --build build-arm64
# The baseline ARMv8-A instruction set, as -march=x86-64 is on x86.
set(CROSS_TRIPLE aarch64-linux-gnu)
set(CROSS_PROCESSOR aarch64)
set(CROSS_QEMU qemu-aarch64)
set(TORMALIND_TARGET_FLAGS -march=armv8-a)
set(TORMALIND_DEB_ARCH arm64)
set(TORMALIND_TARGET_NAME "64-bit ARM (ARMv8-A)")
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
