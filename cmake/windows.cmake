# The Windows programs, made by a cross build with one of the toolchain files
# cmake/mingw-w64-x86_64.cmake (tormalind.exe) and cmake/mingw-w64-i686.cmake
# (tormalind32.exe). Only the engine and a small helper for the tests are
# built here; the tests run the programs under Wine from the Linux build
# (tests/windows).
if(TORMALIND_WINDOWS_VARIANT STREQUAL "32")
  set(arch_flags ${FLAGS_32})
else()
  set(arch_flags ${FLAGS_64})
endif()
set(all_flags ${arch_flags} ${RELEASE_FLAGS})

add_library(tormalind_core STATIC ${TORMALIND_ENGINE_SOURCES} ${TORMALIND_CLOCK_SOURCES})
target_include_directories(tormalind_core PUBLIC ${CMAKE_SOURCE_DIR})
target_compile_options(tormalind_core PUBLIC ${all_flags} PRIVATE ${WARNINGS})
# The C99 formatted output of MinGW-w64 rather than the system library's, so
# that numbers read exactly as on Linux (two-digit exponents, %lld).
target_compile_definitions(tormalind_core PUBLIC __USE_MINGW_ANSI_STDIO=1)
# Static, so that the program needs no DLL beyond those of Windows itself.
# The console's reader thread (platform/) runs on MinGW-w64's POSIX threads,
# linked in like the rest of the runtime.
target_link_options(tormalind_core PUBLIC ${all_flags} -static -pthread)

add_executable(tormalind ${TORMALIND_MAIN_SOURCE})
set_target_properties(tormalind PROPERTIES OUTPUT_NAME tormalind${TORMALIND_WINDOWS_VARIANT})
target_link_libraries(tormalind PRIVATE tormalind_core)
target_compile_options(tormalind PRIVATE ${WARNINGS})

add_executable(random_sequence tests/windows/random_sequence.cpp)
target_link_libraries(random_sequence PRIVATE tormalind_core)
target_compile_options(random_sequence PRIVATE ${WARNINGS})

add_executable(number_formats tests/windows/number_formats.cpp)
target_link_libraries(number_formats PRIVATE tormalind_core)
target_compile_options(number_formats PRIVATE ${WARNINGS})
