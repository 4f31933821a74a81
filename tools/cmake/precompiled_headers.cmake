# SPDX-License-Identifier: GPL-3.0-or-later
# Precompiled headers: the large library headers (gtest, Qt) parsed once for a target instead of
# once for each of its sources. Each source still names what it includes; a build with
# CMAKE_DISABLE_PRECOMPILE_HEADERS (the sanitizer build) and the package build check that it
# does. Not for nlohmann/json or CLI11: most sources of the command line do not use them, and
# forced into those they cost more (CLI11's validator objects are compiled in every source) than
# the parsing saved in the others.

# The desktop host's Qt headers precompiled too: the developer build (the Makefile) turns it on;
# off elsewhere, so that the package is built from its sources alone.
option(KESTROVA_PRECOMPILE_HOST_HEADERS "Precompile the desktop host's Qt headers" OFF)

# TARGET's sources are compiled with the headers of ARGN precompiled, or with those of the target
# named after REUSE_FROM, which must have the same compiler flags.
function(kestrova_precompile target)
    list(GET ARGN 0 first)
    if(first STREQUAL "REUSE_FROM")
        target_precompile_headers(${target} ${ARGN})
    else()
        target_precompile_headers(${target} PRIVATE ${ARGN})
    endif()
    # The DOS constants of platform/dos.h (O_RDONLY, S_IWRITE...) share their names with macros
    # of the C library that library headers bring in (gtest's do): a source that reaches dos.h
    # must see it before them, so it is compiled without the precompiled headers.
    get_target_property(sources ${target} SOURCES)
    foreach(source IN LISTS sources)
        kestrova_reaches(${source} platform/dos.h reaches_dos)
        if(reaches_dos)
            set_source_files_properties(${source} TARGET_DIRECTORY ${target}
                PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
        endif()
    endforeach()
endfunction()

# Whether FILE includes HEADER, directly or through the project's own headers ("dir/name.h",
# from the top of the source tree). The answer for each file is kept for the configure run.
function(kestrova_reaches file header result)
    get_property(known GLOBAL PROPERTY kestrova_reaches_${header}_${file} SET)
    if(known)
        get_property(answer GLOBAL PROPERTY kestrova_reaches_${header}_${file})
        set(${result} ${answer} PARENT_SCOPE)
        return()
    endif()
    # Marked "no" while it is looked at, so that headers including each other end.
    set_property(GLOBAL PROPERTY kestrova_reaches_${header}_${file} FALSE)
    set(answer FALSE)
    file(STRINGS ${file} lines REGEX "^#include \"")
    foreach(line IN LISTS lines)
        string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" included "${line}")
        if(included STREQUAL header)
            set(answer TRUE)
            break()
        endif()
        if(EXISTS ${PROJECT_SOURCE_DIR}/${included})
            kestrova_reaches(${PROJECT_SOURCE_DIR}/${included} ${header} deeper)
            if(deeper)
                set(answer TRUE)
                break()
            endif()
        endif()
    endforeach()
    set_property(GLOBAL PROPERTY kestrova_reaches_${header}_${file} ${answer})
    set(${result} ${answer} PARENT_SCOPE)
endfunction()
