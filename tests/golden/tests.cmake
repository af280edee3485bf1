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
