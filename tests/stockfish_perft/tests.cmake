# Per-move perft counts against Stockfish along seeded random games.
find_program(TORMALIND_STOCKFISH stockfish PATHS /usr/games)
if(NOT TORMALIND_STOCKFISH)
  set(TORMALIND_STOCKFISH /usr/games/stockfish)
endif()
foreach(v IN ITEMS "" ${TORMALIND_VARIANTS})
  add_test(NAME stockfish_perft${v}
    COMMAND ${CMAKE_CURRENT_LIST_DIR}/run-against-stockfish $<TARGET_FILE:perft${v}> ${TORMALIND_STOCKFISH})
  set_tests_properties(stockfish_perft${v} PROPERTIES TIMEOUT 900)
endforeach()
