# Command sessions through the engine binary: each script NAME.in of cases/
# in, the exact lines of NAME.out out, processor times masked.
foreach(v IN ITEMS "" ${TORMALIND_VARIANTS})
  add_test(NAME e2e${v}
    COMMAND ${CMAKE_CURRENT_LIST_DIR}/run-transcripts $<TARGET_FILE:tormalind${v}> ${CMAKE_CURRENT_LIST_DIR}/cases)
endforeach()

# A UCI game from a FEN with an en passant square: the capture is taken and
# the engine answers for the other side.
foreach(v IN ITEMS "" ${TORMALIND_VARIANTS})
  add_test(NAME uci_go_after_fen${v}
    COMMAND ${CMAKE_CURRENT_LIST_DIR}/uci-go-after-fen $<TARGET_FILE:tormalind${v}> $<TARGET_FILE:perft${v}>)
endforeach()
