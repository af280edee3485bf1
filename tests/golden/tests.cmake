# Golden transcripts of the search: the same recorded output, times masked,
# for every build.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
foreach(v IN LISTS TORMALIND_VARIANTS)
  add_executable(deep_search${v} ${CMAKE_CURRENT_LIST_DIR}/deep_search.cpp)
  target_link_libraries(deep_search${v} PRIVATE tormalind_core${v})
  target_compile_options(deep_search${v} PRIVATE ${WARNINGS})

  set(runner ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/run-golden)
  add_test(NAME golden_xboard${v} COMMAND ${runner} xboard $<TARGET_FILE:tormalind${v}>)
  add_test(NAME golden_benchmark${v} COMMAND ${runner} benchmark $<TARGET_FILE:tormalind${v}>)
  add_test(NAME golden_deep${v} COMMAND ${runner} deep $<TARGET_FILE:deep_search${v}>)
  add_test(NAME golden_uci${v} COMMAND ${runner} uci $<TARGET_FILE:tormalind${v}>)
endforeach()

# Nothing taken from the heap once a search has started.
foreach(v IN LISTS TORMALIND_VARIANTS)
  add_executable(no_allocation_test${v} ${CMAKE_CURRENT_LIST_DIR}/no_allocation_test.cpp)
  target_link_libraries(no_allocation_test${v} PRIVATE tormalind_core${v})
  target_compile_options(no_allocation_test${v} PRIVATE ${WARNINGS})
  add_test(NAME no_allocation${v} COMMAND no_allocation_test${v})
endforeach()

# The plain reference that the engine's speed is measured against: the same
# search rules written the simple way, which must visit the same nodes.
add_executable(reference_benchmark ${CMAKE_SOURCE_DIR}/tools/reference/reference_benchmark.cpp)
target_include_directories(reference_benchmark PRIVATE ${CMAKE_SOURCE_DIR})
target_compile_options(reference_benchmark PRIVATE ${FLAGS_64} ${SANITIZE_FLAGS} ${RELEASE_FLAGS} ${WARNINGS})
target_link_options(reference_benchmark PRIVATE ${FLAGS_64} ${SANITIZE_FLAGS})
add_test(NAME reference_benchmark_nodes COMMAND reference_benchmark)
set_tests_properties(reference_benchmark_nodes PROPERTIES
  PASS_REGULAR_EXPRESSION "Reference benchmark: 2509952 nodes")

# The generator, make and unmake and the incremental score against the plain
# reference, over random games from the golden positions.
foreach(v IN LISTS TORMALIND_VARIANTS)
  add_executable(generator_test${v} ${CMAKE_CURRENT_LIST_DIR}/generator_test.cpp)
  target_link_libraries(generator_test${v} PRIVATE tormalind_core${v})
  target_compile_options(generator_test${v} PRIVATE ${WARNINGS})
  add_test(NAME generator_against_reference${v}
    COMMAND generator_test${v} ${CMAKE_CURRENT_LIST_DIR}/positions.txt)
endforeach()
