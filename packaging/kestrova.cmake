# Installation and the Debian package: every program with its manual page, the desktop entry,
# its icons, the AppStream metadata, the MIME types and the shell completion. `make install`
# installs them under CMAKE_INSTALL_PREFIX; `make package` builds the .deb with CPack.
include(GNUInstallDirs)
include(${CMAKE_CURRENT_LIST_DIR}/release.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/install.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/debian.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/tests.cmake)
