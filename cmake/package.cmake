# The manual page, the documents, and the Debian package.
#
#   cmake --build build && (cd build && cpack -G DEB)   # build/tormalind_0.25_amd64.deb
#
# The package installs under /usr the way Debian's own chess engines do:
# the programs in /usr/games, the XBoard plugin in /usr/share/games/plugins/xboard
# (cmake/install.cmake), the manual page in /usr/share/man/man6, the README,
# the copyright file and the changelog in /usr/share/doc/tormalind.

# The version shown in the banner ("0.25 TZ") is the package version without
# its suffix, read from the one place that defines it.
file(STRINGS ${CMAKE_SOURCE_DIR}/engine/engine.h version_line REGEX "ENGINE_VERSION = \"[0-9.]+")
string(REGEX MATCH "[0-9]+(\\.[0-9]+)+" TORMALIND_VERSION "${version_line}")

# Compressed with -n, so that the same page gives the same bytes whatever the
# time of the build (no name or time stamp in the gzip header).
function(tormalind_gzip source target)
  add_custom_command(OUTPUT ${target}
    COMMAND gzip -9 -n -c ${source} > ${target}
    DEPENDS ${source} VERBATIM)
endfunction()

set(doc_build_dir ${CMAKE_BINARY_DIR}/doc)
file(MAKE_DIRECTORY ${doc_build_dir})
tormalind_gzip(${CMAKE_SOURCE_DIR}/docs/tormalind.6 ${doc_build_dir}/tormalind.6.gz)
tormalind_gzip(${CMAKE_SOURCE_DIR}/README.md ${doc_build_dir}/README.md.gz)
tormalind_gzip(${CMAKE_SOURCE_DIR}/packaging/debian/changelog ${doc_build_dir}/changelog.gz)
add_custom_target(tormalind_docs ALL DEPENDS
  ${doc_build_dir}/tormalind.6.gz ${doc_build_dir}/README.md.gz ${doc_build_dir}/changelog.gz)
# tormalind32 has the same page, under its own name too.
file(CREATE_LINK tormalind.6.gz ${doc_build_dir}/tormalind32.6.gz SYMBOLIC)

install(FILES ${doc_build_dir}/tormalind.6.gz DESTINATION share/man/man6)
if(TARGET tormalind32)
  install(FILES ${doc_build_dir}/tormalind32.6.gz DESTINATION share/man/man6)
endif()
install(FILES ${doc_build_dir}/README.md.gz ${doc_build_dir}/changelog.gz
              ${CMAKE_SOURCE_DIR}/packaging/debian/copyright
        DESTINATION share/doc/tormalind)

# The Debian package.
set(CPACK_PACKAGE_NAME tormalind)
set(CPACK_PACKAGE_VERSION ${TORMALIND_VERSION})
set(CPACK_PACKAGE_CONTACT "Orvandel <orvandel@tormalind.invalid>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Dependencies from the programs themselves: the C and C++ runtimes, 64-bit
# for tormalind and 32-bit (lib32stdc++6, libc6-i386) for tormalind32.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Where a machine also has the i386 architecture's own libc6:i386 and
# libstdc++6:i386, those would be found first and named without their
# architecture, as if the 64-bit libc6 served tormalind32. The multilib
# directory, searched first, gives the amd64 packages that carry the 32-bit
# runtime; the 64-bit program's libraries are not found there and come from
# the usual places.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS /usr/lib32)
# An ARM cross build packages its one program for its own architecture, with
# the dependencies read from the program by cmake/package_depends.cmake.
if(DEFINED TORMALIND_DEB_ARCH)
  set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${TORMALIND_DEB_ARCH})
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
  set(CPACK_TORMALIND_PROGRAM ${CMAKE_BINARY_DIR}/tormalind)
  set(CPACK_TORMALIND_READELF ${CMAKE_READELF})
  set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_SOURCE_DIR}/cmake/package_depends.cmake)
endif()
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "xboard, polyglot")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "console chess engine for xboard and UCI interfaces
Tormalind is a chess engine without a window of its own: a chess interface
such as XBoard starts it and talks to it over its standard input and output,
in the xboard protocol or in UCI. It plays by iterative deepening of an
alpha-beta search over rotated bitboards, scores positions by material and
piece-square tables, and can open from a built-in book of several thousand
master-game openings.
.")
if(DEFINED TORMALIND_DEB_ARCH)
  string(APPEND CPACK_DEBIAN_PACKAGE_DESCRIPTION "
The package holds the program tormalind for
${TORMALIND_TARGET_NAME},
which plays exactly like the builds for other processors, and registers the
engine with XBoard, so that it can be chosen in XBoard's engine list or
started with xboard -fe tormalind.")
else()
  string(APPEND CPACK_DEBIAN_PACKAGE_DESCRIPTION "
The package holds the 64-bit program tormalind and the 32-bit program
tormalind32, which plays exactly alike, and registers the engine with XBoard,
so that it can be chosen in XBoard's engine list or started with
xboard -fe tormalind.")
endif()
include(CPack)
