# Golden transcripts of the search: the same recorded output, times masked,
# for every build.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
foreach(v IN ITEMS "" ${TORMALIND_VARIANTS})
  add_executable(deep_search${v} ${CMAKE_CURRENT_LIST_DIR}/deep_search.cpp)
  target_link_libraries(deep_search${v} PRIVATE tormalind_core${v})
  target_compile_options(deep_search${v} PRIVATE ${WARNINGS})

  set(runner ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/run-golden)
  add_test(NAME golden_xboard${v} COMMAND ${runner} xboard $<TARGET_FILE:tormalind${v}>)
  add_test(NAME golden_benchmark${v} COMMAND ${runner} benchmark $<TARGET_FILE:tormalind${v}>)
  add_test(NAME golden_deep${v} COMMAND ${runner} deep $<TARGET_FILE:deep_search${v}>)
  add_test(NAME golden_uci${v} COMMAND ${runner} uci $<TARGET_FILE:tormalind${v}>)
endforeach()

# The same golden searches through the 64-bit and the 32-bit program side by
# side, their outputs compared with each other (times masked), so that a
# difference between the word sizes shows as such. A UCI "go" always thinks
# for ten seconds' worth of iterations, as far as the machine gets: here every
# position is searched under the fast clock of tests/long_session instead,
# which stops each search after depth 3, and compared exactly. The Release
# programs are the ones compared; the sanitizer pass leaves this out.
if("32" IN_LIST TORMALIND_VARIANTS)
  foreach(kind xboard benchmark)
    add_test(NAME golden_${kind}_same_in_both
      COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/run-golden both ${kind}
              $<TARGET_FILE:tormalind> $<TARGET_FILE:tormalind32>)
    set_tests_properties(golden_${kind}_same_in_both PROPERTIES LABELS nosanitize)
  endforeach()
  add_test(NAME golden_uci_same_in_both
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/run-golden both uci
            $<TARGET_FILE:tormalind> $<TARGET_FILE:tormalind32>
            $<TARGET_FILE:fast_clock> $<TARGET_FILE:fast_clock32>)
  set_tests_properties(golden_uci_same_in_both PROPERTIES LABELS nosanitize)
  add_test(NAME golden_deep_same_in_both
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/run-golden both deep
            $<TARGET_FILE:deep_search> $<TARGET_FILE:deep_search32>)
  set_tests_properties(golden_deep_same_in_both PROPERTIES LABELS nosanitize)
endif()
