# The engine against the plain reference of tools/reference/, the same rules
# written the simple way, square by square.

# The reference's own search visits the benchmark's nodes. The same program
# is the yardstick that tools/bench/measure compares the engine's speed with.
add_executable(reference_benchmark ${CMAKE_SOURCE_DIR}/tools/reference/reference_benchmark.cpp)
target_include_directories(reference_benchmark PRIVATE ${CMAKE_SOURCE_DIR})
target_compile_options(reference_benchmark PRIVATE ${FLAGS_64} ${SANITIZE_FLAGS} ${RELEASE_FLAGS} ${WARNINGS})
target_link_options(reference_benchmark PRIVATE ${FLAGS_64} ${SANITIZE_FLAGS})
add_test(NAME reference_benchmark_nodes COMMAND reference_benchmark)
set_tests_properties(reference_benchmark_nodes PROPERTIES
  PASS_REGULAR_EXPRESSION "Reference benchmark: 2509952 nodes")

# The generator, make and unmake and the incremental score against the
# reference, over random games from the golden positions.
foreach(v IN ITEMS "" ${TORMALIND_VARIANTS})
  add_executable(generator_test${v} ${CMAKE_CURRENT_LIST_DIR}/generator_test.cpp)
  target_link_libraries(generator_test${v} PRIVATE tormalind_core${v})
  target_compile_options(generator_test${v} PRIVATE ${WARNINGS})
  add_test(NAME generator_against_reference${v}
    COMMAND generator_test${v} ${CMAKE_SOURCE_DIR}/tests/golden/positions.txt)
endforeach()

# The differential fuzz target without the fuzzer: its seeds, and more inputs
# in one run than the fast clock takes to overflow without a restart.
foreach(v IN ITEMS "" ${TORMALIND_VARIANTS})
  add_executable(differential_replay${v} ${CMAKE_CURRENT_LIST_DIR}/differential_replay.cpp
    ${CMAKE_SOURCE_DIR}/fuzz/differential_fuzzer.cpp ${TORMALIND_LEAF_COUNTER_SOURCE})
  target_link_libraries(differential_replay${v} PRIVATE tormalind_fast_clock_core${v})
  target_compile_options(differential_replay${v} PRIVATE ${WARNINGS})
  add_test(NAME differential_fuzz_replay${v}
    COMMAND differential_replay${v} ${CMAKE_SOURCE_DIR}/fuzz/corpus/differential 140000)
  set_tests_properties(differential_fuzz_replay${v} PROPERTIES TIMEOUT 600)
endforeach()
