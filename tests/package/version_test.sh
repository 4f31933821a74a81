#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# version_test.sh SCRATCH VERSION PROGRAM: PROGRAM, run from the unpacked package without a
# display, prints "PROGRAM VERSION" on standard output for --version and exits 0.
set -euo pipefail
. "$(dirname "$0")/common.sh"
scratch=$1 version=$2 program=$3
package_file "$scratch" >/dev/null
binary=$scratch/root/usr/bin/$program
[ -x "$binary" ] || fail "the package has no $program"

status=0
output=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$binary" --version \
    </dev/null 2>"$scratch/$program.stderr") || status=$?
[ $status -eq 0 ] || fail "$program --version exited $status: $(cat "$scratch/$program.stderr")"
first_line=$(printf '%s\n' "$output" | head -n 1)
[ "$first_line" = "$program $version" ] ||
    fail "$program --version printed \"$first_line\", expected \"$program $version\""
echo "ok: $first_line"
