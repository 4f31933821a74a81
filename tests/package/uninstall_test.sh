#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# uninstall_test.sh UNINSTALL BUILD_DIR SCRATCH: installs the build under a scratch prefix that
# already holds a file of another program, uninstalls it from the manifest, and finds nothing of
# the program left: no file, no folder of its own, the other program's file untouched.
set -euo pipefail
. "$(dirname "$0")/common.sh"
uninstall=$1 build=$2 scratch=$3
prefix="$scratch/prefix"
rm -rf "$scratch"
mkdir -p "$prefix/share/applications"
echo other >"$prefix/share/applications/other.desktop"

cmake --install "$build" --component kestrova --prefix "$prefix" >/dev/null
manifest="$build/install_manifest_kestrova.txt"
[ -s "$manifest" ] || fail "the install wrote no manifest"
grep -q "/bin/kestrova-script$" "$manifest" || fail "the manifest misses the programs"
"$uninstall" "$manifest" >/dev/null

left=$(find "$prefix" -type f ! -name other.desktop)
[ -z "$left" ] || fail "left after uninstall: $left"
left=$(find "$prefix" -name 'kestrova*')
[ -z "$left" ] || fail "folders left after uninstall: $left"
[ "$(cat "$prefix/share/applications/other.desktop")" = other ] || fail "another file was removed"
echo "ok: installed and removed $(wc -l <"$manifest") files"
