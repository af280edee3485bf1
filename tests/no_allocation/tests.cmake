# Nothing taken from the heap once a search has started.
foreach(v IN ITEMS "" ${TORMALIND_VARIANTS})
  add_executable(no_allocation_test${v} ${CMAKE_CURRENT_LIST_DIR}/no_allocation_test.cpp)
  target_link_libraries(no_allocation_test${v} PRIVATE tormalind_core${v})
  target_compile_options(no_allocation_test${v} PRIVATE ${WARNINGS})
  add_test(NAME no_allocation${v} COMMAND no_allocation_test${v})
endforeach()
