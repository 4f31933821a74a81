#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# completion_test.sh COMPLETION [CLI]: what bash offers on Tab for kestrova-cli lines, as a
# table of lines and offers. With CLI, every command that completion offers exists
# (COMMAND --help succeeds), and the options it offers are those that the command's --help
# lists.
set -uo pipefail
. "$(dirname "$0")/common.sh"
completion=$1 cli=${2:+$(realpath "$2")}
bash_completion=/usr/share/bash-completion/bash_completion
[ -f "$bash_completion" ] || skip "bash-completion is not installed"
. "$bash_completion"
. "$completion"

# The words offered when Tab is pressed at the end of LINE, sorted, on one line.
offers() {
    local line=$1
    COMP_LINE=$line
    COMP_POINT=${#line}
    read -r -a COMP_WORDS <<<"$line"
    [[ $line == *' ' ]] && COMP_WORDS+=("")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMPREPLY=()
    _kestrova_cli kestrova-cli "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}" \
        2>/dev/null
    if [ ${#COMPREPLY[@]} -gt 0 ]; then
        printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' ' | sed 's/ $//'
    fi
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || fail "cannot enter $work"
touch game.smc gameA.078
mkdir floppy

failures=0
# line|what is offered
while IFS='|' read -r line expected; do
    [ -n "$line" ] || continue
    got=$(offers "$line")
    if [ "$got" != "$expected" ]; then
        echo "FAIL: \"$line\" offers [$got], expected [$expected]" >&2
        failures=$((failures + 1))
    fi
done <<'CASES'
kestrova-cli |convert copy disk fix gold info multigd patch
kestrova-cli co|convert copy
kestrova-cli -|--help --version
kestrova-cli gold |apply check convert export
kestrova-cli gold -|--help
kestrova-cli convert --mode |normal protected single
kestrova-cli convert --mode p|protected
kestrova-cli convert --to |mgd sfpro
kestrova-cli convert --following |no yes
kestrova-cli convert --mode=|normal protected single
kestrova-cli convert --mode=p|protected
kestrova-cli convert --to=m|mgd
kestrova-cli info --pieces=s|split
kestrova-cli info --dat=|floppy game.smc gameA.078
kestrova-cli convert --json=|
kestrova-cli convert --mode=single |floppy game.smc gameA.078
kestrova-cli convert --name |
kestrova-cli convert --j|--json
kestrova-cli convert -v --mode single --fo|--following
kestrova-cli convert --mode single |floppy game.smc gameA.078
kestrova-cli convert g|game.smc gameA.078
kestrova-cli convert -o |floppy
kestrova-cli info --|--dat --help --json --pieces --quiet --verbose
kestrova-cli info --dat |floppy game.smc gameA.078
kestrova-cli info --pieces |auto protected split
kestrova-cli info --pieces split |floppy game.smc gameA.078
kestrova-cli copy -y --|--fsync --help --in-place --json --keep-partial --no --quiet --verbose --yes
kestrova-cli multigd --|--all --help --json --quiet --verbose
kestrova-cli multigd |floppy
kestrova-cli gold check |
kestrova-cli gold check 0012345XXXX090 |
kestrova-cli gold check -|--help --json --quiet --verbose -q -v
kestrova-cli gold apply --as |mgd sfpro
kestrova-cli gold apply --as mgd |floppy game.smc gameA.078
kestrova-cli gold apply game.smc |
kestrova-cli gold convert --for |floppy game.smc gameA.078
kestrova-cli gold convert 7E1DCC:FF |
kestrova-cli gold convert -|--for --help --json --quiet --verbose -q -v
kestrova-cli patch make -|--fsync --help --json --quiet --verbose -o -q -v
kestrova-cli disk list -|--help --json --quiet --verbose -q -v
kestrova-cli gold export game.smc -|--fsync --help --json --quiet --verbose -o -q -v
kestrova-cli gold export -o |floppy game.smc gameA.078
kestrova-cli patch |apply make
kestrova-cli patch apply --|--force --fsync --help --json --patch-has-header --quiet --verbose
kestrova-cli patch apply -o |floppy
kestrova-cli patch make -o |floppy game.smc gameA.078
kestrova-cli fix --|--fsync --help --json --quiet --rom-size --verbose
kestrova-cli gold apply game.smc -|--as --fsync --help --in-place --json --quiet --verbose --yes -q -v -y
kestrova-cli disk |add extract list make new plan
kestrova-cli disk make --format |1.44m 1.66m 1.68m 1.6m 1.72m 2.88m 720k
kestrova-cli disk make --names |dska
kestrova-cli disk make --format 1.6m -|--following --format --help --json --mode --names --quiet --to --verbose -o -q -v
kestrova-cli disk list |floppy game.smc gameA.078
kestrova-cli unknown |
CASES
[ $failures -eq 0 ] || fail "$failures completions differ"

[ -n "$cli" ] || exit 0
for command in $(offers "kestrova-cli "); do
    commands=("$command")
    [ "$command" = gold ] && commands=("gold check" "gold apply" "gold convert" "gold export")
    [ "$command" = patch ] && commands=("patch apply" "patch make")
    [ "$command" = disk ] && commands=("disk new" "disk list" "disk add" "disk extract" "disk plan" "disk make")
    for full in "${commands[@]}"; do
        # shellcheck disable=SC2086
        help=$("$cli" $full --help 2>&1) || fail "completion offers \"$full\", but \"$full --help\" fails"
        offered=" $(offers "kestrova-cli $full -") "
        for option in $offered; do
            grep -Eq -- "(^|[ ,])$option([ ,=]|$)" <<<"$help" ||
                fail "completion offers $option for \"$full\", which its --help does not list"
        done
        # The options that start a line of the help, other than -h, are all offered.
        for option in $(sed -nE 's/^ +(-[a-z]|--[a-z][a-z-]*)(,(--[a-z][a-z-]*))?([ :].*|$)/\1 \3/p' \
            <<<"$help"); do
            [ "$option" = -h ] || [[ $offered == *" $option "* ]] ||
                fail "\"$full --help\" lists $option, which completion does not offer"
        done
    done
done
echo "ok"
