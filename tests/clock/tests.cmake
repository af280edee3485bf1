# A UCI move on a clock and one with "movetime" are answered within their
# time: the benchmark positions through tools/bench/clock-overrun, each move's
# wall time allowed a generous second past its milliseconds, so that only a
# search that does not stop fails, not a busy machine.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
foreach(v IN LISTS TORMALIND_VARIANTS)
  add_test(NAME uci_moves_within_their_time${v}
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/bench/clock-overrun $<TARGET_FILE:tormalind${v}>
            --check 1000 "movetime 500" "wtime 3000 btime 3000" "wtime 1500 btime 1500 winc 100 binc 100 movestogo 1")
endforeach()
