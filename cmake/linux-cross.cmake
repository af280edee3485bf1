# What both ARM Linux cross builds share: the machine's clang aimed at the
# target (--target), Debian's cross binutils and the target's C and C++
# runtimes from Debian's cross packages (libc6-dev-*-cross,
# libstdc++-12-dev-*-cross, libgcc-12-dev-*-cross, binutils-*), and qemu-user
# to run the target's programs, with the target's libraries looked up in
# their cross root (-L). Set CROSS_TRIPLE, CROSS_PROCESSOR, CROSS_QEMU,
# TORMALIND_TARGET_FLAGS and TORMALIND_DEB_ARCH before including this file.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${CROSS_PROCESSOR})
set(CROSS_ROOT /usr/${CROSS_TRIPLE})
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_CXX_COMPILER_TARGET ${CROSS_TRIPLE})
set(CMAKE_SYSROOT "")
set(CMAKE_AR /usr/bin/${CROSS_TRIPLE}-ar)
set(CMAKE_RANLIB /usr/bin/${CROSS_TRIPLE}-ranlib)
set(CMAKE_STRIP /usr/bin/${CROSS_TRIPLE}-strip)
set(CMAKE_OBJDUMP /usr/bin/${CROSS_TRIPLE}-objdump)
set(CMAKE_READELF /usr/bin/${CROSS_TRIPLE}-readelf)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CROSS_QEMU} -L ${CROSS_ROOT})
set(CMAKE_FIND_ROOT_PATH ${CROSS_ROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# Read by CMakeLists.txt in place of the x86 flags, and by the package.
set(TORMALIND_TARGET_FLAGS "${TORMALIND_TARGET_FLAGS}" CACHE STRING "Processor flags of the cross target")
set(TORMALIND_DEB_ARCH ${TORMALIND_DEB_ARCH} CACHE STRING "Debian architecture of the cross target")
set(TORMALIND_TARGET_NAME "${TORMALIND_TARGET_NAME}" CACHE STRING "The cross target in words, for the package description")
