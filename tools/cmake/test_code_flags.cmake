# SPDX-License-Identifier: GPL-3.0-or-later
# How the tests' own code is compiled (the test programs, their helpers, the fuzz replays) in the
# folder that includes this file. The libraries and programs under test keep the build's flags;
# only the code that drives them is built for a quick build rather than for speed: it runs once
# per test, so -O2 and full debug information bought nothing there but most of a clean build's
# time. Backtraces and sanitizer reports still name every file and line. Debug builds (the
# sanitizers) are left as they are.

# The helpers (synthetic images, digests of files) do real work in loops: light optimisation.
add_compile_options($<$<CONFIG:RelWithDebInfo,Release,MinSizeRel>:-O1>
                    $<$<CONFIG:RelWithDebInfo>:-g1>)

# A test program's own sources: no optimisation, which also drops the source fortification that
# needs it, and the headers every test file uses precompiled once for the program (the headers,
# or REUSE_FROM a program of the same flags that has them). Each source
# still names what it includes; a build with CMAKE_DISABLE_PRECOMPILE_HEADERS (the sanitizer
# build) checks that it does.
function(kestrova_test_program target)
    set(optimised $<CONFIG:RelWithDebInfo,Release,MinSizeRel>)
    target_compile_options(${target} PRIVATE $<${optimised}:-O0> $<${optimised}:-U_FORTIFY_SOURCE>)
    if(NOT ARGN)
        return()
    endif()
    list(GET ARGN 0 first)
    if(first STREQUAL "REUSE_FROM")
        target_precompile_headers(${target} ${ARGN})
    else()
        target_precompile_headers(${target} PRIVATE ${ARGN})
    endif()
    # The DOS constants of platform/dos.h (O_RDONLY, S_IWRITE...) share their names with macros
    # of the C library that gtest's headers bring in: a source that reaches dos.h must see it
    # before them, so it is compiled without the precompiled headers.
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
