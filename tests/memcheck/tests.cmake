# The end-to-end transcripts, the hostile scripts and a long xboard session
# with each program under valgrind's memcheck (run-memcheck). Slow: a stage of
# its own in ./run-tests ("ctest -L memcheck"), out of the other passes.
foreach(v IN ITEMS "" ${TORMALIND_VARIANTS})
  add_test(NAME memcheck${v}
    COMMAND ${CMAKE_CURRENT_LIST_DIR}/run-memcheck $<TARGET_FILE:tormalind${v}>
            ${CMAKE_SOURCE_DIR}/tests/transcripts/run-transcripts ${CMAKE_SOURCE_DIR}/tests/transcripts/cases
            ${CMAKE_SOURCE_DIR}/tests/hostile/run-hostile $<TARGET_FILE:hostile_random_game${v}>
            ${CMAKE_SOURCE_DIR}/tests/long_session/long-session.js)
  set_tests_properties(memcheck${v} PROPERTIES LABELS "memcheck;nosanitize" SKIP_RETURN_CODE 77 TIMEOUT 1800)
endforeach()
