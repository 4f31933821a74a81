# SPDX-License-Identifier: GPL-3.0-or-later
# Installation and the Debian package: every program with its manual page, the desktop entry,
# its icons, the AppStream metadata, the MIME types and the shell completion. `make install`
# installs them under CMAKE_INSTALL_PREFIX; the Debian package (debian/, tools/build-deb)
# installs the same files under /usr.
include(GNUInstallDirs)
include(${CMAKE_CURRENT_LIST_DIR}/release.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/install.cmake)
if(KESTROVA_TESTS)
    include(${CMAKE_CURRENT_LIST_DIR}/tests.cmake)
endif()
