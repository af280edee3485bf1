# Algebraic text from an independent library (chess.js, installed with
# "npm ci" in this folder) read by the engine's reader, through a small driver
# built for each word size against that size's engine library.
find_program(NODE_EXECUTABLE NAMES node nodejs)
foreach(v IN ITEMS "" ${TORMALIND_VARIANTS})
  add_executable(chessjs_notation_driver${v} ${CMAKE_CURRENT_LIST_DIR}/notation_driver.cpp)
  # The library's public options carry the word size and sanitizer flags.
  target_link_libraries(chessjs_notation_driver${v} PRIVATE tormalind_core${v})
  target_compile_options(chessjs_notation_driver${v} PRIVATE ${WARNINGS})
  if(NODE_EXECUTABLE)
    add_test(NAME notation_chessjs${v}
      COMMAND ${NODE_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/compare-with-chessjs.js $<TARGET_FILE:chessjs_notation_driver${v}>)
  else()
    add_test(NAME notation_chessjs${v}
      COMMAND sh -c "echo 'node is not installed: the chess.js comparison needs it'; [ -n \"$CI\" ] && exit 1; exit 77")
  endif()
  # 77: chess.js not installed ("npm ci" in tests/chessjs_notation); fails instead under CI=true.
  set_tests_properties(notation_chessjs${v} PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 600)
endforeach()
