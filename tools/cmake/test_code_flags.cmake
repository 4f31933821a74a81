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
# needs it, and the headers every test file uses precompiled (the headers, or REUSE_FROM a
# program of the same flags that has them; see precompiled_headers.cmake).
function(kestrova_test_program target)
    set(optimised $<CONFIG:RelWithDebInfo,Release,MinSizeRel>)
    target_compile_options(${target} PRIVATE $<${optimised}:-O0> $<${optimised}:-U_FORTIFY_SOURCE>)
    if(ARGN)
        kestrova_precompile(${target} ${ARGN})
    endif()
endfunction()
