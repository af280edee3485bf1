# An ARM cross build (cmake/aarch64-linux-gnu.cmake, cmake/arm-linux-gnueabihf.cmake):
# the engine, the perft tool and the helpers that the comparisons with the
# x86-64 program use (tests/arm/tests.cmake), and the target's own tests, every
# program run under qemu-user (CMAKE_CROSSCOMPILING_EMULATOR) against the
# recorded outputs: the transcripts, the golden searches, the benchmark's
# nodes and the perft table. "ctest -L arm" in the cross build runs them.
find_package(Python3 REQUIRED COMPONENTS Interpreter)

add_executable(deep_search ${CMAKE_SOURCE_DIR}/tests/golden/deep_search.cpp)
foreach(helper random_sequence number_formats)
  add_executable(${helper} ${CMAKE_SOURCE_DIR}/tests/windows/${helper}.cpp)
endforeach()
foreach(program deep_search random_sequence number_formats)
  target_link_libraries(${program} PRIVATE tormalind_core)
  target_compile_options(${program} PRIVATE ${WARNINGS})
endforeach()

# Each program as a command that the runners of the other suites start like a
# program of this machine.
string(JOIN " " emulator ${CMAKE_CROSSCOMPILING_EMULATOR})
foreach(program tormalind perft deep_search random_sequence number_formats)
  file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/emulated/${program}
    CONTENT "#!/bin/sh\n# ${program} of this cross build under qemu-user.\nexec ${emulator} '$<TARGET_FILE:${program}>' \"$@\"\n"
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
endforeach()
set(on_target ${CMAKE_BINARY_DIR}/emulated)

add_test(NAME arm_e2e COMMAND ${CMAKE_SOURCE_DIR}/tests/transcripts/run-transcripts
         ${on_target}/tormalind ${CMAKE_SOURCE_DIR}/tests/transcripts/cases)
set(golden ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tests/golden/run-golden)
foreach(kind xboard benchmark uci)
  add_test(NAME arm_golden_${kind} COMMAND ${golden} ${kind} ${on_target}/tormalind)
endforeach()
add_test(NAME arm_golden_deep COMMAND ${golden} deep ${on_target}/deep_search)
add_test(NAME arm_perft COMMAND ${CMAKE_SOURCE_DIR}/tests/perft/run-perft ${on_target}/perft
         ${CMAKE_SOURCE_DIR}/tests/perft/positions.epd --max-nodes 5000000)
add_test(NAME arm_perft_en_passant COMMAND perft --suite ${CMAKE_SOURCE_DIR}/tests/perft/en_passant.epd)
add_test(NAME arm_random_sequence COMMAND ${CMAKE_SOURCE_DIR}/tests/support/same-random-sequence
         ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:random_sequence>)
set_tests_properties(arm_e2e arm_golden_xboard arm_golden_benchmark arm_golden_uci arm_golden_deep
  arm_perft arm_perft_en_passant arm_random_sequence PROPERTIES LABELS arm TIMEOUT 1800)
