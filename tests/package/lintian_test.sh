#!/usr/bin/env bash
# lintian_test.sh SCRATCH: lintian finds no error in the package. Every tag it reports is
# printed, so that a warning shows in the test's output.
set -euo pipefail
. "$(dirname "$0")/common.sh"
scratch=$1
deb=$(package_file "$scratch")
need lintian
lintian --fail-on error --display-info --tag-display-limit 0 "$deb" || fail "lintian reports errors"
