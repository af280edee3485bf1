# The engine's sources, for every build that compiles the engine: the main
# build (both word sizes, with or without the sanitizers) and the fuzz build
# (fuzz/CMakeLists.txt, clang with libFuzzer). Included from either, it sets
#
#   TORMALIND_ROOT            the top of the source tree
#   TORMALIND_ENGINE_SOURCES  every engine source but the program entry and
#                             the processor clock, as absolute paths
#   TORMALIND_CLOCK_SOURCES   the processor clock (platform/), the one source
#                             that TORMALIND_FAST_CLOCK changes
#   TORMALIND_MAIN_SOURCE     the program entry (engine/main.cpp)
#   TORMALIND_WORKER_MAIN_SOURCE  the entry of the Web Worker program
#                             (engine/web_worker_main.cpp, web build only)
#   TORMALIND_LEAF_COUNTER_SOURCE  perft's counting (tools/perft), which the
#                             unit tests and the differential fuzz target
#                             check against the plain reference
#
# A new source file of the engine is added here, and only here.
get_filename_component(TORMALIND_ROOT ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)

set(TORMALIND_ENGINE_SOURCES
  board/square.cpp board/bit_tables.cpp board/board.cpp board/fen.cpp board/make_move.cpp board/display.cpp
  board/position_key.cpp board/game_positions.cpp
  movegen/tables.cpp movegen/attacks.cpp movegen/generate.cpp
  eval/alf_evaluator.cpp
  search/searcher.cpp search/alpha_beta_negamax_searcher.cpp search/mate_distance.cpp
  notation/can_move_parser.cpp notation/san_move_parser.cpp
  notation/opening_book.cpp notation/book_lines.cpp
  engine/command_line.cpp engine/time_control.cpp engine/protocol_handler.cpp engine/engine.cpp
  engine/xboard_commands.cpp engine/uci_commands.cpp engine/console_aids.cpp engine/program_start.cpp
  engine/command_watch.cpp)
list(TRANSFORM TORMALIND_ENGINE_SOURCES PREPEND ${TORMALIND_ROOT}/)
set(TORMALIND_CLOCK_SOURCES ${TORMALIND_ROOT}/platform/platform.cpp)
set(TORMALIND_MAIN_SOURCE ${TORMALIND_ROOT}/engine/main.cpp)
set(TORMALIND_WORKER_MAIN_SOURCE ${TORMALIND_ROOT}/engine/web_worker_main.cpp)
set(TORMALIND_LEAF_COUNTER_SOURCE ${TORMALIND_ROOT}/tools/perft/leaf_counter.cpp)

# The book tables are generated (tools/bookgen). In a tree without them, a
# stand-in with the same number of lines, each the same one opening, so that
# everything builds and runs; the book then always plays that opening.
if(NOT EXISTS ${TORMALIND_ROOT}/notation/book_lines.cpp)
  set(stand_in ${CMAKE_BINARY_DIR}/book_lines_stand_in.cpp)
  string(REPEAT "L," 4890 white_entries)
  string(REPEAT "L," 3221 black_entries)
  file(WRITE ${stand_in} "#include \"notation/book_lines.h\"\n#define L \"e4 e5 Nf3 Nc6 Bb5 a6 Ba4 Nf6 O-O Be7 Re1 b5 Bb3 d6 c3 O-O \"\nconst char* const WHITE_LINES[WHITE_LINE_COUNT] = {${white_entries}};\nconst char* const BLACK_LINES[BLACK_LINE_COUNT] = {${black_entries}};\n")
  list(REMOVE_ITEM TORMALIND_ENGINE_SOURCES ${TORMALIND_ROOT}/notation/book_lines.cpp)
  list(APPEND TORMALIND_ENGINE_SOURCES ${stand_in})
endif()
