# SPDX-License-Identifier: GPL-3.0-or-later
# The package's tests: one builds the .deb and unpacks it into a scratch root; the others check
# what it installs from there. Without dpkg-deb (or a checker) they are skipped.
set(package_tests ${PROJECT_SOURCE_DIR}/tests/package)
set(package_scratch ${PROJECT_BINARY_DIR}/package-test)

add_test(NAME package_builds_and_unpacks
    COMMAND ${package_tests}/build_package.sh ${PROJECT_SOURCE_DIR}/tools/build-deb
            ${PROJECT_BINARY_DIR} ${package_scratch})
set_tests_properties(package_builds_and_unpacks PROPERTIES FIXTURES_SETUP kestrova_package)

add_test(NAME package_holds_every_program_stripped_with_its_manual
    COMMAND ${package_tests}/installed_programs_test.sh ${package_scratch} ${KESTROVA_PROGRAMS})
add_test(NAME package_desktop_metadata_is_valid
    COMMAND ${package_tests}/desktop_metadata_test.sh ${package_scratch})
add_test(NAME package_has_no_lintian_error
    COMMAND ${package_tests}/lintian_test.sh ${package_scratch})
# After the package is built, since staging it writes the same component manifest.
add_test(NAME uninstall_removes_what_install_installed
    COMMAND ${package_tests}/uninstall_test.sh ${PROJECT_SOURCE_DIR}/tools/uninstall
            ${PROJECT_BINARY_DIR} ${PROJECT_BINARY_DIR}/uninstall-test)
set(package_checks package_holds_every_program_stripped_with_its_manual
    package_desktop_metadata_is_valid package_has_no_lintian_error
    uninstall_removes_what_install_installed)
foreach(program IN LISTS KESTROVA_PROGRAMS)
    string(REPLACE "-" "_" test_name "package_${program}_prints_its_version")
    add_test(NAME ${test_name}
        COMMAND ${package_tests}/version_test.sh ${package_scratch} ${PROJECT_VERSION} ${program})
    list(APPEND package_checks ${test_name})
endforeach()
set_tests_properties(package_builds_and_unpacks ${package_checks}
    PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 600)
set_tests_properties(${package_checks} PROPERTIES FIXTURES_REQUIRED kestrova_package)

# What bash completes for kestrova-cli; with the program built, its offers are checked against
# the program's own --help.
set(completion_test_arguments ${PROJECT_SOURCE_DIR}/data/bash-completion/kestrova-cli)
if(TARGET kestrova-cli)
    list(APPEND completion_test_arguments $<TARGET_FILE:kestrova-cli>)
endif()
add_test(NAME bash_completion_of_kestrova_cli
    COMMAND ${package_tests}/completion_test.sh ${completion_test_arguments})
set_tests_properties(bash_completion_of_kestrova_cli PROPERTIES SKIP_RETURN_CODE 77)
