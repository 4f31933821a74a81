# SPDX-License-Identifier: GPL-3.0-or-later
# What the release says about itself, beside the version of project(): its date and its
# licence. The date is the one of the newest entry of debian/changelog, which must be of the
# version project() gives, so that the package, the manual pages and the AppStream metadata
# agree; a mismatch stops the configuration.
set(KESTROVA_APPSTREAM_ID io.kestrova.kestrova)
set(KESTROVA_LICENSE "GPL-3.0-or-later")
set(KESTROVA_METADATA_LICENSE "CC0-1.0")

file(STRINGS ${PROJECT_SOURCE_DIR}/debian/changelog changelog_lines)
list(GET changelog_lines 0 changelog_first)
if(NOT changelog_first MATCHES "^kestrova \\(([^)]+)\\) ")
    message(FATAL_ERROR "debian/changelog does not begin with a kestrova entry")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
    message(FATAL_ERROR
        "debian/changelog is at version ${CMAKE_MATCH_1}, project() at ${PROJECT_VERSION}")
endif()
# The first trailer line: " -- NAME <ADDRESS>  Tue, 22 Dec 2026 00:00:00 +0000".
set(changelog_date "")
foreach(line IN LISTS changelog_lines)
    if(line MATCHES "^ -- .*  [A-Z][a-z][a-z], ([0-9]+) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
        set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
        list(FIND months ${CMAKE_MATCH_2} month_index)
        math(EXPR month "${month_index} + 1")
        math(EXPR day "${CMAKE_MATCH_1}")
        if(month LESS 10)
            set(month "0${month}")
        endif()
        if(day LESS 10)
            set(day "0${day}")
        endif()
        set(changelog_date "${CMAKE_MATCH_3}-${month}-${day}")
        break()
    endif()
endforeach()
if(changelog_date STREQUAL "" OR month_index LESS 0)
    message(FATAL_ERROR "debian/changelog: the newest entry has no trailer line with a date")
endif()
set(KESTROVA_RELEASE_DATE ${changelog_date})
