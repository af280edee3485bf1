# The WebAssembly programs, made by the Emscripten build (toolchain file
# cmake/emscripten.cmake) from the same source list as every other build:
#   tormalind.js              the console program for Node, one file with its
#                             WebAssembly inside: "node tormalind.js [-book]"
#   tormalind-worker.js/.wasm the Web Worker program (platform/web_worker.js)
# and, for the tests (tests/web), the helpers of the other builds' tests as
# Node programs. No word-size flags: WebAssembly has its own 32-bit
# addresses and 64-bit integers.
# Full optimisation across all objects at the link (-flto): about a tenth
# faster than -O3 alone under Node (tools/bench/measure).
set(TORMALIND_WEB_FLAGS -O3 -flto CACHE STRING "Compile and link flags of the WebAssembly engine")
set(all_flags ${TORMALIND_WEB_FLAGS})

add_library(tormalind_core STATIC ${TORMALIND_ENGINE_SOURCES} ${TORMALIND_CLOCK_SOURCES})
target_include_directories(tormalind_core PUBLIC ${CMAKE_SOURCE_DIR})
target_compile_options(tormalind_core PUBLIC ${all_flags} PRIVATE ${WARNINGS})
# The search's tables and the book grow the heap at start-up.
target_link_options(tormalind_core PUBLIC ${all_flags} -sALLOW_MEMORY_GROWTH=1)

# Debian's Emscripten finds the JavaScript parser of its optimiser (acorn)
# among Debian's Node modules.
set(CMAKE_CXX_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)

# The Node programs: one file each, which Node 20 loads without fetching
# anything, and a process that ends with the engine's exit status.
set(node_link_options -sENVIRONMENT=node -sSINGLE_FILE=1 -sEXIT_RUNTIME=1)

add_executable(tormalind ${TORMALIND_MAIN_SOURCE})
target_link_libraries(tormalind PRIVATE tormalind_core)
target_compile_options(tormalind PRIVATE ${WARNINGS})
target_link_options(tormalind PRIVATE ${node_link_options})

# The worker stays alive after its start-up and serves messages.
set(worker_glue ${CMAKE_SOURCE_DIR}/platform/web_worker.js)
add_executable(tormalind-worker ${TORMALIND_WORKER_MAIN_SOURCE})
target_link_libraries(tormalind-worker PRIVATE tormalind_core)
target_compile_options(tormalind-worker PRIVATE ${WARNINGS})
target_link_options(tormalind-worker PRIVATE -sENVIRONMENT=worker --pre-js ${worker_glue}
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free,_tormalind_message)
set_target_properties(tormalind-worker PROPERTIES LINK_DEPENDS ${worker_glue})

# Test helpers: the pseudo-random sequence and the number formats of
# tests/windows, and the deep searches of tests/golden (which reads its
# positions file, hence Node's own file system).
foreach(helper tests/windows/random_sequence tests/windows/number_formats tests/golden/deep_search)
  get_filename_component(name ${helper} NAME)
  add_executable(${name} ${CMAKE_SOURCE_DIR}/${helper}.cpp)
  target_link_libraries(${name} PRIVATE tormalind_core)
  target_compile_options(${name} PRIVATE ${WARNINGS})
  target_link_options(${name} PRIVATE ${node_link_options} -sNODERAWFS=1)
endforeach()
