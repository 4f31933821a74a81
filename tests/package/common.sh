# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Shared by the package tests: how a test fails or is skipped (CTest counts exit 77 as
# skipped), and where the package and its unpacked files are.

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

skip() {
    echo "skipped: $*"
    exit 77
}

need() {
    command -v "$1" >/dev/null 2>&1 || skip "$1 is not installed"
}

# The one .deb that build_package.sh left in the scratch directory $1.
package_file() {
    local debs=("$1"/*.deb)
    [ -f "${debs[0]}" ] || skip "no package was built in $1"
    [ ${#debs[@]} -eq 1 ] || fail "more than one package in $1: ${debs[*]}"
    echo "${debs[0]}"
}
