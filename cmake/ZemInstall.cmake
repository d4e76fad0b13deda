# `cmake --install` puts the client and the server into bin/, stripped as `--strip` would (the
# symbols stay in the build's own binaries, for backtraces and profiling there).
include(GNUInstallDirs)
install(CODE "set(CMAKE_INSTALL_DO_STRIP TRUE)")
install(TARGETS zempoker zem-server RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
