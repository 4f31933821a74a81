# `make package`: the Debian package, built by CPack from what `cmake --install` installs under
# /usr. Its dependencies are the packages of the shared libraries that the programs link,
# found by dpkg-shlibdeps.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kestrova)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Kestrova developers")
set(CPACK_PACKAGE_CONTACT ${KESTROVA_MAINTAINER})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${KESTROVA_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The first line is the synopsis; the rest, the long description, is indented by CPack.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
"workbench for Super Famicom ROM images on copier floppies
Kestrova converts Super Famicom cartridge ROM images between the two
layouts of cartridge copiers: SFPro, with a 512-byte copier header, and
MGD, without one. It converts whole images, one piece at a time, or in
the Protected dealing; shows what the cartridge's own header says;
deletes and copies images; writes the MULTI-GD index of a floppy; and
checks Gold Finger cheat codes and patches them into an image.
.
The package holds the desktop program and the programs that run the
same operations from a shell or a script.")

include(CPack)
