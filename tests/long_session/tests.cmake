# Long sessions: one engine process through 2,000 plies of games in each
# protocol, every engine move checked by chess.js (installed with "npm ci" in
# this folder), its resident memory held to a bound (long-session.js); then
# what the 64-bit and the 32-bit program printed for the same session,
# compared with times masked.
#
# A UCI "go" always thinks as for ten seconds; the UCI sessions run the
# engine with fast_clock (LD_PRELOAD), under which every timed search stops
# after its minimum depth, as "st 0" makes it stop in the xboard sessions.
find_program(NODE_EXECUTABLE NAMES node nodejs)
set(LONG_SESSION_PLIES 2000)
set(LONG_SESSION_SEED 16016)
foreach(v IN ITEMS "" ${TORMALIND_VARIANTS})
  if(v STREQUAL "32")
    set(clock_flags ${FLAGS_32})
  else()
    set(clock_flags ${FLAGS_64})
  endif()
  # No sanitizer flags: it is loaded into the plain programs only.
  add_library(fast_clock${v} SHARED ${CMAKE_CURRENT_LIST_DIR}/fast_clock.cpp)
  target_compile_options(fast_clock${v} PRIVATE ${clock_flags} -O2 ${WARNINGS})
  target_link_options(fast_clock${v} PRIVATE ${clock_flags})
  target_link_libraries(fast_clock${v} PRIVATE ${CMAKE_DL_LIBS})

  foreach(protocol xboard uci)
    set(name long_session_${protocol}${v})
    set(output ${CMAKE_CURRENT_BINARY_DIR}/${name}.out)
    if(NOT NODE_EXECUTABLE)
      add_test(NAME ${name}
        COMMAND sh -c "echo 'node is not installed: the long sessions need it'; [ -n \"$CI\" ] && exit 1; exit 77")
    elseif(protocol STREQUAL "uci")
      add_test(NAME ${name}
        COMMAND ${CMAKE_COMMAND} -E env LONG_SESSION_CLOCK=$<TARGET_FILE:fast_clock${v}>
                ${NODE_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/long-session.js $<TARGET_FILE:tormalind${v}>
                ${protocol} ${LONG_SESSION_PLIES} ${LONG_SESSION_SEED} ${output})
    else()
      add_test(NAME ${name}
        COMMAND ${NODE_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/long-session.js $<TARGET_FILE:tormalind${v}>
                ${protocol} ${LONG_SESSION_PLIES} ${LONG_SESSION_SEED} ${output})
    endif()
    # The preloaded clock and the sanitizer runtimes do not mix, and the
    # memcheck stage covers these sessions' code paths.
    set_tests_properties(${name} PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 600 LABELS nosanitize
      FIXTURES_SETUP long_session_${protocol}_outputs)
  endforeach()
endforeach()

if("32" IN_LIST TORMALIND_VARIANTS)
  foreach(protocol xboard uci)
    add_test(NAME long_session_${protocol}_same_in_both
      COMMAND ${CMAKE_CURRENT_LIST_DIR}/same-output ${CMAKE_SOURCE_DIR}/tests/support/mask-times
              ${CMAKE_CURRENT_BINARY_DIR}/long_session_${protocol}.out
              ${CMAKE_CURRENT_BINARY_DIR}/long_session_${protocol}32.out)
    set_tests_properties(long_session_${protocol}_same_in_both PROPERTIES LABELS nosanitize
      FIXTURES_REQUIRED long_session_${protocol}_outputs)
  endforeach()
endif()
