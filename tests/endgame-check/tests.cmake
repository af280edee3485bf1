# The rules by which tools/endgame-check ends a game, and its seeded starts
# (no engine is run).
add_test(NAME endgame_check_referee COMMAND python3 ${CMAKE_CURRENT_LIST_DIR}/referee)
