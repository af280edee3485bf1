# The WebAssembly programs of tools/web/build, found in TORMALIND_WEB_DIR,
# against the Linux tormalind: the Node program through the same scripts,
# golden searches and hostile input, the same answers when driven line by line
# through whole games; the Web Worker program through the same scripts sent
# as messages. Without a web build the tests are skipped (a failure
# under CI); ./run-tests makes the web build first.
if(TORMALIND_SANITIZE)
  return()
endif()

set(TORMALIND_WEB_DIR ${CMAKE_SOURCE_DIR}/build-web CACHE PATH "The build folder of tools/web/build that the web tests use")
find_package(Python3 REQUIRED COMPONENTS Interpreter)
find_program(NODE_EXECUTABLE node REQUIRED)
set(on_web ${CMAKE_CURRENT_LIST_DIR}/with-web-build ${TORMALIND_WEB_DIR})

# The Node programs as commands for the runners of the other suites.
foreach(program tormalind deep_search)
  set(PROGRAM ${TORMALIND_WEB_DIR}/${program}.js)
  set(NODE ${NODE_EXECUTABLE})
  configure_file(${CMAKE_CURRENT_LIST_DIR}/node-program.in ${CMAKE_BINARY_DIR}/web/${program}.sh @ONLY
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
endforeach()
set(node_tormalind ${CMAKE_BINARY_DIR}/web/tormalind.sh)

set(compare ${on_web} ${CMAKE_CURRENT_LIST_DIR}/compare-with-linux)
add_test(NAME web_same_as_linux_helpers COMMAND ${compare} --helpers ${CMAKE_BINARY_DIR} ${TORMALIND_WEB_DIR})
set(web_tests web_same_as_linux_helpers)
# The scripts, one test per folder: the transcripts, the -book games of the
# Windows stage, the hostile scripts and this folder's raw bytes.
foreach(pair transcripts:tests/transcripts/cases book_games:tests/windows hostile:tests/hostile raw_bytes:tests/web)
  string(REPLACE ":" ";" pair ${pair})
  list(GET pair 0 name)
  list(GET pair 1 folder)
  add_test(NAME web_same_as_linux_${name}
    COMMAND ${compare} ${CMAKE_BINARY_DIR} ${TORMALIND_WEB_DIR} ${CMAKE_SOURCE_DIR}/${folder})
  list(APPEND web_tests web_same_as_linux_${name})
endforeach()
# The Web Worker program in a Node worker thread that stands in for a
# browser's worker (worker-in-node.js): the same scripts as messages.
add_test(NAME web_worker_same_as_linux
  COMMAND ${compare} --worker ${CMAKE_BINARY_DIR} ${TORMALIND_WEB_DIR}
          ${CMAKE_SOURCE_DIR}/tests/transcripts/cases ${CMAKE_SOURCE_DIR}/tests/windows)
list(APPEND web_tests web_worker_same_as_linux)

set(golden ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tests/golden/run-golden)
foreach(kind xboard benchmark uci)
  add_test(NAME web_golden_${kind} COMMAND ${on_web} ${golden} ${kind} ${node_tormalind})
  list(APPEND web_tests web_golden_${kind})
endforeach()
add_test(NAME web_golden_deep COMMAND ${on_web} ${golden} deep ${CMAKE_BINARY_DIR}/web/deep_search.sh)
list(APPEND web_tests web_golden_deep)

add_test(NAME web_hostile_e2e
  COMMAND ${on_web} ${CMAKE_SOURCE_DIR}/tests/hostile/run-hostile ${node_tormalind} $<TARGET_FILE:hostile_random_game>)
list(APPEND web_tests web_hostile_e2e)

# Whole games, one line at a time, both programs side by side.
set(interactive ${on_web} ${NODE_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/interactive-game.js
    $<TARGET_FILE:tormalind> ${TORMALIND_WEB_DIR})
foreach(seed 1 2 3)
  add_test(NAME web_interactive_xboard_${seed} COMMAND ${interactive} xboard 300 ${seed})
  list(APPEND web_tests web_interactive_xboard_${seed})
endforeach()
add_test(NAME web_interactive_xboard_book COMMAND ${interactive} xboard 300 5 -book)
add_test(NAME web_interactive_uci_book COMMAND ${interactive} uci 30 -book)
list(APPEND web_tests web_interactive_xboard_book web_interactive_uci_book)

# The command sequences of real chess interfaces (tests/games/gui-exchanges).
add_test(NAME web_gui_exchanges
  COMMAND ${on_web} ${NODE_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tests/games/replay-exchanges.js
          --no-analysis ${CMAKE_SOURCE_DIR}/tests/games/gui-exchanges -- ${node_tormalind})
list(APPEND web_tests web_gui_exchanges)

set_tests_properties(${web_tests} PROPERTIES LABELS "web;nosanitize" SKIP_RETURN_CODE 77 TIMEOUT 1200)
# The longest first, so that they run beside the short ones.
set_tests_properties(web_same_as_linux_transcripts PROPERTIES COST 50)
set_tests_properties(web_same_as_linux_hostile web_worker_same_as_linux PROPERTIES COST 25)
set_tests_properties(web_golden_uci PROPERTIES COST 12)

# Neighbouring levels of the page choose different moves (fixed positions, fixed seed).
add_test(NAME web_levels_differ COMMAND ${on_web} ${NODE_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/levels-differ.js ${TORMALIND_WEB_DIR})
set_tests_properties(web_levels_differ PROPERTIES LABELS "web;nosanitize" SKIP_RETURN_CODE 77 TIMEOUT 600)

# The marks of a review and its annotated PGN, on a table of cases (no web build needed).
add_test(NAME web_review_marks COMMAND ${NODE_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/review-marks.js)
set_tests_properties(web_review_marks PROPERTIES LABELS "web")
