# Whole games under the XBoard interface against Fairy-Max, in both
# protocols, with and without the book (run-match).
foreach(v IN ITEMS "" ${TORMALIND_VARIANTS})
  add_test(NAME xboard_match${v} COMMAND ${CMAKE_CURRENT_LIST_DIR}/run-match $<TARGET_FILE:tormalind${v}>)
  # Real games at real clocks: minutes, not worth repeating under the sanitizers,
  # and one match at a time, so that a small machine keeps up with the clocks.
  # Four games at once, the longest (UCI, ten seconds a search) up to seven
  # minutes on two cores; a replayed game doubles that. A side without a move
  # for 90 s has hung, and a try of a game ends after 400 s (xboard) or 900 s
  # (UCI): run-match.
  set_tests_properties(xboard_match${v} PROPERTIES TIMEOUT 1500 LABELS "nosanitize" RESOURCE_LOCK xboard_games
    # The longest tests of the suite: started first, so that the rest runs beside them.
    COST 1000)
endforeach()
# The 32-bit program prints what the 64-bit one prints, session for session
# (tests/golden, tests/long_session): its games under XBoard are in the
# extended set (ctest -L extended), out of ./run-tests.
if("32" IN_LIST TORMALIND_VARIANTS)
  set_tests_properties(xboard_match32 PROPERTIES LABELS "nosanitize;extended")
endif()

# The match script when a program dies or hangs in the middle of a game
# (run-faults): the opponent's crash or hang replays the game, the engine's
# fails the match. Short games: a minute or two in all.
add_test(NAME xboard_match_faults COMMAND ${CMAKE_CURRENT_LIST_DIR}/run-faults $<TARGET_FILE:tormalind>)
set_tests_properties(xboard_match_faults PROPERTIES TIMEOUT 300 LABELS "nosanitize" RESOURCE_LOCK xboard_games)
