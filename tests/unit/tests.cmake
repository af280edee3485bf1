# The unit tests of every part, one GoogleTest program per word size. The
# random-game sweeps (test names with "Slow") run as a suite of their own.
file(GLOB unit_test_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp)
foreach(v IN ITEMS "" ${TORMALIND_VARIANTS})
  add_executable(unit_tests${v} ${unit_test_sources} ${TORMALIND_LEAF_COUNTER_SOURCE})
  target_link_libraries(unit_tests${v} PRIVATE tormalind_core${v} gtest${v})
  target_compile_options(unit_tests${v} PRIVATE ${WARNINGS})
  add_test(NAME unit${v} COMMAND unit_tests${v} --gtest_filter=-*Slow*)
  add_test(NAME unit_slow${v} COMMAND unit_tests${v} --gtest_filter=*Slow*)
  # Under the sanitizers the 32-bit sweeps are in the extended set (ctest -L
  # extended): the 64-bit ones run there, the 32-bit ones in the Release build.
  if(TORMALIND_SANITIZE AND v STREQUAL "32")
    set_tests_properties(unit_slow${v} PROPERTIES LABELS "slow;extended")
  else()
    set_tests_properties(unit_slow${v} PROPERTIES LABELS slow)
  endif()
  # A filter that matches no test passes without running one.
  set_tests_properties(unit${v} unit_slow${v} PROPERTIES FAIL_REGULAR_EXPRESSION "\\[  PASSED  \\] 0 tests")
endforeach()
