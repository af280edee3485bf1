# Profile-guided optimisation of the Release engine (GCC only).
#
# For each word size the engine's sources are compiled a second time with
# counters (tormalind_training_objects), linked into a training program, and
# that program plays the engine's own "benchmark". The counts it writes
# (build/profile<suffix>/) then steer the optimisation of tormalind_objects:
# which branches are taken, what is inlined, which loops are unrolled. The
# code's meaning does not change, only its layout, so every output of the
# profiled programs is that of the plain ones; the golden transcripts, the
# benchmark's node count and the perft counts check exactly that.
#
# A cross build's training program runs under its emulator (qemu-user for
# the ARM builds; their clang builds have no profile step).
#
# Everything happens inside one "cmake --build": a changed source rebuilds its
# counted object, the training run and then the profiled objects.
#
# The counts file of an object is named after the object's path below its own
# target folder (-fprofile-prefix-path), so the training objects and the
# profiled ones, which sit in two target folders, meet on the same file names.
# The training run checks that each file it wrote has the name a profiled
# object will look for. (GCC's warning of a missing profile is off: it also
# names every small function that the counted build had inlined before
# counting.)
#
# Functions the training never reaches (the protocols, the book) are
# optimised as they would be without a profile (-fprofile-partial-training).

option(TORMALIND_PGO "Optimise the Release engine with a profile of its benchmark (GCC)" ON)

function(tormalind_profile_guided suffix all_flags)
  if(NOT TORMALIND_PGO OR TORMALIND_SANITIZE OR NOT CMAKE_BUILD_TYPE STREQUAL "Release"
     OR NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    return()
  endif()
  set(profile_dir ${CMAKE_BINARY_DIR}/profile${suffix})
  set(training_folder ${CMAKE_BINARY_DIR}/CMakeFiles/tormalind_training_objects${suffix}.dir)
  set(profiled_folder ${CMAKE_BINARY_DIR}/CMakeFiles/tormalind_objects${suffix}.dir)
  # Rewritten by every training run. The profiled objects include it, so their
  # compiler's dependency lists name it and a new profile recompiles them.
  set(stamp ${profile_dir}/trained.h)

  add_library(tormalind_training_objects${suffix} OBJECT ${TORMALIND_ENGINE_SOURCES})
  target_include_directories(tormalind_training_objects${suffix} PRIVATE ${CMAKE_SOURCE_DIR})
  target_compile_options(tormalind_training_objects${suffix} PRIVATE ${all_flags} ${WARNINGS}
    -fprofile-generate -fprofile-update=single
    -fprofile-dir=${profile_dir} -fprofile-prefix-path=${training_folder})

  add_executable(tormalind_training${suffix} ${TORMALIND_MAIN_SOURCE} ${TORMALIND_CLOCK_SOURCES}
    $<TARGET_OBJECTS:tormalind_training_objects${suffix}>)
  target_include_directories(tormalind_training${suffix} PRIVATE ${CMAKE_SOURCE_DIR})
  target_compile_options(tormalind_training${suffix} PRIVATE ${all_flags} ${WARNINGS})
  target_link_options(tormalind_training${suffix} PRIVATE ${all_flags} -fprofile-generate -pthread)

  set(objects "")
  foreach(source ${TORMALIND_ENGINE_SOURCES})
    cmake_path(IS_PREFIX CMAKE_SOURCE_DIR ${source} NORMALIZE in_sources)
    if(in_sources)
      file(RELATIVE_PATH object ${CMAKE_SOURCE_DIR} ${source})
    else()
      file(RELATIVE_PATH object ${CMAKE_BINARY_DIR} ${source})
    endif()
    list(APPEND objects ${object})
  endforeach()

  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:tormalind_training${suffix}>
            "-DEMULATOR=${CMAKE_CROSSCOMPILING_EMULATOR}"
            -DPROFILE_DIR=${profile_dir} -DSTAMP=${stamp} "-DOBJECTS=${objects}"
            -P ${CMAKE_SOURCE_DIR}/cmake/profile_training_run.cmake
    DEPENDS tormalind_training${suffix} ${CMAKE_SOURCE_DIR}/cmake/profile_training_run.cmake
            ${CMAKE_SOURCE_DIR}/cmake/profile_training_input.txt
    COMMENT "Training run of tormalind${suffix} for profile-guided optimisation"
    VERBATIM)
  add_custom_target(tormalind_profile${suffix} DEPENDS ${stamp})

  add_dependencies(tormalind_objects${suffix} tormalind_profile${suffix})
  target_compile_options(tormalind_objects${suffix} PRIVATE
    -fprofile-use -fprofile-partial-training -fprofile-correction
    -fprofile-dir=${profile_dir} -fprofile-prefix-path=${profiled_folder}
    -Wno-missing-profile -include ${stamp})
endfunction()
