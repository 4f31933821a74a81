# Runs one scenario: kestrova-script with SCRIPT on its standard input, in the empty directory
# WORK, which is also drive c:. It must exit 0, print nothing on standard error, and print
# exactly TRANSCRIPT on standard output. A first line "# options: ..." gives the scenario
# further command-line options, such as --draw.
#
#   cmake -DPROGRAM=kestrova-script -DSCRIPT=x.script -DTRANSCRIPT=x.transcript -DWORK=dir
#         -P run_scenario.cmake
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/c")
set(options)
file(STRINGS "${SCRIPT}" first_line LIMIT_COUNT 1)
if(first_line MATCHES "^# options: (.*)$")
    separate_arguments(options UNIX_COMMAND "${CMAKE_MATCH_1}")
endif()
set(output "${WORK}/transcript")
execute_process(
    COMMAND "${PROGRAM}" --drive "c=${WORK}/c" ${options}
    WORKING_DIRECTORY "${WORK}/c"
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
