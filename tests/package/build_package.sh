#!/usr/bin/env bash
# build_package.sh CPACK BUILD_DIR SCRATCH: builds this build's Debian package with CPack into
# SCRATCH and unpacks it into SCRATCH/root, where dpkg would put its files, for the tests that
# check what the package installs.
set -euo pipefail
. "$(dirname "$0")/common.sh"
cpack=$1 build=$2 scratch=$3
need dpkg-deb
need dpkg-shlibdeps

rm -rf "$scratch"
mkdir -p "$scratch"
if ! "$cpack" --config "$build/CPackConfig.cmake" -B "$scratch" >"$scratch/cpack.log" 2>&1; then
    cat "$scratch/cpack.log"
    fail "cpack could not build the package"
fi
deb=$(package_file "$scratch")
dpkg-deb -x "$deb" "$scratch/root"
dpkg-deb --info "$deb"
