# Installation: both engine binaries go where Debian keeps game programs
# (PREFIX/games, as /usr/games/fairymax), and a plugin file registers the
# engine with XBoard the way Debian's Fairy-Max does it:
# PREFIX/share/games/plugins/xboard/tormalind.eng. XBoard scans
# /usr/share/games/plugins and /usr/local/share/games/plugins for such files at
# start-up (its master settings enable -autoInstall) and adds every engine whose
# file is newer than its saved settings to its engine list.
#
#   cmake --install build                  # into /usr/local
#   cmake --install build --prefix /usr    # into /usr, beside fairymax
#
# The plugin names the engine by its installed path, worked out at install time,
# so it is right for whatever prefix the install uses, and it does not depend
# on PREFIX/games being on the PATH of the user who starts XBoard.

set(TORMALIND_GAMES_DIR games CACHE STRING
  "Directory, relative to the install prefix, for the engine binaries")

set(tormalind_installed_targets tormalind)
if(TARGET tormalind32)
  list(APPEND tormalind_installed_targets tormalind32)
endif()
install(TARGETS ${tormalind_installed_targets} RUNTIME DESTINATION ${TORMALIND_GAMES_DIR})

# The plugin file: a header line, the command that starts the engine, and the
# variants it plays. The engine speaks the xboard protocol from its first line,
# so XBoard runs it directly, without a UCI adapter.
install(CODE "
  set(engine_path \"\${CMAKE_INSTALL_PREFIX}/${TORMALIND_GAMES_DIR}/tormalind\")
  if(IS_ABSOLUTE \"${TORMALIND_GAMES_DIR}\")
    set(engine_path \"${TORMALIND_GAMES_DIR}/tormalind\")
  endif()
  set(plugin \"\${CMAKE_INSTALL_PREFIX}/share/games/plugins/xboard/tormalind.eng\")
  message(STATUS \"Installing: \$ENV{DESTDIR}\${plugin}\")
  file(WRITE \"\$ENV{DESTDIR}\${plugin}\" \"plugin spec 0.0\\n\${engine_path}\\nchess\\n\")
  list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${plugin}\")
")
