# One quick game of tools/strength against Fairy-Max, to keep the tool working
# (quick-game). The 64-bit program is enough: the tool is what is tested.
add_test(NAME strength_quick_game COMMAND ${CMAKE_CURRENT_LIST_DIR}/quick-game $<TARGET_FILE:tormalind>)
# A real game on a real clock: not repeated under the sanitizers, and not beside
# the other XBoard games, so that a small machine keeps up with the clocks.
set_tests_properties(strength_quick_game PROPERTIES TIMEOUT 300 LABELS "nosanitize" RESOURCE_LOCK xboard_games)
# The report's draws by repetition and stalemate in won positions, from a run
# made up of records and PGNs (no game is played).
add_test(NAME strength_won_draws COMMAND python3 ${CMAKE_CURRENT_LIST_DIR}/won-draws)
