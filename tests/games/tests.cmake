# Whole games through each protocol, every engine move checked by chess.js.
find_program(NODE_EXECUTABLE node)
foreach(v IN ITEMS "" ${TORMALIND_VARIANTS})
  foreach(seed 1 2 3)
    add_test(NAME game_xboard${v}_${seed}
      COMMAND ${NODE_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/play-game.js $<TARGET_FILE:tormalind${v}> xboard 300 ${seed})
  endforeach()
  add_test(NAME game_xboard_book${v}
    COMMAND ${NODE_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/play-game.js $<TARGET_FILE:tormalind${v}> xboard 300 5 -book)
  add_test(NAME game_uci_book${v}
    COMMAND ${NODE_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/play-game.js $<TARGET_FILE:tormalind${v}> uci 6 6 -book)
  set_tests_properties(game_uci_book${v} PROPERTIES LABELS "nosanitize")
  # UCI "go" always thinks as for 10 seconds: a short game is enough.
  add_test(NAME game_uci${v}
    COMMAND ${NODE_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/play-game.js $<TARGET_FILE:tormalind${v}> uci 8 4)
  set_tests_properties(game_uci${v} PROPERTIES LABELS "nosanitize")
endforeach()

# The command sequences of real chess interfaces (gui-exchanges/), replayed
# over whole openings, every answer read as that interface reads it.
foreach(v IN ITEMS "" ${TORMALIND_VARIANTS})
  add_test(NAME gui_exchanges${v}
    COMMAND ${NODE_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/replay-exchanges.js ${CMAKE_CURRENT_LIST_DIR}/gui-exchanges
            -- $<TARGET_FILE:tormalind${v}>)
endforeach()
