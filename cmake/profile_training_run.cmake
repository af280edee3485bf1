# The training run of profile-guided optimisation (cmake/profile_guided.cmake):
#   cmake -DPROGRAM=... [-DEMULATOR=...] -DPROFILE_DIR=... -DSTAMP=... -DOBJECTS=... -P profile_training_run.cmake
# EMULATOR, when set, is the command that runs a cross build's program.
# Counts add up over runs, so the old ones go first; the program then plays the
# benchmark, and the stamp header is written last, when the counts are whole.
cmake_minimum_required(VERSION 3.20)
file(REMOVE_RECURSE ${PROFILE_DIR})
file(MAKE_DIRECTORY ${PROFILE_DIR})
execute_process(COMMAND ${EMULATOR} ${PROGRAM}
  INPUT_FILE ${CMAKE_CURRENT_LIST_DIR}/profile_training_input.txt
  OUTPUT_FILE ${PROFILE_DIR}/training_output.txt
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the training run of ${PROGRAM} failed: ${status}")
endif()
# OBJECTS: the sources' paths below their target folder. A profiled object
# looks for its counts under that path with "/" written as "#"; a source with no
# function (the book's tables) has none.
set(expected "")
foreach(object ${OBJECTS})
  string(REPLACE "/" "#" counts "${object}.gcda")
  list(APPEND expected "${counts}")
endforeach()
file(GLOB written RELATIVE ${PROFILE_DIR} ${PROFILE_DIR}/*.gcda)
if(NOT written)
  message(FATAL_ERROR "the training run of ${PROGRAM} wrote no counts into ${PROFILE_DIR}")
endif()
foreach(counts ${written})
  if(NOT counts IN_LIST expected)
    message(FATAL_ERROR "${PROFILE_DIR}/${counts}: no profiled object reads these counts")
  endif()
endforeach()
file(WRITE ${STAMP} "/* Profile of the training run: ${PROFILE_DIR}. Included by the profiled objects\n   so that a new profile recompiles them. */\n")
