# Build of the WebAssembly programs with Debian's Emscripten (package
# emscripten): tormalind.js for Node and the Web Worker tormalind-worker.js
# with tormalind-worker.wasm (the targets in cmake/web.cmake):
#   cmake -S . -B build-web --toolchain cmake/emscripten.cmake
#   cmake --build build-web
# tools/web/build does both. EMSCRIPTEN (the environment variable) names
# another Emscripten tree.
if(DEFINED ENV{EMSCRIPTEN})
  set(TORMALIND_EMSCRIPTEN_ROOT $ENV{EMSCRIPTEN})
else()
  set(TORMALIND_EMSCRIPTEN_ROOT /usr/share/emscripten)
endif()
include(${TORMALIND_EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake)
