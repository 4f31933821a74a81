#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# build_package.sh BUILD_DEB BUILD_DIR SCRATCH: builds this build's Debian package with
# tools/build-deb into SCRATCH and unpacks it into SCRATCH/root, where dpkg would put its files,
# for the tests that check what the package installs.
set -euo pipefail
. "$(dirname "$0")/common.sh"
build_deb=$1 build=$2 scratch=$3
need dpkg-deb
need dpkg-shlibdeps
need dh

rm -rf "$scratch"
mkdir -p "$scratch"
# The list of what `make install` installed, which `make uninstall` reads, must stay as it is.
manifest_before=$(cat "$build/install_manifest.txt" 2>/dev/null || echo "(none)")
if ! "$build_deb" "$build" "$scratch" >"$scratch/build-deb.log" 2>&1; then
    cat "$scratch/build-deb.log"
    fail "tools/build-deb could not build the package"
fi
manifest_after=$(cat "$build/install_manifest.txt" 2>/dev/null || echo "(none)")
[ "$manifest_before" = "$manifest_after" ] || fail "building the package changed install_manifest.txt"
deb=$(package_file "$scratch")
dpkg-deb -x "$deb" "$scratch/root"
dpkg-deb --info "$deb"
