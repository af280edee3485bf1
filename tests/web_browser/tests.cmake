# The web build in a real browser: Debian's chromium, headless, driven by
# playwright-core (npm ci in this folder), with the site of tools/web/build
# served from 127.0.0.1. The Web Worker against the Linux tormalind (uciok,
# the benchmark's nodes, the book's choices in both protocols), and whole
# games on the page played by clicks; the page by keyboard, on a phone,
# under axe-core and offline. Skipped without a web build in
# TORMALIND_WEB_DIR (a failure under CI); nothing to learn under the
# sanitizers.
if(TORMALIND_SANITIZE)
  return()
endif()
set(TORMALIND_WEB_DIR ${CMAKE_SOURCE_DIR}/build-web CACHE PATH "The build folder of tools/web/build that the web tests use")
find_program(NODE_EXECUTABLE node REQUIRED)

add_test(NAME web_browser_worker
  COMMAND ${NODE_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/worker-test.js ${TORMALIND_WEB_DIR} $<TARGET_FILE:tormalind>
          ${CMAKE_SOURCE_DIR}/tests/transcripts/cases/benchmark.in
          ${CMAKE_SOURCE_DIR}/tests/transcripts/cases/book_xboard_game.in
          ${CMAKE_SOURCE_DIR}/tests/transcripts/cases/book_uci_game.in
          ${CMAKE_SOURCE_DIR}/tests/windows/book_xboard_games.in
          ${CMAKE_SOURCE_DIR}/tests/windows/book_uci_games.in)
# Whole games against the engine's real clock (one second a move).
add_test(NAME web_browser_page COMMAND ${NODE_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/page-test.js ${TORMALIND_WEB_DIR} $<TARGET_FILE:tormalind>)
# Playing on the page at desktop and phone size: typed moves, take back,
# resign, the clock, the record, PGN in and out, a reload.
add_test(NAME web_browser_play COMMAND ${NODE_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/play-test.js ${TORMALIND_WEB_DIR})
set_tests_properties(web_browser_worker web_browser_page web_browser_play PROPERTIES
  LABELS "web;nosanitize" SKIP_RETURN_CODE 77 TIMEOUT 900)

# The review of a known game with a planted blunder, Stop review, a hint.
add_test(NAME web_browser_review COMMAND ${NODE_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/review-test.js ${TORMALIND_WEB_DIR})
set_tests_properties(web_browser_review PROPERTIES LABELS "web;nosanitize" SKIP_RETURN_CODE 77 TIMEOUT 600)

# The page for everyone: by keyboard alone (a typed game against the real
# clock), on a phone with touch, axe-core in every state, size and colour
# scheme, and offline with its service worker; the faults a person met in
# play, each played again; help during the game (random colour, sounds,
# premoves, material, the opening, the board editor, links).
foreach(check keyboard phone access offline faults help)
  add_test(NAME web_browser_${check} COMMAND ${NODE_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/${check}-test.js ${TORMALIND_WEB_DIR})
  set_tests_properties(web_browser_${check} PROPERTIES LABELS "web;nosanitize" SKIP_RETURN_CODE 77 TIMEOUT 300)
endforeach()
