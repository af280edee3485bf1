# Cross build of tormalind for 32-bit ARM Linux with hardware floating point
# (Debian armhf: Raspberry Pi OS 32-bit, ARMv7 boards):
#   cmake -S . -B build-armhf --toolchain cmake/arm-linux-gnueabihf.cmake -DCMAKE_BUILD_TYPE=Release
#   cmake --build build-armhf
# Debian's armhf baseline: ARMv7-A, Thumb-2, VFPv3-D16, hard-float calls.
set(CROSS_TRIPLE arm-linux-gnueabihf)
set(CROSS_PROCESSOR armv7l)
set(CROSS_QEMU qemu-arm)
set(TORMALIND_TARGET_FLAGS -march=armv7-a -mfpu=vfpv3-d16 -mfloat-abi=hard -mthumb)
set(TORMALIND_DEB_ARCH armhf)
set(TORMALIND_TARGET_NAME "32-bit ARM with hardware floating point (ARMv7-A)")
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
