#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# lintian_test.sh SCRATCH: lintian finds no error and no warning in the package. A warning kept
# on purpose belongs in a lintian override installed with the package, and in the README.
# Every tag is printed, the informational ones too.
set -euo pipefail
. "$(dirname "$0")/common.sh"
scratch=$1
deb=$(package_file "$scratch")
need lintian
lintian --fail-on error,warning --display-info --tag-display-limit 0 "$deb" ||
    fail "lintian reports errors or warnings"
