# SPDX-License-Identifier: GPL-3.0-or-later
# What `cmake --install` puts under the prefix. Manual pages, the changelog and the metadata
# are generated from their templates with the project's version and release date.
set(kestrova_generated ${PROJECT_BINARY_DIR}/packaging)

# The programs: every manual page man/NAME.1.in whose program this build makes. A new program
# is installed, packaged and tested by adding its manual page.
file(GLOB manual_pages CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/man/*.1.in)
set(KESTROVA_PROGRAMS)
foreach(page IN LISTS manual_pages)
    get_filename_component(program ${page} NAME)
    string(REGEX REPLACE "\\.1\\.in$" "" program ${program})
    if(TARGET ${program})
        list(APPEND KESTROVA_PROGRAMS ${program})
    endif()
endforeach()
if(NOT TARGET kestrova-script OR NOT kestrova-script IN_LIST KESTROVA_PROGRAMS)
    message(FATAL_ERROR "kestrova-script has no manual page man/kestrova-script.1.in")
endif()
install(TARGETS ${KESTROVA_PROGRAMS} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# Compressed as Debian wants them: gzip at its best, without a name or a time stamp inside, so
# that the same input always gives the same bytes.
function(kestrova_gzip source destination)
    get_filename_component(name ${source} NAME)
    add_custom_command(OUTPUT ${source}.gz
        COMMAND gzip -9 -n -k -f ${source}
        DEPENDS ${source}
        COMMENT "Compressing ${name}")
    install(FILES ${source}.gz DESTINATION ${destination})
    set(kestrova_compressed ${kestrova_compressed} ${source}.gz PARENT_SCOPE)
endfunction()

set(kestrova_compressed)
foreach(program IN LISTS KESTROVA_PROGRAMS)
    configure_file(${PROJECT_SOURCE_DIR}/man/${program}.1.in ${kestrova_generated}/${program}.1
        @ONLY)
    kestrova_gzip(${kestrova_generated}/${program}.1 ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()

# The package's own changelog and copyright, the same files that debhelper installs.
configure_file(${PROJECT_SOURCE_DIR}/debian/changelog ${kestrova_generated}/changelog COPYONLY)
kestrova_gzip(${kestrova_generated}/changelog ${CMAKE_INSTALL_DOCDIR})
install(FILES ${PROJECT_SOURCE_DIR}/debian/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The schema of kestrova-cli's --json documents, for the programs that read them.
install(FILES ${PROJECT_SOURCE_DIR}/docs/kestrova-cli.schema.json
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
add_custom_target(kestrova-compressed-docs ALL DEPENDS ${kestrova_compressed})

# The desktop program: its menu entry, its icons, its software-centre entry and the MIME types
# of the files it opens.
if(TARGET kestrova)
    install(FILES ${PROJECT_SOURCE_DIR}/data/kestrova.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    install(FILES ${PROJECT_SOURCE_DIR}/data/kestrova-mime.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME kestrova.xml)

    set(KESTROVA_PROVIDED_BINARIES)
    foreach(program IN LISTS KESTROVA_PROGRAMS)
        string(APPEND KESTROVA_PROVIDED_BINARIES "    <binary>${program}</binary>\n")
    endforeach()
    configure_file(${PROJECT_SOURCE_DIR}/data/kestrova.metainfo.xml.in
        ${kestrova_generated}/${KESTROVA_APPSTREAM_ID}.metainfo.xml @ONLY)
    install(FILES ${kestrova_generated}/${KESTROVA_APPSTREAM_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

    if(TARGET kestrova-icon)
        set(icon_sizes 16 32 48 64 128 256)
        set(icon_files)
        foreach(size IN LISTS icon_sizes)
            list(APPEND icon_files ${kestrova_generated}/icons/${size}/kestrova.png)
            install(FILES ${kestrova_generated}/icons/${size}/kestrova.png
                DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
        endforeach()
        add_custom_command(OUTPUT ${icon_files}
            COMMAND kestrova-icon ${kestrova_generated}/icons ${icon_sizes}
            DEPENDS kestrova-icon
            COMMENT "Drawing the desktop icon")
        add_custom_target(kestrova-icons ALL DEPENDS ${icon_files})
    endif()
endif()

if(TARGET kestrova-cli)
    install(FILES ${PROJECT_SOURCE_DIR}/data/bash-completion/kestrova-cli
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)
endif()
