# The ARM programs. The Release build cross-builds tormalind for 64-bit ARM
# (aarch64) and 32-bit ARM (armhf) with the machine's clang (toolchain files
# in cmake/) and runs them under qemu-user beside the x86-64 tormalind, every
# output compared exactly (times masked) or with the recorded one.
#
# Label "arm": all of them ("ctest -L arm"). The ones also labelled
# "arm_full" are left out of the ordinary run (./run-tests); what stays is the
# smoke set: the cross builds, every transcript and -book game against the
# x86-64 program (the benchmark's nodes among them), the xboard golden
# searches, the perft table, the interface exchanges and the Debian package,
# for both targets.
if(TORMALIND_SANITIZE)
  return()
endif()

find_package(Python3 REQUIRED COMPONENTS Interpreter)
find_program(NODE_EXECUTABLE node)
set(arm_targets aarch64 armhf)
set(arm_builds ${CMAKE_BINARY_DIR}/arm-aarch64 ${CMAKE_BINARY_DIR}/arm-armhf)
set(arm_deb_archs arm64 armhf)
set(arm_labels "arm;nosanitize")
set(arm_full_labels "arm;arm_full;nosanitize")

add_test(NAME arm_build COMMAND ${CMAKE_CURRENT_LIST_DIR}/build-arm-programs ${CMAKE_SOURCE_DIR} ${arm_builds})
set_tests_properties(arm_build PROPERTIES
  FIXTURES_SETUP arm LABELS "${arm_labels}" TIMEOUT 1800 SKIP_RETURN_CODE 77)

set(golden ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tests/golden/run-golden)
foreach(i 0 1)
  list(GET arm_targets ${i} target)
  list(GET arm_builds ${i} build)
  set(on_target ${build}/emulated)

  add_test(NAME arm_same_as_x86_${target}
    COMMAND ${CMAKE_CURRENT_LIST_DIR}/compare-with-x86 ${CMAKE_BINARY_DIR} ${build}
            ${CMAKE_SOURCE_DIR}/tests/transcripts/cases ${CMAKE_SOURCE_DIR}/tests/windows)
  add_test(NAME arm_golden_xboard_${target} COMMAND ${golden} xboard ${on_target}/tormalind)
  add_test(NAME arm_perft_${target}
    COMMAND ${CMAKE_SOURCE_DIR}/tests/perft/run-perft ${on_target}/perft ${CMAKE_SOURCE_DIR}/tests/perft/positions.epd
            --max-nodes 5000000)
  list(GET arm_deb_archs ${i} deb_arch)
  add_test(NAME arm_package_${target}
    COMMAND ${CMAKE_CURRENT_LIST_DIR}/package-test ${build} ${deb_arch} $<TARGET_FILE:tormalind>)
  # The command sequences of real chess interfaces, read as each reads them.
  add_test(NAME arm_gui_exchanges_${target}
    COMMAND ${NODE_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tests/games/replay-exchanges.js
            ${CMAKE_SOURCE_DIR}/tests/games/gui-exchanges -- ${on_target}/tormalind)
  set(smoke arm_same_as_x86_${target} arm_golden_xboard_${target} arm_perft_${target} arm_package_${target}
      arm_gui_exchanges_${target})
  set_tests_properties(${smoke} PROPERTIES FIXTURES_REQUIRED arm LABELS "${arm_labels}" TIMEOUT 1200)

  foreach(kind benchmark uci)
    add_test(NAME arm_golden_${kind}_${target} COMMAND ${golden} ${kind} ${on_target}/tormalind)
  endforeach()
  add_test(NAME arm_golden_deep_${target} COMMAND ${golden} deep ${on_target}/deep_search)
  add_test(NAME arm_perft_en_passant_${target}
    COMMAND ${on_target}/perft --suite ${CMAKE_SOURCE_DIR}/tests/perft/en_passant.epd)
  set(full arm_golden_benchmark_${target} arm_golden_uci_${target} arm_golden_deep_${target}
      arm_perft_en_passant_${target})
  set_tests_properties(${full} PROPERTIES FIXTURES_REQUIRED arm LABELS "${arm_full_labels}" TIMEOUT 1200)
endforeach()
# The longest first, so that the rest runs beside them.
set_tests_properties(arm_build PROPERTIES COST 100)
