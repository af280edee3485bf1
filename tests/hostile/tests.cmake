# Hostile input, for every word size:
# - hostile_fast_clock: the hostile unit tests (tests/unit/hostile_input_test.cpp,
#   which also run in the normal unit suite) once more, against the engine
#   sources built with the fast fuzzing clock, so that searches after huge
#   clock settings end after their minimum depth and can be run too;
# - hostile_e2e: hostile command scripts and a long random game through the
#   engine binary (tests/e2e/hostile).
foreach(v IN LISTS TORMALIND_VARIANTS)
  # The GoogleTest library of the variant carries its word-size and sanitizer
  # flags to everything linked with it.
  add_executable(hostile_fast_clock_tests${v} ${ENGINE_SOURCES} ${CMAKE_SOURCE_DIR}/tests/unit/hostile_input_test.cpp)
  target_include_directories(hostile_fast_clock_tests${v} PRIVATE ${CMAKE_SOURCE_DIR})
  target_compile_definitions(hostile_fast_clock_tests${v} PRIVATE TORMALIND_FAST_CLOCK ${TORMALIND_DEFINITIONS})
  target_link_libraries(hostile_fast_clock_tests${v} PRIVATE gtest${v})
  add_test(NAME hostile_fast_clock${v} COMMAND hostile_fast_clock_tests${v})
  set_tests_properties(hostile_fast_clock${v} PROPERTIES TIMEOUT 600)

  add_executable(hostile_random_game${v} ${CMAKE_CURRENT_LIST_DIR}/random_game.cpp)
  target_link_libraries(hostile_random_game${v} PRIVATE tormalind_core${v})
  target_compile_options(hostile_random_game${v} PRIVATE ${WARNINGS})
  add_test(NAME hostile_e2e${v}
    COMMAND ${CMAKE_SOURCE_DIR}/tests/e2e/hostile/run-hostile $<TARGET_FILE:tormalind${v}>
            $<TARGET_FILE:hostile_random_game${v}>)
  set_tests_properties(hostile_e2e${v} PROPERTIES TIMEOUT 1200)
endforeach()
