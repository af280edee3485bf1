# The Windows programs. Every Linux build checks the platform layer's copy of
# the C library's pseudo-random sequence against rand() itself; the Release
# build then cross-builds tormalind.exe and tormalind32.exe (toolchain files in
# cmake/) and runs them under Wine beside the Linux tormalind.
foreach(v IN ITEMS "" ${TORMALIND_VARIANTS})
  foreach(helper random_sequence number_formats)
    add_executable(${helper}${v} ${CMAKE_CURRENT_LIST_DIR}/${helper}.cpp)
    target_link_libraries(${helper}${v} PRIVATE tormalind_core${v})
    target_compile_options(${helper}${v} PRIVATE ${WARNINGS})
  endforeach()
  # Both sequences printed (a program that cannot start prints neither), the same.
  add_test(NAME random_sequence${v}
    COMMAND ${CMAKE_SOURCE_DIR}/tests/support/same-random-sequence $<TARGET_FILE:random_sequence${v}>)
endforeach()

# Under the sanitizers there is nothing Windows to learn.
if(TORMALIND_SANITIZE)
  return()
endif()

find_package(Python3 REQUIRED COMPONENTS Interpreter)
find_program(NODE_EXECUTABLE node REQUIRED)
set(windows_builds ${CMAKE_BINARY_DIR}/windows-x86_64 ${CMAKE_BINARY_DIR}/windows-i686)
set(windows_programs tormalind tormalind32)
set(wine_prefix ${CMAKE_BINARY_DIR}/wine-prefix)
set(windows_labels "windows;nosanitize")

# Cross builds and the Wine prefix first, the Wine server stopped last.
add_test(NAME windows_build
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/build-windows-programs ${CMAKE_SOURCE_DIR} ${windows_builds} ${wine_prefix})
set_tests_properties(windows_build PROPERTIES
  FIXTURES_SETUP windows LABELS "${windows_labels}" TIMEOUT 1800 SKIP_RETURN_CODE 77)
add_test(NAME windows_stop_wine COMMAND env WINEPREFIX=${wine_prefix} wineserver -k)
set_tests_properties(windows_stop_wine PROPERTIES FIXTURES_CLEANUP windows LABELS "${windows_labels}")

foreach(i 0 1)
  list(GET windows_builds ${i} build)
  list(GET windows_programs ${i} program)
  set(PROGRAM ${build}/${program}.exe)
  set(WINE_PREFIX ${wine_prefix})
  set(command ${CMAKE_BINARY_DIR}/windows/${program}.exe.sh)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/windows-program.in ${command} @ONLY
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

  add_test(NAME windows_same_as_linux_${program}
    COMMAND ${CMAKE_CURRENT_LIST_DIR}/compare-with-linux ${CMAKE_BINARY_DIR} ${build} ${program}
            ${CMAKE_SOURCE_DIR}/tests/transcripts/cases ${CMAKE_CURRENT_LIST_DIR})
  set(golden ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tests/golden/run-golden)
  add_test(NAME windows_golden_xboard_${program} COMMAND ${golden} xboard ${command})
  add_test(NAME windows_golden_benchmark_${program} COMMAND ${golden} benchmark ${command})
  add_test(NAME windows_golden_uci_${program} COMMAND ${golden} uci ${command})
  # The command sequences of real chess interfaces (tests/games/gui-exchanges).
  add_test(NAME windows_gui_exchanges_${program}
    COMMAND ${NODE_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tests/games/replay-exchanges.js
            ${CMAKE_SOURCE_DIR}/tests/games/gui-exchanges -- ${command})
  set_tests_properties(windows_same_as_linux_${program} windows_golden_xboard_${program}
    windows_golden_benchmark_${program} windows_golden_uci_${program} windows_gui_exchanges_${program} PROPERTIES
    FIXTURES_REQUIRED windows LABELS "${windows_labels}" SKIP_RETURN_CODE 77
    ENVIRONMENT "WINEPREFIX=${wine_prefix};WINEDEBUG=-all")
endforeach()
# The timed UCI searches of the 32-bit Windows program: the same clock code as
# the 64-bit one's, whose searches run; in the extended set (ctest -L extended).
set_tests_properties(windows_golden_uci_tormalind32 PROPERTIES LABELS "${windows_labels};extended")

# XBoard on Linux with tormalind.exe as its engine, in both protocols. Two
# short games that mostly wait on the clocks: they run beside the other tests
# rather than after the long XBoard matches.
add_test(NAME windows_xboard_games
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/xboard_over_wine_test.sh ${CMAKE_BINARY_DIR}/windows/tormalind.exe.sh)
set_tests_properties(windows_xboard_games PROPERTIES
  FIXTURES_REQUIRED windows LABELS "${windows_labels}" TIMEOUT 600
  ENVIRONMENT "WINEPREFIX=${wine_prefix};WINEDEBUG=-all")
