# SPDX-License-Identifier: GPL-3.0-or-later
# Runs one scenario: kestrova-script with SCRIPT on its standard input, in the empty directory
# WORK/c, which is also drive c:. It must exit 0, print nothing on standard error, and print
# exactly TRANSCRIPT on standard output. A first line "# options: ..." gives the scenario
# further command-line options, such as --draw. Where the folder FILES exists, its files are
# the scenario's fixture: they are copied into WORK/d, which is then drive d: and the working
# directory, as for a user who starts the program in a folder of their files.
#
#   cmake -DPROGRAM=kestrova-script -DSCRIPT=x.script -DTRANSCRIPT=x.transcript -DWORK=dir
#         [-DFILES=x.files] -P run_scenario.cmake
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/c")
set(options)
file(STRINGS "${SCRIPT}" first_line LIMIT_COUNT 1)
if(first_line MATCHES "^# options: (.*)$")
    separate_arguments(options UNIX_COMMAND "${CMAKE_MATCH_1}")
endif()
set(start "${WORK}/c")
if(FILES AND IS_DIRECTORY "${FILES}")
    file(COPY "${FILES}/" DESTINATION "${WORK}/d")
    list(APPEND options --drive "d=${WORK}/d")
    set(start "${WORK}/d")
endif()
set(output "${WORK}/transcript")
execute_process(
    COMMAND "${PROGRAM}" --drive "c=${WORK}/c" ${options}
    WORKING_DIRECTORY "${start}"
    INPUT_FILE "${SCRIPT}"
    OUTPUT_FILE "${output}"
    ERROR_VARIABLE errors
    RESULT_VARIABLE exit_code)
if(NOT exit_code STREQUAL "0" OR NOT errors STREQUAL "")
    message(FATAL_ERROR "kestrova-script exited with ${exit_code}:\n${errors}")
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${output}" "${TRANSCRIPT}"
                RESULT_VARIABLE differs)
if(differs)
    execute_process(COMMAND diff -u "${TRANSCRIPT}" "${output}" OUTPUT_VARIABLE difference)
    file(READ "${output}" printed)
    message(FATAL_ERROR "the transcript differs from ${TRANSCRIPT}:\n${difference}\n"
                        "printed:\n${printed}")
endif()
file(REMOVE_RECURSE "${WORK}")
