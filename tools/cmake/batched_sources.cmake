# SPDX-License-Identifier: GPL-3.0-or-later
# Batched sources: each library, host and test program compiles its sources a few at a time as
# one unit (CMake's unity build), so that the standard library, gtest and the project's own
# headers are parsed and their inline code compiled once per batch rather than once per source.
# The developer build (the Makefile) turns it on; the package, sanitizer and clang builds leave
# it off, so that they still compile every source on its own and check that each includes what
# it uses. With it on, two sources of one target must not define helpers of the same name in
# their anonymous namespaces: a clash is a compile error in the batch (rename one of them).
option(KESTROVA_BATCH_SOURCES "Compile each target's sources in batches (unity build)" OFF)
if(KESTROVA_BATCH_SOURCES)
    set(CMAKE_UNITY_BUILD ON)
    set(CMAKE_UNITY_BUILD_BATCH_SIZE 8)
    # GCC warns of a class in an included file whose members use a type of the including
    # file's anonymous namespace (-Wsubobject-linkage): a header's class must not hang on one
    # source's private types. In a batch every source is an included file, so there it means
    # nothing; the builds without batches keep the warning.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        add_compile_options(-Wno-subobject-linkage)
    endif()
endif()

# A library whose programs each take only some of its sources (fuzz targets, say): compiled one
# source at a time even in a batched build, so that a program that links it does not pull in the
# others' references.
function(kestrova_unbatched target)
    set_target_properties(${target} PROPERTIES UNITY_BUILD OFF)
endfunction()

# The O_ macros of the C library's <fcntl.h> share their names with the DOS constants of
# platform/dos.h (dos::O_RDONLY...), with other values: in a batch, a source that includes it
# would change what those names mean in the sources after it. Such sources are compiled on their
# own. No other header of the C library or of the libraries used brings <fcntl.h> in.
function(kestrova_unbatch_fcntl_users dir)
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
        get_target_property(sources ${target} SOURCES)
        if(NOT sources)
            continue()
        endif()
        foreach(source IN LISTS sources)
            if(NOT source MATCHES "\\.cpp$")
                continue()
            endif()
            if(NOT IS_ABSOLUTE ${source})
                get_target_property(target_dir ${target} SOURCE_DIR)
                set(source ${target_dir}/${source})
            endif()
            if(NOT EXISTS ${source}) # generated at build time, as the resources are
                continue()
            endif()
            file(STRINGS ${source} includes REGEX "^#include <fcntl\\.h>")
            if(includes)
                set_source_files_properties(${source} TARGET_DIRECTORY ${target}
                    PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
            endif()
        endforeach()
    endforeach()
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    foreach(subdir IN LISTS subdirs)
        kestrova_unbatch_fcntl_users(${subdir})
    endforeach()
endfunction()
if(KESTROVA_BATCH_SOURCES)
    cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR}
        CALL kestrova_unbatch_fcntl_users ${PROJECT_SOURCE_DIR})
endif()

# For a target batched by named groups (UNITY_BUILD_MODE GROUP): the sources of ARGN that are in
# no group yet go into groups of SIZE named PREFIX_1, PREFIX_2..., in the order given.
function(kestrova_group_the_rest prefix size)
    set(count 0)
    set(batch 1)
    foreach(source IN LISTS ARGN)
        get_source_file_property(group ${source} UNITY_GROUP)
        if(group)
            continue()
        endif()
        set_source_files_properties(${source} PROPERTIES UNITY_GROUP ${prefix}_${batch})
        math(EXPR count "${count} + 1")
        if(count EQUAL size)
            set(count 0)
            math(EXPR batch "${batch} + 1")
        endif()
    endforeach()
endfunction()
