# Hostile input, for every word size:
# - hostile_unit (and hostile_unit_slow for the test names with "Slow"): the
#   hostile unit tests of hostile_input_test.cpp against the engine as it
#   ships;
# - hostile_fast_clock: all of them once more against the engine with the
#   fast fuzzing clock, so that searches after huge clock settings end after
#   their minimum depth and can be run too;
# - hostile_e2e: the hostile command scripts of this folder and a long random
#   game through the engine binary (run-hostile).
foreach(v IN ITEMS "" ${TORMALIND_VARIANTS})
  # The program hostile_tests links the engine as it ships,
  # hostile_fast_clock_tests the one with the fast clock.
  foreach(pair hostile_tests:tormalind_core hostile_fast_clock_tests:tormalind_fast_clock_core)
    string(REPLACE ":" ";" pair ${pair})
    list(GET pair 0 program)
    list(GET pair 1 core)
    add_executable(${program}${v} ${CMAKE_CURRENT_LIST_DIR}/hostile_input_test.cpp)
    target_link_libraries(${program}${v} PRIVATE ${core}${v} gtest${v})
    target_compile_options(${program}${v} PRIVATE ${WARNINGS})
  endforeach()
  add_test(NAME hostile_unit${v} COMMAND hostile_tests${v} --gtest_filter=-*Slow*)
  add_test(NAME hostile_unit_slow${v} COMMAND hostile_tests${v} --gtest_filter=*Slow*)
  # As the unit sweeps: the 32-bit ones under the sanitizers are extended.
  if(TORMALIND_SANITIZE AND v STREQUAL "32")
    set_tests_properties(hostile_unit_slow${v} PROPERTIES LABELS "slow;extended")
  else()
    set_tests_properties(hostile_unit_slow${v} PROPERTIES LABELS slow)
  endif()
  add_test(NAME hostile_fast_clock${v} COMMAND hostile_fast_clock_tests${v})
  set_tests_properties(hostile_fast_clock${v} PROPERTIES TIMEOUT 600)
  # A filter that matches no test passes without running one.
  set_tests_properties(hostile_unit${v} hostile_unit_slow${v} hostile_fast_clock${v} PROPERTIES
    FAIL_REGULAR_EXPRESSION "\\[  PASSED  \\] 0 tests")

  add_executable(hostile_random_game${v} ${CMAKE_CURRENT_LIST_DIR}/random_game.cpp)
  target_link_libraries(hostile_random_game${v} PRIVATE tormalind_core${v})
  target_compile_options(hostile_random_game${v} PRIVATE ${WARNINGS})
  add_test(NAME hostile_e2e${v}
    COMMAND ${CMAKE_CURRENT_LIST_DIR}/run-hostile $<TARGET_FILE:tormalind${v}> $<TARGET_FILE:hostile_random_game${v}>)
  set_tests_properties(hostile_e2e${v} PROPERTIES TIMEOUT 1200)
endforeach()
