# SPDX-License-Identifier: GPL-3.0-or-later
# The fuzz build: every library instrumented for libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer, so the targets of fuzz/ see coverage and faults in all of them.
# Only clang has libFuzzer; with another compiler the option leaves the build as it is.
set(KESTROVA_FUZZ_TARGETS OFF)
if(KESTROVA_FUZZ)
    if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        set(KESTROVA_FUZZ_TARGETS ON)
        add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                            -fno-sanitize-recover=all)
        add_link_options(-fsanitize=address,undefined)
    else()
        message(WARNING "KESTROVA_FUZZ needs clang; the fuzz targets are not built")
    endif()
endif()
