# Perft counts of the standard positions: the rows of up to five million
# nodes in the ordinary run, the deeper ones in the slow suite.
foreach(v IN ITEMS "" ${TORMALIND_VARIANTS})
  add_test(NAME perft${v}
    COMMAND ${CMAKE_CURRENT_LIST_DIR}/run-perft $<TARGET_FILE:perft${v}> ${CMAKE_CURRENT_LIST_DIR}/positions.epd
            --max-nodes 5000000)
  add_test(NAME perft_slow${v}
    COMMAND ${CMAKE_CURRENT_LIST_DIR}/run-perft $<TARGET_FILE:perft${v}> ${CMAKE_CURRENT_LIST_DIR}/positions.epd
            --min-nodes 5000001)
  set_tests_properties(perft_slow${v} PROPERTIES LABELS "slow;nosanitize" TIMEOUT 3600)
endforeach()

# Positions set up from a FEN that names an en passant square, through the
# perft tool's own suite runner; and the runner's reports themselves.
foreach(v IN ITEMS "" ${TORMALIND_VARIANTS})
  add_test(NAME perft_en_passant${v}
    COMMAND perft${v} --suite ${CMAKE_CURRENT_LIST_DIR}/en_passant.epd)
  add_test(NAME perft_suite_runner${v} COMMAND ${CMAKE_CURRENT_LIST_DIR}/suite-runner-test $<TARGET_FILE:perft${v}>)
endforeach()
