# The npm package of tools/web/build (tormalind-0.25.0.tgz in
# TORMALIND_WEB_DIR): installed offline into an empty folder, then the engine
# through npx. Skipped without the tarball (a failure under CI).
if(TORMALIND_SANITIZE)
  return()
endif()
set(TORMALIND_WEB_DIR ${CMAKE_SOURCE_DIR}/build-web CACHE PATH "The build folder of tools/web/build that the web tests use")

add_test(NAME web_npm_package
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/npm-package-test.sh ${TORMALIND_WEB_DIR} $<TARGET_FILE:tormalind>)
set_tests_properties(web_npm_package PROPERTIES LABELS "web;nosanitize" SKIP_RETURN_CODE 77 TIMEOUT 600)
