# Command sessions in which "stop", "?", "." and the like arrive while the
# engine thinks (run-live waits between the lines of a script).
find_program(NODE_EXECUTABLE node REQUIRED)
foreach(v IN ITEMS "" ${TORMALIND_VARIANTS})
  add_test(NAME live_e2e${v}
    COMMAND ${NODE_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/run-live $<TARGET_FILE:tormalind${v}> ${CMAKE_CURRENT_LIST_DIR}/cases)
  set_tests_properties(live_e2e${v} PROPERTIES TIMEOUT 600)
endforeach()
